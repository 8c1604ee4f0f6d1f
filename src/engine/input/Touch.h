#pragma once
// One finger's touch, in design coordinates.

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace qe {

class Node;

class Touch : public Object {
public:
    static Touch* create(int id, Vec2 location);
    bool init(int id, Vec2 location);

    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    Vec2 delta() const { return location_ - previous_; }

    // Used by the dispatcher.
    void moveTo(Vec2 location) { previous_ = location_; location_ = location; }

public:
    Touch() = default;

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

// What a listener callback gets besides the touch or key: the node it is attached to, and a
// way to keep the event from the listeners below.
class Event {
public:
    enum class Kind { Touch, Key };
    Event(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    Node* currentTarget() const { return target_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    // Used by the dispatcher.
    void setCurrentTarget(Node* n) { target_ = n; }

private:
    Kind kind_;
    Node* target_ = nullptr;
    bool stopped_ = false;
};

}  // namespace qe
