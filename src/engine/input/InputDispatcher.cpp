/*
 * Routes injected touches and keys to listeners, topmost first, and remembers for each touch id
 * which listeners claimed it. A beginning touch walks the ordered listeners and stores its
 * claimers; moves then go to those alone, and an end or cancel takes the record out before calling
 * them. The sorted orders are cached and rebuilt after a change of scene, tree or registry.
 * Handlers may change the registry or inject input while they run, so the dispatch loops work on
 * their own references.
 */
#include "engine/input/InputDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/DrawingOrder.h"
#include "engine/node/Node.h"

namespace qe {

template <class L>
const std::vector<L*>& InputDispatcher::ordered(const std::vector<Ref<L>>& listeners, Order<L>& order) const {
    const Node* scene = Director::instance().runningScene();
    if (order.valid && order.scene == scene && order.treeRevision == Node::treeRevision()) return order.listeners;
    // Runs parallel to `listeners`, so the positions topmostFirst returns index both; it skips
    // null nodes and those outside the scene.
    std::vector<Node*> nodes;
    nodes.reserve(listeners.size());
    for (const Ref<L>& l : listeners) nodes.push_back(l->node());
    order.listeners.clear();
    // With no scene the empty order is still marked valid; a scene that starts later fails the
    // pointer test above.
    if (scene)
        for (std::size_t i : topmostFirst(nodes, scene)) order.listeners.push_back(listeners[i].get());
    order.scene = scene;
    order.treeRevision = Node::treeRevision();
    order.valid = true;
    return order.listeners;
}

// Asked for new touches and for keys. Moves and ends skip it, so a touch begun before a transition
// can still finish.
bool InputDispatcher::acceptsInput() const {
    Director& d = Director::instance();
    return d.runningScene() && !d.isInTransition() && d.isLoopRunning();
}

std::vector<TouchListener*> InputDispatcher::touchOrder() const {
    std::vector<TouchListener*> out;
    for (TouchListener* l : ordered(touchListeners_, touchOrder_))
        if (l->node() && l->node()->isActive()) out.push_back(l);
    return out;
}

namespace {

// Shared by claimersAt and touchBegan, so the forecast and the delivery apply the same test.
bool asks(const TouchListener& l, Vec2 location) {
    return l.isEnabled() && l.onBegan && l.node() && l.node()->isActive() && (!l.covers || l.covers(location));
}

}  // namespace

std::vector<TouchListener*> InputDispatcher::claimersAt(Vec2 location) const {
    std::vector<TouchListener*> out;
    if (!acceptsInput()) return out;
    for (TouchListener* l : ordered(touchListeners_, touchOrder_)) {
        if (!asks(*l, location)) continue;
        out.push_back(l);
        if (l->swallows()) break;
    }
    return out;
}

bool InputDispatcher::touchBegan(Vec2 location, int id) {
    // An id still in progress is cancelled at its last point, before the input check, so its old
    // claimers are told even when the new touch is refused.
    if (touches_.count(id)) finish(touches_[id].touch->location(), id, true);
    if (!acceptsInput()) return false;
    Active active;
    active.touch = Touch::create(id, location);
    Event event(Event::Kind::Touch);
    // Held for the search: a handler may remove listeners or their nodes.
    const auto& cached = ordered(touchListeners_, touchOrder_);
    const std::vector<Ref<TouchListener>> order(cached.begin(), cached.end());
    for (auto& l : order) {
        // Tested at each listener's turn, so one that an earlier handler disabled or removed is no
        // longer asked.
        if (!asks(*l, location)) continue;
        event.setCurrentTarget(l->node());
        bool claimed = l->onBegan(active.touch.get(), &event);
        if (claimed) active.claimers.push_back(l);
        // A stopped event ends the search even if nobody claimed; a claim without swallowing lets
        // it go on.
        if ((claimed && l->swallows()) || event.isStopped()) break;
    }
    if (active.claimers.empty()) return false;
    touches_[id] = std::move(active);
    return true;
}

bool InputDispatcher::touchMoved(Vec2 location, int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    // Copied because a handler may end this touch or remove a listener, which would invalidate
    // `it` and its claimer list.
    Ref<Touch> touch = it->second.touch;
    std::vector<Ref<TouchListener>> claimers = it->second.claimers;
    touch->moveTo(location);
    Event event(Event::Kind::Touch);
    for (auto& l : claimers) {
        // A disabled claimer misses moves but still gets its end or cancel, since finish() doesn't
        // ask isEnabled.
        if (!l->node() || !l->isEnabled()) continue;
        event.setCurrentTarget(l->node());
        if (l->onMoved) l->onMoved(touch.get(), &event);
        if (event.isStopped()) break;
    }
    return true;
}

bool InputDispatcher::touchEnded(Vec2 location, int id) { return finish(location, id, false); }

bool InputDispatcher::touchCancelled(Vec2 location, int id) { return finish(location, id, true); }

bool InputDispatcher::finish(Vec2 location, int id, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    // Taken out before any handler runs, so a handler that ends the same id again finds nothing,
    // and one that begins it anew starts a fresh record.
    Active active = std::move(it->second);
    touches_.erase(it);
    // Lifting in place skips moveTo and so keeps the last delta: moved from x 0 to 10 and ended at
    // 10, it stays 10 instead of becoming 0.
    if (location != active.touch->location()) active.touch->moveTo(location);
    Event event(Event::Kind::Touch);
    for (auto& l : active.claimers) {
        if (!l->node()) continue;
        event.setCurrentTarget(l->node());
        auto& fn = cancelled ? l->onCancelled : l->onEnded;
        if (fn) fn(active.touch.get(), &event);
        if (event.isStopped()) break;
    }
    return true;
}

bool InputDispatcher::tap(Vec2 location, int id) {
    bool claimed = touchBegan(location, id);
    touchEnded(location, id);
    return claimed;
}

bool InputDispatcher::swipe(Vec2 from, Vec2 to, int steps, int id) {
    bool claimed = touchBegan(from, id);
    if (steps < 1) steps = 1;
    // Four steps from x 0 to 100 move to 25, 50, 75 and 100; the cast prevents integer division.
    for (int i = 1; i <= steps; ++i) touchMoved(from + (to - from) * (static_cast<float>(i) / steps), id);
    touchEnded(to, id);
    return claimed;
}

void InputDispatcher::cancelAll() {
    // The ids are gathered first because finish() erases from the map. The count test skips
    // touches a handler has ended meanwhile, for which operator[] would insert a record without a
    // Touch.
    std::vector<int> ids;
    for (auto& [id, a] : touches_) ids.push_back(id);
    for (int id : ids)
        if (touches_.count(id)) finish(touches_[id].touch->location(), id, true);
}

bool InputDispatcher::keyPressed(KeyCode key) { return dispatchKey(key, &KeyListener::onPressed); }

bool InputDispatcher::keyReleased(KeyCode key) { return dispatchKey(key, &KeyListener::onReleased); }

bool InputDispatcher::dispatchKey(KeyCode key, KeyListener::Fn KeyListener::*handler) {
    if (!acceptsInput()) return false;
    bool any = false;
    Event event(Event::Kind::Key);
    const auto& cached = ordered(keyListeners_, keyOrder_);
    const std::vector<Ref<KeyListener>> order(cached.begin(), cached.end());
    for (auto& l : order) {
        if (!l->isEnabled() || !l->node() || !l->node()->isActive()) continue;
        // Set before looking for a handler, so a listener without one for this key direction still
        // counts as reached.
        any = true;
        event.setCurrentTarget(l->node());
        if (const auto& fn = l.get()->*handler) fn(key, &event);
        if (event.isStopped()) break;
    }
    return any;
}

void InputDispatcher::add(TouchListener* l) {
    if (!l) return;
    if (std::none_of(touchListeners_.begin(), touchListeners_.end(), [l](auto& r) { return r.get() == l; }))
        touchListeners_.emplace_back(l);
    // Dropped even when the listener was already registered, as its node, and with it its place,
    // may have changed.
    touchOrder_.valid = false;
}

void InputDispatcher::remove(TouchListener* l) {
    std::erase_if(touchListeners_, [l](auto& r) { return r.get() == l; });
    // Emptied, not just marked invalid, because the order holds raw pointers.
    touchOrder_ = {};
    // The touch itself stays in progress, so later moves still return true even with no claimers
    // left.
    for (auto& [id, a] : touches_) std::erase_if(a.claimers, [l](auto& r) { return r.get() == l; });
    if (l) l->attach(nullptr);
}

void InputDispatcher::add(KeyListener* l) {
    if (!l) return;
    if (std::none_of(keyListeners_.begin(), keyListeners_.end(), [l](auto& r) { return r.get() == l; }))
        keyListeners_.emplace_back(l);
    keyOrder_.valid = false;
}

void InputDispatcher::remove(KeyListener* l) {
    std::erase_if(keyListeners_, [l](auto& r) { return r.get() == l; });
    keyOrder_ = {};
    if (l) l->attach(nullptr);
}

// Collects matches first, since remove() erases from the vector being walked. The collected
// references also keep each listener alive for the attach(nullptr) that follows its erasure.
void InputDispatcher::removeAllOf(const Node* node) {
    std::vector<Ref<TouchListener>> touch;
    for (auto& l : touchListeners_)
        if (l->node() == node) touch.push_back(l);
    for (auto& l : touch) remove(l.get());
    std::vector<Ref<KeyListener>> keys;
    for (auto& l : keyListeners_)
        if (l->node() == node) keys.push_back(l);
    for (auto& l : keys) remove(l.get());
}

// Unlike cancelAll, drops touches without calling onCancelled. Listeners held elsewhere are
// detached so that they don't keep a node pointer.
void InputDispatcher::clear() {
    touches_.clear();
    for (auto& l : touchListeners_) l->attach(nullptr);
    for (auto& l : keyListeners_) l->attach(nullptr);
    touchListeners_.clear();
    keyListeners_.clear();
    touchOrder_ = {};
    keyOrder_ = {};
}

Touch* Touch::create(int id, Vec2 location) { return qe::create<Touch>(id, location); }

bool Touch::init(int id, Vec2 location) {
    id_ = id;
    // All three points start equal, so delta() is zero until the first move.
    location_ = previous_ = start_ = location;
    return true;
}

TouchListener* TouchListener::create() { return qe::create<TouchListener>(); }
KeyListener* KeyListener::create() { return qe::create<KeyListener>(); }

}  // namespace qe
