#pragma once
// One-by-one touch listener, attached to a node (Node::addTouchListener). Listeners are asked
// topmost first by drawing order; began() returning true claims the touch, and the claimer
// alone gets its moved/ended/cancelled. A swallowing claimer hides the touch from the
// listeners below it. A listener whose claim depends on the point says so in `covers`, so that
// who would take a touch can be asked without touching (InputDispatcher::claimersAt).

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/input/Touch.h"

namespace qe {

class TouchListener : public Object {
public:
    using Began = std::function<bool(Touch*, Event*)>;
    using Other = std::function<void(Touch*, Event*)>;
    using Covers = std::function<bool(Vec2)>;

    static TouchListener* create();
    bool init() { return true; }

    Began onBegan;
    Other onMoved;
    Other onEnded;
    Other onCancelled;
    // Whether a touch beginning at this point (design coordinates) is for this listener; asked
    // before onBegan, which is not called where it says no. Unset: every point.
    Covers covers;

    bool swallows() const { return swallow_; }
    void setSwallow(bool s) { swallow_ = s; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    Node* node() const { return node_; }

    // Set by Node::addTouchListener.
    void attach(Node* node) { node_ = node; }

public:
    TouchListener() = default;

private:
    Node* node_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
};

}  // namespace qe
