#pragma once
// Actions change a node over virtual time.
//
// A FiniteAction has an exact duration and is driven by its progress t in [0, 1]: update(t)
// sets the state for that point, update(1) sets the exact end values. Composites (sequence,
// spawn, repeat, easing) map their own progress onto their parts, so a sequence hands the
// time left over by one step to the next and chained delays end on the exact sum. An action
// run on a node first advances in the frame after runAction, by that frame's dt.
//
// An action object runs on one node at a time.

#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Time.h"

namespace qe {

class Node;
class FiniteAction;

class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    // Prepares to run on target (captures start values).
    virtual void start(Node* target);
    // Advances by dt seconds of virtual time; returns the part of dt not used because the
    // action ended within it (0 while it goes on).
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action ends or is stopped.
    virtual void stop();
    // The target is being destroyed: the action is dropped without stop() and must let go of
    // it (the default forgets the pointer).
    virtual void targetDestroyed();

    // The action as a finite one, or nullptr.
    virtual FiniteAction* asFinite() { return nullptr; }
    // The action may run code from outside (a call) or remove its node, either of which may
    // free the node.
    bool runsCode() const { return runsCode_; }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Action* withTag(int tag) { tag_ = tag; return this; }

public:
    Action() = default;

protected:
    Node* target_ = nullptr;
    // For actions that only change their node (and composites of such actions).
    void changesOnlyItsNode() { runsCode_ = false; }
    bool runsCode_ = true;

private:
    friend class ActionManager;
    int tag_ = kNoTag;
    std::uint32_t runSlot_ = ~std::uint32_t{0};  // the manager's entry while it runs
};

class FiniteAction : public Action {
public:
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }

    void start(Node* target) override;
    FiniteAction* asFinite() final { return this; }
    double advance(double dt) final { return step(dt); }
    bool isDone() const final { return finished(); }
    // The same, for callers that know the action is finite, in two halves: tick adds the
    // frame's time and says whether that was all (a quiet frame, which touches no node), and
    // finish then does the rest.
    double step(double dt) { return tick(dt) ? 0.0 : finish(dt); }
    bool tick(double dt) {
        if (first_) return false;
        elapsed_ += dt;
        // Well below the quiet bound the progress times the duration is below it too, so the
        // test needs no division; a frame closer to the bound is updated, which changes nothing.
        return elapsed_ < quietBelow_ - kQuietMargin && elapsed_ < duration_ - kTimeEpsilon;
    }
    double finish(double dt) {
        bool ended = false;
        return finish(dt, ended);
    }
    // The same, saying whether the action has ended (the manager's pass needs no second look).
    double finish(double dt, bool& ended) {
        if (first_) {
            const double left = firstStep(dt);
            ended = finished();
            return left;
        }
        ended = elapsed_ >= duration_ - kTimeEpsilon;
        if (ended) return finalStep();
        update(elapsed_ / duration_);
        return 0.0;
    }
    bool finished() const { return !first_ && elapsed_ >= duration_ - kTimeEpsilon; }
    // Sets the state at progress t (0 start, 1 end; easings may overshoot in between).
    virtual void update(double t) = 0;
    // An action whose updates change nothing (a delay).
    virtual bool idle() const { return false; }
    // update(t) would change nothing: a composite waiting on an idle part says so.
    bool quietAt(double t) const { return t < 1.0 && t * duration_ < quietBelow_; }

protected:
    explicit FiniteAction(double duration = 0.0) : duration_(duration < 0.0 ? 0.0 : duration) {}
    void setDuration(double d) { duration_ = d < 0.0 ? 0.0 : d; }
    // Updates at a time into the action (progress times duration) below this change nothing.
    double quietBelow_ = -1.0;
    // Far more than the rounding between a time and its progress times the duration.
    static constexpr double kQuietMargin = 1e-9;

private:
    double firstStep(double dt);
    double finalStep();
    double duration_ = 0.0;
    double elapsed_ = 0.0;
    bool first_ = true;
};

// Zero-duration action: does its work once, on update(1).
class InstantAction : public FiniteAction {
public:
    void start(Node* target) override;
    void update(double t) override;

protected:
    InstantAction() : FiniteAction(0.0) {}
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace qe
