#pragma once
// Virtual time. Durations and elapsed times are seconds as double; a deadline counts as
// reached when it is within kTimeEpsilon, so that sums of frame steps land on exact totals.

namespace qe {

constexpr double kTimeEpsilon = 1e-7;
constexpr double kDefaultFrameInterval = 1.0 / 60.0;

}  // namespace qe
