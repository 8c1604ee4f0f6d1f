// Zero-duration actions.
#include "engine/action/Actions.h"
#include "engine/node/Node.h"

namespace qe {
namespace {

// Makes no changesOnlyItsNode() call, unlike SetVisible and Place, since the callback may touch
// any object.
class Call final : public InstantAction {
public:
    explicit Call(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

protected:
    void execute() override {
        if (fn_) fn_(target());
    }

private:
    std::function<void(Node*)> fn_;
};

class SetVisible final : public InstantAction {
public:
    explicit SetVisible(int mode) : mode_(mode) { changesOnlyItsNode(); }

protected:
    // Toggling reads the visibility when the action executes, not when it is created, so running
    // it again flips the node back.
    void execute() override { target()->setVisible(mode_ == 2 ? !target()->isVisible() : mode_ == 1); }

private:
    int mode_;  // 0 hide, 1 show, 2 toggle
};

class Place final : public InstantAction {
public:
    explicit Place(Vec2 p) : p_(p) { changesOnlyItsNode(); }

protected:
    void execute() override { target()->setPosition(p_); }

private:
    Vec2 p_;
};

class RemoveSelf final : public InstantAction {
public:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

protected:
    void execute() override { target()->removeFromParent(cleanup_); }

private:
    bool cleanup_;
};

}  // namespace

namespace act {

FiniteAction* call(std::function<void()> fn) {
    // The check has to be inside the lambda: Call sees the wrapper, which is never empty, so its
    // own test would let an empty fn through and the call would throw.
    return make<Call>([fn = std::move(fn)](Node*) { if (fn) fn(); });
}
FiniteAction* callWithNode(std::function<void(Node*)> fn) { return make<Call>(std::move(fn)); }
FiniteAction* callWithData(std::function<void(Node*, void*)> fn, void* data) {
    // The data pointer is only stored, not owned, so what it points to must outlive the last run
    // of the action.
    return make<Call>([fn = std::move(fn), data](Node* n) { if (fn) fn(n, data); });
}
FiniteAction* show() { return make<SetVisible>(1); }
FiniteAction* hide() { return make<SetVisible>(0); }
FiniteAction* toggleVisibility() { return make<SetVisible>(2); }
FiniteAction* place(Vec2 p) { return make<Place>(p); }
FiniteAction* removeSelf(bool cleanup) { return make<RemoveSelf>(cleanup); }

}  // namespace act
}  // namespace qe
