/*
 * Holds the steps of an action that run once per start, at its beginning and its end; start resets
 * the progress, so one object can run again.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/base/Time.h"

namespace qe {

void Action::start(Node* target) { target_ = target; }

void Action::stop() {}

void Action::targetDestroyed() { target_ = nullptr; }

void FiniteAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    first_ = true;
    quietBelow_ = -1.0;
}

double FiniteAction::firstStep(double dt) {
    first_ = false;
    // A zero duration jumps straight to the end state and hands back the whole dt.
    update(0.0 < duration_ ? 0.0 : 1.0);
    if (duration_ <= 0.0) return dt;
    // The first frame's time then counts as any frame's.
    return step(dt);
}

double FiniteAction::finalStep() {
    update(1.0);
    // With a duration of 0.3 and 0.35 elapsed, 0.05 is passed on. Ending within the epsilon can
    // make this slightly negative, hence the clamp.
    double left = elapsed_ - duration_;
    elapsed_ = duration_;
    return left > 0.0 ? left : 0.0;
}

void InstantAction::start(Node* target) {
    FiniteAction::start(target);
    done_ = false;
}

void InstantAction::update(double t) {
    // Repeated updates at 1 execute only once per start.
    if (t >= 1.0 && !done_) {
        done_ = true;
        execute();
    }
}

}  // namespace qe
