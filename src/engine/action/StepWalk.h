#pragma once
// The walk of a sequence through its steps, shared by the sequence of actions and by the
// actions made of fixed steps: a step starts when the time first reaches it, gets its end
// state once the time passes its end and hands the time left over to the next step.

#include <cstddef>

#include "engine/action/Action.h"
#include "engine/base/Time.h"

namespace qe {

// Steps provides: stepCount(), stepEnd(i) (the sequence time at which step i ends),
// stepLength(i), startStep(i), endStep() (false when ending the step stopped the sequence)
// and stepAt(t) (the started step at its progress t).
template <class Steps>
class StepWalk : public FiniteAction {
protected:
    void restart() {
        current_ = 0;
        started_ = false;
    }
    void walk(double t) {
        Steps& steps = static_cast<Steps&>(*this);
        const double e = t * duration();
        while (current_ < steps.stepCount()) {
            if (!started_) {
                steps.startStep(current_);
                started_ = true;
                begin_ = current_ == 0 ? 0.0 : steps.stepEnd(current_ - 1);
                end_ = steps.stepEnd(current_);
                stepDuration_ = steps.stepLength(current_);
            }
            if (t >= 1.0 || e >= end_ - kTimeEpsilon) {
                if (!steps.endStep()) return;
                ++current_;
                started_ = false;
                continue;
            }
            steps.stepAt(stepDuration_ > 0.0 ? (e - begin_) / stepDuration_ : 1.0);
            return;
        }
    }

    std::size_t current_ = 0;
    bool started_ = false;
    // The started step: where it begins and ends in the sequence, its length.
    double begin_ = 0.0;
    double end_ = 0.0;
    double stepDuration_ = 0.0;
};

}  // namespace qe
