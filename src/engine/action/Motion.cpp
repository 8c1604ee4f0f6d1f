// Actions over time that move, scale and turn a node, and the plain delay.
#include <cmath>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/action/Easing.h"
#include "engine/action/StepWalk.h"
#include "engine/node/Node.h"

namespace qe {
namespace {

// Works in double and narrows once at the end. At t == 1 it returns b itself, as a + (b - a) can
// round to a different value. Eased progress above 1 or below 0 extrapolates past the ends.
float mix(float a, float b, double t) {
    return t == 1.0 ? b : static_cast<float>(a + (static_cast<double>(b) - a) * t);
}
Vec2 mix(Vec2 a, Vec2 b, double t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t)}; }
Vec3 mix(Vec3 a, Vec3 b, double t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)}; }

// Only the duration matters here: update() leaves the node alone, and idle() reports that.
class Delay final : public FiniteAction {
public:
    explicit Delay(double d) : FiniteAction(d) { changesOnlyItsNode(); }
    void update(double) override {}
    bool idle() const override { return true; }
};

// Takes one property from its value at the start to an end value, given or relative to the
// start (P says how to read, write and offset it).
template <class P>
class Tween final : public FiniteAction {
public:
    using Value = decltype(P::get(std::declval<const Node*>()));
    Tween(double d, Value v, bool relative) : FiniteAction(d), value_(v), relative_(relative) { changesOnlyItsNode(); }
    // The start value is read when the action starts, not when it is made, so a tween in a
    // sequence continues from wherever the step before left the node. value_ is never changed, so
    // a relative tween that is started again applies its offset afresh from the new value.
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = P::get(target);
        to_ = relative_ ? P::offset(from_, value_) : value_;
    }
    // Computed from from_ each time rather than from the node's current value, so rounding does
    // not add up over frames, and a change made to the property by others meanwhile is
    // overwritten.
    void update(double t) override { P::set(target(), mix(from_, to_, t)); }

private:
    Value value_, from_, to_;
    bool relative_;
};

struct Position {
    static Vec2 get(const Node* n) { return n->position(); }
    static void set(Node* n, Vec2 v) { n->setPosition(v); }
    static Vec2 offset(Vec2 from, Vec2 by) { return from + by; }
};

struct Scaling {
    static Vec2 get(const Node* n) { return {n->scaleX(), n->scaleY()}; }
    static void set(Node* n, Vec2 s) { n->setScale(s.x, s.y); }
    // Relative scaling multiplies instead of adding: a node at 2 with a factor of 1.5 ends at 3,
    // and an axis at 0 stays at 0.
    static Vec2 offset(Vec2 from, Vec2 factor) { return {from.x * factor.x, from.y * factor.y}; }
};

struct Rotation3D {
    static Vec3 get(const Node* n) { return n->rotation3D(); }
    static void set(Node* n, Vec3 r) { n->setRotation3D(r); }
    static Vec3 offset(Vec3 from, Vec3 by) { return from + by; }
};

class Rotate final : public FiniteAction {
public:
    Rotate(double d, float deg, bool relative) : FiniteAction(d), value_(deg), relative_(relative) { changesOnlyItsNode(); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->rotation();
        if (relative_) {
            // A relative turn is taken in full, so 720 makes two whole turns.
            to_ = from_ + value_;
            return;
        }
        // The short way round: start from the current angle brought into (-360, 360) and
        // turn by at most half a turn.
        from_ = std::fmod(from_, 360.f);
        // From 350 to 10 the difference is -340, which the correction below turns into 20. to_
        // becomes 370, so the node turns 20 degrees onward, and update() finally sets the plain
        // 10.
        float diff = std::fmod(value_ - from_, 360.f);
        if (diff > 180.f) diff -= 360.f;
        if (diff < -180.f) diff += 360.f;
        to_ = from_ + diff;
    }
    // Ends on exactly the angle asked for (the same direction as to_).
    void update(double t) override {
        target()->setRotation(t == 1.0 && !relative_ ? value_ : mix(from_, to_, t));
    }

private:
    float value_, from_ = 0.f, to_ = 0.f;
    bool relative_;
};

// A move by an offset and back as one action: the same as the sequence of the two eased
// moves, frame by frame, without their four objects.
class PushAndSpringBack final : public StepWalk<PushAndSpringBack> {
public:
    PushAndSpringBack(double out, Vec2 offset, double back, double period)
        : offset_(offset), period_(period) {
        changesOnlyItsNode();
        // Negative lengths count as 0 so that the step ends never run backwards, which the walk
        // relies on. With out = 0.25 and back = 0.75 the steps end at 0.25 and 1.0, and the last
        // end is the duration of the whole action.
        lengths_[0] = out < 0.0 ? 0.0 : out;
        lengths_[1] = back < 0.0 ? 0.0 : back;
        ends_[0] = 0.0 + lengths_[0];
        ends_[1] = ends_[0] + lengths_[1];
        setDuration(ends_[1]);
    }
    void start(Node* target) override {
        FiniteAction::start(target);
        // Without the rewind a second run would begin with current_ at 2, and walk() would do
        // nothing.
        restart();
    }
    void update(double t) override { walk(t); }

private:
    // StepWalk calls the private step functions below through a static_cast to this class, without
    // virtual dispatch, and so needs friendship.
    friend class StepWalk<PushAndSpringBack>;
    std::size_t stepCount() const { return 2; }
    double stepEnd(std::size_t i) const { return ends_[i]; }
    double stepLength(std::size_t i) const { return lengths_[i]; }
    // Called by walk() when the time first reaches step i. Step 1 reads the position only after
    // endStep() has put step 0 on its end, so the way back starts from there and undoes the
    // offset.
    void startStep(std::size_t i) {
        from_ = target()->position();
        to_ = from_ + (i == 0 ? offset_ : -offset_);
    }
    // Both curves give exactly 1 for 1, so mix() puts the node on to_ itself. Returning true lets
    // the walk hand the remaining time to the next step, so one long frame can finish both.
    bool endStep() {
        stepAt(1.0);
        return true;
    }
    void stepAt(double t) {
        // current_ still names the step being ended when endStep() gets here, because walk()
        // advances it only afterwards.
        const double eased = current_ == 0 ? ease::quarticOut(t) : ease::elasticOut(t, period_);
        target()->setPosition(mix(from_, to_, eased));
    }

    Vec2 offset_;
    double period_;
    double lengths_[2] = {};
    double ends_[2] = {};
    Vec2 from_, to_;
};

class Bezier final : public FiniteAction {
public:
    Bezier(double d, Vec2 c1, Vec2 c2, Vec2 end, bool relative)
        : FiniteAction(d), c1_(c1), c2_(c2), end_(end), relative_(relative) { changesOnlyItsNode(); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
        // In the relative form both control points and the end are offsets from the start
        // position, not from one another.
        Vec2 base = relative_ ? from_ : Vec2{};
        p1_ = c1_ + base;
        p2_ = c2_ + base;
        to_ = end_ + base;
    }
    void update(double t) override {
        if (t == 1.0) {
            target()->setPosition(to_);
            return;
        }
        double u = 1.0 - t;
        // The weights of the start, the two control points and the end add up to 1. At t = 0.5
        // they are 1/8, 3/8, 3/8 and 1/8.
        double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
        target()->setPosition(static_cast<float>(a * from_.x + b * p1_.x + c * p2_.x + d * to_.x),
                              static_cast<float>(a * from_.y + b * p1_.y + c * p2_.y + d * to_.y));
    }

private:
    Vec2 c1_, c2_, end_, from_, p1_, p2_, to_;
    bool relative_;
};

class Jump final : public FiniteAction {
public:
    // A count below 1 becomes 1, since with 0 jumps frac would stay 0 and the node would slide
    // without an arc.
    Jump(double d, Vec2 v, float height, int jumps, bool relative)
        : FiniteAction(d), value_(v), height_(height), jumps_(jumps < 1 ? 1 : jumps), relative_(relative) { changesOnlyItsNode(); }
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
        to_ = relative_ ? from_ + value_ : value_;
    }
    void update(double t) override {
        if (t == 1.0) {
            target()->setPosition(to_);
            return;
        }
        // Each jump is a parabola over an equal share of the progress. With 2 jumps, t = 0.25
        // gives frac 0.5 and the full height, and t = 0.5 gives frac 0, back on the straight line
        // between the ends.
        double frac = std::fmod(t * jumps_, 1.0);
        double y = height_ * 4.0 * frac * (1.0 - frac);
        Vec2 p = mix(from_, to_, t);
        target()->setPosition(p.x, static_cast<float>(p.y + y));
    }

private:
    Vec2 value_, from_, to_;
    float height_;
    int jumps_;
    bool relative_;
};

}  // namespace

namespace act {

FiniteAction* delay(double d) { return make<Delay>(d); }
FiniteAction* moveTo(double d, Vec2 p) { return make<Tween<Position>>(d, p, false); }
FiniteAction* moveBy(double d, Vec2 v) { return make<Tween<Position>>(d, v, true); }
FiniteAction* pushAndSpringBack(double out, Vec2 offset, double back, double period) {
    return make<PushAndSpringBack>(out, offset, back, period);
}
FiniteAction* scaleTo(double d, float s) { return make<Tween<Scaling>>(d, Vec2{s, s}, false); }
FiniteAction* scaleTo(double d, float sx, float sy) { return make<Tween<Scaling>>(d, Vec2{sx, sy}, false); }
FiniteAction* scaleBy(double d, float f) { return make<Tween<Scaling>>(d, Vec2{f, f}, true); }
FiniteAction* scaleBy(double d, float fx, float fy) { return make<Tween<Scaling>>(d, Vec2{fx, fy}, true); }
FiniteAction* rotateTo(double d, float deg) { return make<Rotate>(d, deg, false); }
FiniteAction* rotateBy(double d, float deg) { return make<Rotate>(d, deg, true); }
// Blends each angle directly, without the short way round that rotateTo takes: from 350 to 10 it
// turns back through 340 degrees.
FiniteAction* rotateTo3D(double d, Vec3 deg) { return make<Tween<Rotation3D>>(d, deg, false); }
FiniteAction* rotateBy3D(double d, Vec3 deg) { return make<Tween<Rotation3D>>(d, deg, true); }
FiniteAction* bezierTo(double d, Vec2 c1, Vec2 c2, Vec2 end) { return make<Bezier>(d, c1, c2, end, false); }
FiniteAction* bezierBy(double d, Vec2 c1, Vec2 c2, Vec2 end) { return make<Bezier>(d, c1, c2, end, true); }
FiniteAction* jumpTo(double d, Vec2 p, float h, int n) { return make<Jump>(d, p, h, n, false); }
FiniteAction* jumpBy(double d, Vec2 v, float h, int n) { return make<Jump>(d, v, h, n, true); }

}  // namespace act
}  // namespace qe
