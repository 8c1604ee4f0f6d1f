// Actions over time on opacity, tint and percentages.
#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/action/PercentTarget.h"
#include "engine/node/Node.h"

namespace qe {
namespace {

// Blends from a to b and rounds: 200 to 100 at t = 0.25 gives 175. The end value is returned
// without arithmetic, so it is exact. The clamp matters when an easing hands on a t outside 0..1:
// 255 to 0 at t = -0.1 comes to 281 and must become 255, not wrap in the cast to a byte.
std::uint8_t mixByte(int a, int b, double t) {
    if (t == 1.0) return static_cast<std::uint8_t>(std::clamp(b, 0, 255));
    double v = std::round(a + (b - a) * t);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

class Fade final : public FiniteAction {
public:
    Fade(double d, std::uint8_t to) : FiniteAction(d), to_(to) { changesOnlyItsNode(); }
    void start(Node* target) override {
        FiniteAction::start(target);
        // Read on every start, so a repeated fade goes on from whatever opacity the node has by
        // then.
        from_ = target->opacity();
    }
    void update(double t) override { target()->setOpacity(mixByte(from_, to_, t)); }

private:
    int to_;
    int from_ = 255;
};

// Reads the opacity to fade from at its first update, as a fade that starts a sequence does.
class FadeOutThenHide final : public FiniteAction {
public:
    explicit FadeOutThenHide(double d) : FiniteAction(d) { changesOnlyItsNode(); }
    void start(Node* target) override {
        FiniteAction::start(target);
        // Makes a second run read the opacity afresh instead of reusing the one from the first
        // run.
        begun_ = false;
    }
    void update(double t) override {
        if (!begun_) {
            from_ = target()->opacity();
            begun_ = true;
        }
        target()->setOpacity(mixByte(from_, 0, t));
        if (t >= 1.0) target()->setVisible(false);
    }

private:
    int from_ = 255;
    bool begun_ = false;
};

// Works for both absolute and relative tints: r_, g_ and b_ hold either the target colour or
// signed offsets, and start() turns them into an end colour in to_.
class Tint final : public FiniteAction {
public:
    Tint(double d, int r, int g, int b, bool relative) : FiniteAction(d), r_(r), g_(g), b_(b), relative_(relative) { changesOnlyItsNode(); }
    void start(Node* target) override {
        FiniteAction::start(target);
        Color3 c = target->color();
        from_[0] = c.r; from_[1] = c.g; from_[2] = c.b;
        int v[3] = {r_, g_, b_};
        // The end is clamped before blending, not after, so the change is spread over the full
        // duration: 200 plus 100 ends at 255 and passes 228 halfway, rather than reaching 255
        // early and waiting there.
        for (int i = 0; i < 3; ++i) to_[i] = std::clamp(relative_ ? from_[i] + v[i] : v[i], 0, 255);
    }
    void update(double t) override {
        target()->setColor({mixByte(from_[0], to_[0], t), mixByte(from_[1], to_[1], t),
                            mixByte(from_[2], to_[2], t)});
    }

private:
    int r_, g_, b_;
    bool relative_;
    int from_[3] = {255, 255, 255};
    int to_[3] = {255, 255, 255};
};

class Progress final : public FiniteAction {
public:
    Progress(double d, float from, float to, bool hasFrom) : FiniteAction(d), from_(from), to_(to), hasFrom_(hasFrom) { changesOnlyItsNode(); }
    void start(Node* target) override {
        FiniteAction::start(target);
        // PercentTarget is a separate interface, so the cast looks across from the node; a node
        // without it makes the action do nothing for its duration.
        bar_ = dynamic_cast<PercentTarget*>(target);
        // Without a given start, from_ is overwritten at each start with the current percentage;
        // the 0 passed in by progressTo() is never shown.
        if (bar_ && !hasFrom_) from_ = bar_->percent();
    }
    void update(double t) override {
        if (!bar_) return;
        // The end value is set directly, so rounding can't leave a bar just short of full.
        bar_->setPercent(t == 1.0 ? to_ : static_cast<float>(from_ + (static_cast<double>(to_) - from_) * t));
    }

private:
    float from_, to_;
    bool hasFrom_;
    PercentTarget* bar_ = nullptr;
};

}  // namespace

namespace act {

FiniteAction* fadeIn(double d) { return make<Fade>(d, 255); }
FiniteAction* fadeOut(double d) { return make<Fade>(d, 0); }
FiniteAction* fadeOutThenHide(double d) { return make<FadeOutThenHide>(d); }
FiniteAction* fadeTo(double d, std::uint8_t o) { return make<Fade>(d, o); }
FiniteAction* tintTo(double d, Color3 c) { return make<Tint>(d, c.r, c.g, c.b, false); }
FiniteAction* tintBy(double d, int dr, int dg, int db) { return make<Tint>(d, dr, dg, db, true); }
FiniteAction* progressTo(double d, float p) { return make<Progress>(d, 0.f, p, false); }
FiniteAction* progressFromTo(double d, float from, float to) { return make<Progress>(d, from, to, true); }

}  // namespace act
}  // namespace qe
