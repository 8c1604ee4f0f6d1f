// Sequence, spawn, repeat, repeat-forever and easing wrappers.
#include <algorithm>
#include <span>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Easing.h"
#include "engine/action/StepWalk.h"
#include "engine/base/SmallBlocks.h"
#include "engine/base/Time.h"

namespace qe {
namespace {

template <class T>
using SmallList = std::vector<T, small_blocks::Allocator<T>>;

// Keeps a reference to each action and drops null entries, so callers may pass optional parts.
SmallList<Ref<FiniteAction>> collect(std::span<FiniteAction* const> list) {
    SmallList<Ref<FiniteAction>> out;
    out.reserve(list.size());
    for (FiniteAction* a : list)
        if (a) out.emplace_back(a);
    return out;
}

// Lays the steps end to end on one clock. The walk itself lives in StepWalk, which is a friend so
// that it can reach the private step functions below; they start, advance and end a single step.
class Sequence final : public StepWalk<Sequence> {
public:
    explicit Sequence(std::span<FiniteAction* const> steps) {
        steps_.reserve(steps.size());
        changesOnlyItsNode();
        double end = 0.0;
        for (FiniteAction* s : steps) {
            if (!s) continue;
            // Each step stores the running total: lengths 0.5, 0 and 0.3 give ends 0.5, 0.5 and
            // 0.8. An instant step thus shares its end with the step before it.
            end += s->duration();
            // One step that runs code is enough for the whole sequence to report it.
            runsCode_ = runsCode_ || s->runsCode();
            steps_.push_back({s, end});
        }
        setDuration(end);
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        restart();
        stopped_ = false;
    }
    void update(double t) override { walk(t); }
    void stop() override {
        // Stopping can come twice, once from inside a step's callback and once from outside; the
        // second call must not reach the step again.
        if (stopped_) return;
        stopped_ = true;
        // Only a step that was started and not yet passed is told to stop.
        if (current_ < steps_.size() && started_) steps_[current_].action->stop();
    }

private:
    friend class StepWalk<Sequence>;
    std::size_t stepCount() const { return steps_.size(); }
    double stepEnd(std::size_t i) const { return steps_[i].end; }
    double stepLength(std::size_t i) const { return steps_[i].action->duration(); }
    void startStep(std::size_t i) {
        // A plain pointer is enough, since steps_ holds the reference.
        step_ = steps_[i].action.get();
        step_->start(target());
        idle_ = step_->idle();
    }
    // Gives the step its exact final state before stopping it. If that last update stopped the
    // sequence, stop() has already dealt with the step, so false is returned without a second
    // stop.
    bool endStep() {
        step_->update(1.0);
        if (stopped_) return false;  // the step ended this sequence (e.g. removed its node)
        step_->stop();
        return true;
    }
    void stepAt(double t) {
        step_->update(t);
        // Waiting on a delay: nothing happens until its end.
        quietBelow_ = idle_ ? end_ - kTimeEpsilon : -1.0;
    }

    // Each step with the sequence time at which it ends.
    struct Step {
        Ref<FiniteAction> action;
        double end;
    };
    SmallList<Step> steps_;
    FiniteAction* step_ = nullptr;  // the started step
    bool idle_ = false;
    bool stopped_ = false;
};

// Starts all parts together and ends each at its own length, while the spawn lasts as long as the
// longest part. finished_ records which parts were already stopped.
class Spawn final : public FiniteAction {
public:
    explicit Spawn(std::span<FiniteAction* const> parts) : parts_(collect(parts)) {
        double d = 0.0;
        changesOnlyItsNode();
        for (auto& p : parts_) {
            d = std::max(d, p->duration());
            runsCode_ = runsCode_ || p->runsCode();
        }
        setDuration(d);
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        stopped_ = false;
        finished_.assign(parts_.size(), false);
        for (auto& p : parts_) p->start(target);
    }
    void update(double t) override {
        const double e = t * duration();
        // A part's update may stop this spawn, so stopped_ is tested before each further part.
        for (std::size_t i = 0; i < parts_.size() && !stopped_; ++i) {
            if (finished_[i]) continue;
            FiniteAction* p = parts_[i].get();
            // With parts of 0.2 s and 0.5 s, t = 0.6 is 0.3 s: the first gets its final update and
            // a stop, the second is updated to 0.6. From time 0 on, a part of zero length takes
            // this branch and never reaches the division below.
            if (t >= 1.0 || e >= p->duration() - kTimeEpsilon) {
                p->update(1.0);
                // The part is not yet marked finished here, so the stop() that ran inside the
                // update has already stopped it.
                if (stopped_) return;
                p->stop();
                finished_[i] = true;
            } else {
                p->update(e / p->duration());
            }
        }
    }
    void stop() override {
        if (stopped_) return;
        stopped_ = true;
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (!finished_[i]) parts_[i]->stop();
    }

private:
    SmallList<Ref<FiniteAction>> parts_;
    SmallList<char> finished_;  // a byte each: read every frame
    bool stopped_ = false;
};

// Plays one inner action again and again, with done_ counting the completed runs. The inner action
// is started exactly while done_ < times_, which is what stop() relies on.
class Repeat final : public FiniteAction {
public:
    Repeat(FiniteAction* inner, unsigned times) : FiniteAction(inner->duration() * times), inner_(inner), times_(times) {
        runsCode_ = inner->runsCode();
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        done_ = 0;
        stopped_ = false;
        if (times_ > 0) inner_->start(target);
    }
    void update(double t) override {
        const double d = inner_->duration();
        const double e = t * duration();
        // Loops so that one long frame can complete several runs. For 5 runs of 0.2 s, t = 0.5 is
        // 0.5 s: two runs end, and the third is updated to (0.5 - 0.4) / 0.2 = 0.5.
        while (done_ < times_) {
            if (t >= 1.0 || e >= (done_ + 1) * d - kTimeEpsilon) {
                inner_->update(1.0);
                if (stopped_) return;
                inner_->stop();
                // Not started again after the last run, so no stop is owed for it.
                if (++done_ < times_) inner_->start(target());
                // An inner action of zero length runs once per update; at t >= 1 the loop goes on
                // and completes all the runs that remain.
                if (d <= 0.0 && t < 1.0) return;
                continue;
            }
            inner_->update((e - done_ * d) / d);
            return;
        }
    }
    void stop() override {
        if (stopped_) return;
        stopped_ = true;
        if (done_ < times_) inner_->stop();
    }

private:
    Ref<FiniteAction> inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool stopped_ = false;
};

// Keeps its own clock for the current run and never reports being done, so it ends only through
// stop().
class RepeatForever final : public Action {
public:
    explicit RepeatForever(FiniteAction* inner) : inner_(inner) { runsCode_ = inner->runsCode(); }
    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0.0;
        stopped_ = false;
        inner_->start(target);
    }
    double advance(double dt) override {
        const double d = inner_->duration();
        // Handled apart because the loop below subtracts d and would never finish with d at 0.
        if (d <= 0.0) {  // an instant body runs once per frame
            inner_->update(1.0);
            if (stopped_) return 0.0;
            inner_->stop();
            inner_->start(target());
            return 0.0;
        }
        elapsed_ += dt;
        // Ends as many runs as the frame covers: with d = 0.3, a step of 0.7 s ends two and leaves
        // 0.1 s, so the third is updated to about 0.33.
        while (elapsed_ >= d - kTimeEpsilon) {
            inner_->update(1.0);
            // The update may have stopped this action; going on would start the inner action again
            // after its stop.
            if (stopped_) return 0.0;
            inner_->stop();
            // The tolerance can end a run slightly early, which would leave a tiny negative time
            // without the max.
            elapsed_ = std::max(0.0, elapsed_ - d);
            inner_->start(target());
        }
        const double t = elapsed_ / d;
        // Skips the call while the inner action says that nothing would change at this point.
        if (!inner_->quietAt(t)) inner_->update(t);
        return 0.0;
    }
    bool isDone() const override { return false; }
    void stop() override {
        if (stopped_) return;
        stopped_ = true;
        inner_->stop();
    }

private:
    Ref<FiniteAction> inner_;
    double elapsed_ = 0.0;
    bool stopped_ = false;
};

// Reshapes the progress only: the inner action keeps its length and receives the curve's result as
// it is, even outside 0..1. Each constructor sets one of the two curve pointers, and update() uses
// the parameter curve when curve_ is null.
class Ease final : public FiniteAction {
public:
    // A curve of the progress, or one with a parameter (elastic's period).
    using Curve = double (*)(double t);
    using ParameterCurve = double (*)(double t, double parameter);
    Ease(FiniteAction* inner, Curve curve) : FiniteAction(inner->duration()), inner_(inner), curve_(curve) {
        runsCode_ = inner->runsCode();
    }
    Ease(FiniteAction* inner, ParameterCurve curve, double parameter)
        : FiniteAction(inner->duration()), inner_(inner), withParameter_(curve), parameter_(parameter) {
        runsCode_ = inner->runsCode();
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        inner_->start(target);
    }
    void update(double t) override { inner_->update(curve_ ? curve_(t) : withParameter_(t, parameter_)); }
    void stop() override { inner_->stop(); }

private:
    Ref<FiniteAction> inner_;
    Curve curve_ = nullptr;
    ParameterCurve withParameter_ = nullptr;
    double parameter_ = 0.0;
};

// Null in gives null out, and sequence() and spawn() skip nulls, so an easing around a missing
// action simply drops out of them.
FiniteAction* wrap(FiniteAction* a, Ease::Curve curve) { return a ? make<Ease>(a, curve) : nullptr; }

}  // namespace

namespace act {

// An empty list, or one of nulls only, still gives an action, with a duration of 0.
FiniteAction* sequence(std::initializer_list<FiniteAction*> steps) {
    return make<Sequence>(std::span<FiniteAction* const>(steps.begin(), steps.size()));
}
FiniteAction* sequence(const std::vector<FiniteAction*>& steps) { return make<Sequence>(std::span<FiniteAction* const>(steps)); }
FiniteAction* spawn(std::initializer_list<FiniteAction*> parts) {
    return make<Spawn>(std::span<FiniteAction* const>(parts.begin(), parts.size()));
}
FiniteAction* spawn(const std::vector<FiniteAction*>& parts) { return make<Spawn>(std::span<FiniteAction* const>(parts)); }
FiniteAction* repeat(FiniteAction* action, unsigned times) {
    return action ? make<Repeat>(action, times) : nullptr;
}
Action* repeatForever(FiniteAction* action) { return action ? make<RepeatForever>(action) : nullptr; }

FiniteAction* ease(FiniteAction* a, double (*curve)(double)) { return wrap(a, curve); }
FiniteAction* easeSineIn(FiniteAction* a) { return wrap(a, ease::sineIn); }
FiniteAction* easeSineOut(FiniteAction* a) { return wrap(a, ease::sineOut); }
FiniteAction* easeSineInOut(FiniteAction* a) { return wrap(a, ease::sineInOut); }
FiniteAction* easeQuarticIn(FiniteAction* a) { return wrap(a, ease::quarticIn); }
FiniteAction* easeQuarticOut(FiniteAction* a) { return wrap(a, ease::quarticOut); }
FiniteAction* easeCubicInOut(FiniteAction* a) { return wrap(a, ease::cubicInOut); }
FiniteAction* easeExponentialOut(FiniteAction* a) { return wrap(a, ease::exponentialOut); }
FiniteAction* easeBackInOut(FiniteAction* a) { return wrap(a, ease::backInOut); }
FiniteAction* easeBounceOut(FiniteAction* a) { return wrap(a, ease::bounceOut); }
FiniteAction* easeElasticOut(FiniteAction* a, double period) {
    return a ? make<Ease>(a, &ease::elasticOut, period) : nullptr;
}

}  // namespace act
}  // namespace qe
