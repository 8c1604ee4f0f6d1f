/*
 * Turns a linear progress value into an eased one by pure arithmetic, for actions to blend start
 * and end values with. Curves built from pieces, powers or trigonometry go through pinned(), while
 * the single polynomials are evaluated directly. Only elasticOut keeps state between calls, a
 * static table without a lock, so it has to stay on one thread.
 */
#include "engine/action/Easing.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qe::ease {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// Pins the end points so that composites land on exact values.
template <class F>
double pinned(double t, F f) {
    // Progress outside [0, 1] is not clamped but still goes to f. Exactly 0 and 1 bypass f,
    // because exponentialIn, for one, would give 2^-10 (about 0.001) at 0.
    if (t <= 0.0) return t == 0.0 ? 0.0 : f(t);
    if (t >= 1.0) return t == 1.0 ? 1.0 : f(t);
    return f(t);
}
}  // namespace

double linear(double t) { return t; }
double sineIn(double t) { return pinned(t, [](double x) { return 1.0 - std::cos(x * kPi / 2.0); }); }
double sineOut(double t) { return pinned(t, [](double x) { return std::sin(x * kPi / 2.0); }); }
double sineInOut(double t) { return pinned(t, [](double x) { return -0.5 * (std::cos(kPi * x) - 1.0); }); }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return -t * (t - 2.0); }
double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) { double u = t - 1.0; return u * u * u + 1.0; }
double cubicInOut(double t) {
    return pinned(t, [](double x) {
        // Each half runs on its own cubic: 0.25 becomes 0.5 and gives 0.0625, 0.75 becomes 1.5,
        // then -0.5, and gives 0.9375.
        x *= 2.0;
        if (x < 1.0) return 0.5 * x * x * x;
        x -= 2.0;
        return 0.5 * (x * x * x + 2.0);
    });
}
double quarticIn(double t) { return t * t * t * t; }
double quarticOut(double t) { double u = t - 1.0; return 1.0 - u * u * u * u; }
double exponentialIn(double t) { return pinned(t, [](double x) { return std::pow(2.0, 10.0 * (x - 1.0)); }); }
double exponentialOut(double t) { return pinned(t, [](double x) { return 1.0 - std::pow(2.0, -10.0 * x); }); }
// Negative until t passes kBack / (kBack + 1), about 0.63, so the motion first backs away from its
// goal: t = 0.5 gives about -0.088.
double backIn(double t) { return t * t * ((kBack + 1.0) * t - kBack); }
double backOut(double t) { double u = t - 1.0; return u * u * ((kBack + 1.0) * u + kBack) + 1.0; }
double backInOut(double t) {
    return pinned(t, [](double x) {
        const double s = kBack * 1.525;
        x *= 2.0;
        if (x < 1.0) return 0.5 * (x * x * ((s + 1.0) * x - s));
        x -= 2.0;
        return 0.5 * (x * x * ((s + 1.0) * x + s) + 2.0);
    });
}
double bounceOut(double t) {
    return pinned(t, [](double x) {
        // 7.5625 is 2.75 squared, so the first arc reaches 1 at x = 1 / 2.75. The later arcs are
        // centred on their lowest points, 0.75, 0.9375 and 0.984375.
        if (x < 1.0 / 2.75) return 7.5625 * x * x;
        if (x < 2.0 / 2.75) { x -= 1.5 / 2.75; return 7.5625 * x * x + 0.75; }
        if (x < 2.5 / 2.75) { x -= 2.25 / 2.75; return 7.5625 * x * x + 0.9375; }
        x -= 2.625 / 2.75;
        return 7.5625 * x * x + 0.984375;
    });
}
double elasticOut(double t, double period) {
    if (period <= 0.0) period = 0.3;
    // pow and sin are dear, and actions of one duration ask for the same progress values
    // frame after frame: the last values asked are remembered (actions run on one thread).
    struct Slot {
        std::uint64_t t = 0, period = 0;
        double value = 0.0;
        bool set = false;
    };
    static Slot memo[256];
    const auto tb = std::bit_cast<std::uint64_t>(t);
    const auto pb = std::bit_cast<std::uint64_t>(period);
    // The top 8 bits of the product pick one of 256 slots. Different inputs can land in the same
    // slot, so both bit patterns are compared before a hit, and a miss overwrites the slot.
    Slot& slot = memo[((tb ^ (pb >> 7)) * 0x9E3779B97F4A7C15ull) >> 56];
    if (slot.set && slot.t == tb && slot.period == pb) return slot.value;
    const double value = pinned(t, [period](double x) {
        // A quarter period of shift makes the sine -1 at x = 0, so the curve starts at 1 - 1 = 0.
        double s = period / 4.0;
        return std::pow(2.0, -10.0 * x) * std::sin((x - s) * 2.0 * kPi / period) + 1.0;
    });
    slot = {tb, pb, value, true};
    return value;
}

}  // namespace qe::ease
