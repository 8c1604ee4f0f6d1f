// Actions, schedules and listeners of a node: thin wrappers over the director's subsystems.
#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Faults.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace qe {

// Switches the node's scheduler entries and its actions together. It touches neither paused_ nor
// running_, so pause() and resume() set the flag themselves before deciding whether to call it.
void Node::setTargetsActive(bool active) {
    Director& d = Director::instance();
    if (active) {
        d.scheduler().resumeTarget(this);
        d.actions().resumeTarget(this);
    } else {
        d.scheduler().pauseTarget(this);
        d.actions().pauseTarget(this);
    }
}

void Node::pause() {
    // The flag is set even on a node that is not running, so the request to pause is remembered.
    paused_ = true;
    setTargetsActive(false);
}

void Node::resume() {
    paused_ = false;
    // A node that is not running only drops its flag; its schedules and actions stay as they are.
    if (running_) setTargetsActive(true);
}

void Node::pauseTree() {
    pause();
    // The recursion walks a copy, so a change to children_ along the way cannot invalidate the
    // loop, and the Ref entries keep each child alive until it ends.
    std::vector<Ref<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) c->pauseTree();
}

void Node::resumeTree() {
    resume();
    std::vector<Ref<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) c->resumeTree();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument carries the node's state: an action given to an inactive node is added as
    // paused, just as schedule() does for its entries.
    Director::instance().actions().add(action, this, !isActive());
    return action;
}

void Node::stopAllActions() { Director::instance().actions().removeAll(this); }

void Node::stopAction(Action* action) {
    // An action that targets another node is left alone.
    if (action && action->target() == this) Director::instance().actions().remove(action);
}

void Node::stopActionsByTag(int tag) { Director::instance().actions().removeByTag(this, tag); }

Action* Node::actionByTag(int tag) const { return Director::instance().actions().byTag(this, tag); }

std::size_t Node::runningActionCount() const { return Director::instance().actions().count(this); }

// ---- schedules ----

void Node::schedule(ScheduleFn fn, std::string_view key, float interval, unsigned repeat,
                    float delay, int priority) {
    Scheduler::Options o;
    o.interval = interval;
    o.repeat = repeat;
    o.delay = delay;
    o.priority = priority;
    // Taken once, at the time of the call; later changes reach the entry through
    // setTargetsActive().
    o.paused = !isActive();
    Director::instance().scheduler().schedule(this, key, std::move(fn), o);
}

void Node::scheduleOnce(ScheduleFn fn, std::string_view key, float delay) {
    Scheduler::Options o;
    // The delay goes into both fields and no repeats are asked for: a delay of 2 gives interval 2,
    // delay 2, repeat 0. Priority keeps the default of Options.
    o.interval = delay;
    o.repeat = 0;
    o.delay = delay;
    o.paused = !isActive();
    Director::instance().scheduler().schedule(this, key, std::move(fn), o);
}

void Node::unschedule(std::string_view key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(std::string_view key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

namespace {
// The leading control character keeps this entry apart from one a caller schedules under the plain
// key "update".
constexpr std::string_view kUpdateKey = "\x01update";
}

void Node::scheduleUpdate(int priority) {
    // Interval 0 with endless repeat drives update(). The callback holds a bare this pointer, so
    // the entry must not outlive the node.
    schedule([this](float dt) { update(dt); }, kUpdateKey, 0.f, kRepeatForever, 0.f, priority);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::unscheduleAll() { Director::instance().scheduler().unscheduleAll(this); }

void Node::update(float) {}

// ---- listeners ----

void Node::addTouchListener(TouchListener* listener) {
    if (!listener) {
        reportFault("addTouchListener: null listener ignored");
        return;
    }
    // Attaching comes first, so the dispatcher receives a listener that already belongs to this
    // node.
    listener->attach(this);
    hasListeners_ = true;
    Director::instance().input().add(listener);
}

void Node::removeTouchListener(TouchListener* listener) {
    // A listener attached to another node is ignored, so one node cannot remove another's.
    if (listener && listener->node() == this) Director::instance().input().remove(listener);
}

void Node::addKeyListener(KeyListener* listener) {
    if (!listener) {
        reportFault("addKeyListener: null listener ignored");
        return;
    }
    listener->attach(this);
    hasListeners_ = true;
    Director::instance().input().add(listener);
}

void Node::removeKeyListener(KeyListener* listener) {
    if (listener && listener->node() == this) Director::instance().input().remove(listener);
}

void Node::removeAllListeners() {
    Director::instance().input().removeAllOf(this);
    PhysicsWorld::forgetOwner(this);
    // The single removals above leave this flag set, so true does not prove that a listener is
    // still registered; it is cleared here, once all are dropped.
    hasListeners_ = false;
}

}  // namespace qe
