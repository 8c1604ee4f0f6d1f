#pragma once
// Key listener, attached to a node (Node::addKeyListener). Every enabled listener of a running,
// unpaused node gets the key, topmost first, until one stops the event's propagation.

#include <functional>

#include "engine/base/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace qe {

class KeyListener : public Object {
public:
    using Fn = std::function<void(KeyCode key, Event*)>;

    static KeyListener* create();
    bool init() { return true; }

    Fn onPressed;
    Fn onReleased;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    Node* node() const { return node_; }
    void attach(Node* node) { node_ = node; }

public:
    KeyListener() = default;

private:
    Node* node_ = nullptr;
    bool enabled_ = true;
};

}  // namespace qe
