#pragma once
// The node tree. A node has a transform relative to its parent, children drawn in local
// drawing order (ties by arrival), and runs actions and schedules while it is running (in the
// tree of a running scene) and not paused.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace qe {

class Action;
class ActionManager;
class TouchListener;
class KeyListener;
class PhysicsBody;

using ScheduleFn = std::function<void(float dt)>;

class Node : public Object {
public:
    static Node* create();
    virtual bool init() { return true; }

    // ---- children ----
    // Adds with a local drawing order and a tag. A child that already has a parent is refused
    // (logged). When this node is running the child enters at once.
    virtual void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child) { addChild(child, child ? child->localZ() : 0, child ? child->tag() : kNoTag); }
    void addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag() : kNoTag); }
    void addChild(Node* child, int localZ, std::string_view name);

    // With clean-up the child's actions and schedules are stopped for good; without, they are
    // only paused and resume when the node is added somewhere again.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }

    // Direct children only; nullptr when absent (no miss is reported: absence may be a
    // legitimate answer here).
    virtual Node* childByTag(int tag) const;
    virtual Node* childByName(std::string_view name) const;
    // Nested names separated by '/': "panel/bar/label".
    Node* childByPath(std::string_view path) const;
    // Depth-first, in tree order, this node excluded.
    Node* findByName(std::string_view name) const;
    Node* findByTag(int tag) const;
    template <class T> T* childByName(std::string_view name) const { return dynamic_cast<T*>(childByName(name)); }
    template <class T> T* findByName(std::string_view name) const { return dynamic_cast<T*>(findByName(name)); }
    template <class T> T* childByPath(std::string_view path) const { return dynamic_cast<T*>(childByPath(path)); }

    // ---- identity and user data ----
    static constexpr int kNoTag = -1;
    int tag() const { return tag_; }
    void setTag(int tag);
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }

    int userInt() const { return userInt_; }
    void setUserInt(int v) { userInt_ = v; }
    void* userPointer() const { return userPointer_; }
    void setUserPointer(void* p) { userPointer_ = p; }
    // A retained object released with the node.
    Object* userObject() const { return userObject_.get(); }
    void setUserObject(Object* obj) { userObject_ = obj; }
    // An owned value of any copyable type, destroyed with the node.
    template <class T> void setUserRecord(T value) { userRecord_ = std::move(value); }
    template <class T> T* userRecord() { return std::any_cast<T>(&userRecord_); }
    void clearUserRecord() { userRecord_.reset(); }

    // ---- geometry ----
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    // Normalised anchor: (0,0) bottom-left, (1,1) top-right of the content size.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchorInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position places the bottom-left corner (scenes and layers); rotation and
    // scale still pivot on the anchor.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }

    Size contentSize() const { return size_; }
    virtual void setContentSize(Size s) { size_ = s; }
    void setContentSize(float w, float h) { setContentSize(Size{w, h}); }

    // Uniform setter sets both axes; scale() answers the x scale. Negative x mirrors.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = s; scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }

    // Degrees, positive is clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float deg) { rotation_ = deg; }
    // Rotation about the x, y and z axes in degrees; kept as state (nothing draws). Setting it
    // also sets the 2D rotation to its z component.
    Vec3 rotation3D() const { return {rotation3D_.x, rotation3D_.y, rotation_}; }
    void setRotation3D(Vec3 r) { rotation3D_ = r; rotation_ = r.z; }

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Visible itself and every ancestor.
    bool isVisibleInTree() const;

    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3 color() const { return color_; }
    virtual void setColor(Color3 c) { color_ = c; }

    // ---- drawing order ----
    int localZ() const { return localZ_; }
    // Re-sorts the node among its siblings; it goes after siblings of equal order.
    void setLocalZ(int z);
    float globalZ() const { return globalZ_; }
    void setGlobalZ(float z) {
        globalZ_ = z;
        ++treeRevision_;
    }
    // Changes whenever any node gains or loses a child or changes its drawing order, so a
    // view of the drawing order can be kept until the tree changes.
    static std::uint64_t treeRevision() { return treeRevision_; }

    // ---- transforms ----
    Affine parentTransform() const;  // node space -> parent space
    Affine worldTransform() const;   // node space -> world (scene) space
    Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
    // Like toLocal/toWorld but relative to the anchor point.
    Vec2 toLocalAR(Vec2 world) const { return toLocal(world) - anchorInPoints(); }
    Vec2 toWorldAR(Vec2 localFromAnchor) const { return toWorld(localFromAnchor + anchorInPoints()); }
    // Content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;
    // Content rectangle in world space (axis-aligned bounds).
    Rect worldBoundingBox() const;

    // ---- life cycle ----
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Called when the fade that brought this node's scene in has ended (at once without one).
    virtual void onEnterTransitionDone();
    // Stops actions and schedules of this node and its subtree for good.
    virtual void cleanup();

    // This node only.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // This node and its whole subtree, over a copy of each child list.
    void pauseTree();
    void resumeTree();
    // Running and not paused: actions and schedules advance.
    bool isActive() const { return running_ && !paused_; }

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionsByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // ---- schedules (keyed by this node and the key) ----
    // Runs fn every `interval` seconds (0: every frame), first one interval from now; a frame
    // that covers k whole intervals calls it k times with the interval. `repeat` extra runs
    // after the first (kRepeatForever for no end); `delay` replaces the first wait when > 0.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(ScheduleFn fn, std::string_view key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f, int priority = 0);
    void scheduleOnce(ScheduleFn fn, std::string_view key, float delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Every schedule of this node, the update included.
    void unscheduleAll();
    virtual void update(float dt);

    // ---- input listeners (active while running, not paused) ----
    void addTouchListener(TouchListener* listener);
    void removeTouchListener(TouchListener* listener);
    void addKeyListener(KeyListener* listener);
    void removeKeyListener(KeyListener* listener);
    // Touch, key and physics contact listeners of this node.
    void removeAllListeners();

    // ---- physics ----
    // The body that moves with this node in its scene's physics world (retained; nullptr
    // removes it). It is in the world while the node runs in a scene that has one.
    PhysicsBody* physicsBody() const { return physicsBody_; }
    void setPhysicsBody(PhysicsBody* body);

    // Debug dump of the subtree: one line per node (type, name, tag, position, size).
    std::string describeTree(int depth = 0) const;
    virtual std::string typeName() const { return "Node"; }

public:
    Node() = default;

protected:
    ~Node() override;

private:
    friend class PhysicsWorld;  // marks contact-listener owners in hasListeners_
    friend class ActionManager;  // keeps this node's running actions in actions_

    // The action manager's entries of this node's running actions, in the order they were run.
    struct ActionList {
        std::uint32_t head = ~std::uint32_t{0};
        std::uint32_t tail = ~std::uint32_t{0};
        std::uint32_t count = 0;
    };

    void insertChild(Node* child);
    void setTargetsActive(bool active);
    void detachChild(Node* child, bool cleanup);
    void enterPhysics();
    void exitPhysics();

    static inline std::uint64_t treeRevision_ = 0;

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    std::uint64_t arrival_ = 0;

    int tag_ = kNoTag;
    std::string name_;
    int userInt_ = 0;
    void* userPointer_ = nullptr;
    Ref<Object> userObject_;
    std::any userRecord_;
    PhysicsBody* physicsBody_ = nullptr;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    Vec3 rotation3D_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    std::uint8_t opacity_ = 255;
    Color3 color_;
    int localZ_ = 0;
    float globalZ_ = 0.f;

    bool running_ = false;
    bool paused_ = false;
    bool hasListeners_ = false;
    ActionList actions_;
    std::vector<int> childTags_;  // the children's tags, side by side, for childByTag
};

}  // namespace qe
