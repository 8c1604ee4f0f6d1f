/*
 * Keeps the node tree: sibling order, lookups, transforms and the passing of life-cycle calls down
 * the subtree. A parent holds one manual retain on each child, taken in addChild and given back in
 * detachChild or the destructor. children_ and childTags_ run in parallel and must change together
 * at the same index. Siblings stay sorted by localZ, then by an arrival number renewed at each
 * insertion. Life-cycle calls walk a retained copy of the child list, since a handler may change
 * the list meanwhile.
 */
#include "engine/node/Node.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Faults.h"
#include "engine/director/Director.h"

namespace qe {
namespace {

std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool drawsBefore(const Node* a, const Node* b, std::uint64_t arrivalA, std::uint64_t arrivalB) {
    if (a->localZ() != b->localZ()) return a->localZ() < b->localZ();
    return arrivalA < arrivalB;
}

}  // namespace

Node* Node::create() { return qe::create<Node>(); }

Node::~Node() {
    // A child may outlive this node through other references, so its parent pointer is cleared
    // before the release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    childTags_.clear();
    Director::instance().actions().forgetTarget(this);
    unscheduleAll();
    if (hasListeners_) removeAllListeners();
    setPhysicsBody(nullptr);
}

// ---- children ----

void Node::insertChild(Node* child) {
    // The child carries the newest arrival number, so it lands after siblings of equal order: with
    // orders 0, 0, 1 a new 0 goes to index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child,
                                [](const Node* a, const Node* b) {
                                    return drawsBefore(a, b, a->arrival_, b->arrival_);
                                });
    // The tag goes in first because inserting into children_ invalidates pos.
    childTags_.insert(childTags_.begin() + (pos - children_.begin()), child->tag_);
    children_.insert(pos, child);
    ++treeRevision_;
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child) {
        reportFault("addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        reportFaultf("addChild: node '%s' already has a parent; ignored", child->name_.c_str());
        return;
    }
    if (child == this) {
        reportFault("addChild: a node cannot be its own child; ignored");
        return;
    }
    child->retain();
    // Order, tag and arrival must be set before insertChild, which sorts by two of them and copies
    // the third.
    child->localZ_ = localZ;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    insertChild(child);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDone();
    }
}

void Node::addChild(Node* child, int localZ, std::string_view name) {
    if (!child) {
        reportFault("addChild: null child ignored");
        return;
    }
    child->setName(name);
    addChild(child, localZ, child->tag());
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit and cleanup run while the child is still linked, so its handlers can see their parent.
    // The position is looked up afterwards because those handlers may reorder the list.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        childTags_.erase(childTags_.begin() + (it - children_.begin()));
        children_.erase(it);
    }
    ++treeRevision_;
    child->parent_ = nullptr;
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* c = childByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> copy = children_;
    for (Node* c : copy)
        if (c->parent_ == this) detachChild(c, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setLocalZ(int z) {
    localZ_ = z;
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    parent_->childTags_.erase(parent_->childTags_.begin() + (at - siblings.begin()));
    siblings.erase(at);
    ++treeRevision_;
    // A new arrival number moves the node behind its equals even when z is unchanged: for A, B
    // both at 0, A.setLocalZ(0) gives B, A. The parent's retain is kept throughout, so no retain
    // or release is needed.
    arrival_ = nextArrival();
    parent_->insertChild(this);
}

// ---- lookups ----

void Node::setTag(int tag) {
    tag_ = tag;
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // childByTag reads only this copy, so it must follow tag_.
    parent_->childTags_[std::find(siblings.begin(), siblings.end(), this) - siblings.begin()] = tag;
}

Node* Node::childByTag(int tag) const {
    // With duplicate tags, the first child in drawing order wins.
    for (std::size_t i = 0; i < childTags_.size(); ++i)
        if (childTags_[i] == tag) return children_[i];
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::childByPath(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "panel//bar" and "/panel/bar/" both find what "panel/bar"
        // does. A path with no names at all leaves `at` on this node and gives nullptr.
        if (!part.empty()) {
            at = at->childByName(part);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Node*>(at);
}

Node* Node::findByName(std::string_view name) const {
    for (Node* c : children_) {
        // A child is tested before its own subtree, and that subtree before the next sibling.
        if (c->name_ == name) return c;
        if (Node* n = c->findByName(name)) return n;
    }
    return nullptr;
}

Node* Node::findByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
        if (Node* n = c->findByTag(tag)) return n;
    }
    return nullptr;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---- transforms ----

Affine Node::parentTransform() const {
    Vec2 ap = anchorInPoints();
    Vec2 t = position_;
    // Cancels the anchor shift at the end of the product. With size 100x50, anchor (0.5,0.5) and
    // position (10,20), t is (60,45) and the unrotated, unscaled corner lands at 60-50, 45-25,
    // which is (10,20).
    if (ignoreAnchor_) t += ap;
    return Affine::translation(t.x, t.y) * Affine::rotationCW(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-ap.x, -ap.y);
}

Affine Node::worldTransform() const {
    Affine m = parentTransform();
    // Each ancestor multiplies from the left, so a point passes through this node's transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->parentTransform() * m;
    return m;
}

Rect Node::boundingBox() const {
    return parentTransform().applyRect({0.f, 0.f, size_.width, size_.height});
}

Rect Node::worldBoundingBox() const {
    return worldTransform().applyRect({0.f, 0.f, size_.width, size_.height});
}

// ---- life cycle ----

void Node::onEnter() {
    // Entering clears any pause: a node re-added after a removal without clean-up resumes.
    running_ = true;
    resume();
    enterPhysics();
    std::vector<Ref<Node>> copy(children_.begin(), children_.end());
    // A child added by a handler during this loop has entered through addChild and is not in the
    // copy. The checks skip copied children that have since left or already entered.
    for (auto& c : copy)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDone() {
    std::vector<Ref<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this) c->onEnterTransitionDone();
}

void Node::onExit() {
    std::vector<Ref<Node>> copy(children_.begin(), children_.end());
    // Children exit while this node still counts as running, the reverse of onEnter, where the
    // parent is marked running first.
    for (auto& c : copy)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
    setTargetsActive(false);
    exitPhysics();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<Ref<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) c->cleanup();
}

std::string Node::describeTree(int depth) const {
    std::string out(static_cast<std::size_t>(depth) * 2, ' ');
    char buf[200];
    // Only numbers and fixed words go through the fixed buffer; the type and name can be of any
    // length and are appended to the string directly. A child at depth 1 gives "  Node 'bar'
    // tag=-1 pos=(0,0) size=(0,0)".
    std::snprintf(buf, sizeof buf, " tag=%d pos=(%g,%g) size=(%g,%g)%s", tag_, position_.x,
                  position_.y, size_.width, size_.height, visible_ ? "" : " hidden");
    out += typeName();
    if (!name_.empty()) out += " '" + name_ + "'";
    out += buf;
    out += '\n';
    for (const Node* c : children_) out += c->describeTree(depth + 1);
    return out;
}

}  // namespace qe
