#pragma once
// The simulator's wall clock: a start time (--clock, or the machine's time when the run
// begins) moved on by game time and by the script's `clock +S` jumps, so that a run with the
// same options reads the same dates, and timers can be crossed without stepping frames.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/services/Clock.h"

namespace sim {

class SimClockSource final : public qe::ClockSource {
public:
    explicit SimClockSource(std::int64_t startMicros) : start_(startMicros) {}
    std::int64_t nowMicros() const override;
    void jump(double seconds) { jump_ += static_cast<std::int64_t>(seconds * 1e6); }

private:
    std::int64_t start_;
    std::int64_t jump_ = 0;
};

// "YYYY-MM-DDTHH:MM:SS" as a local time, in microseconds since the epoch; nothing when the
// text is not such a date or the local time does not exist.
std::optional<std::int64_t> parseLocalClock(std::string_view text);

}  // namespace sim
