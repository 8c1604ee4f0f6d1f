/*
 * Computes the simulator's wall clock and reads the text form of its start time. The clock holds
 * no running time of its own: each reading adds the director's game time to the start and the
 * jumps.
 */
#include "SimClock.h"

#include <charconv>
#include <cmath>

#include "engine/director/Director.h"

namespace sim {

std::int64_t SimClockSource::nowMicros() const {
    return start_ + jump_ + std::llround(qe::Director::instance().gameTime() * 1e6);
}

std::optional<std::int64_t> parseLocalClock(std::string_view text) {
    // Fixed widths: 0123456789012345678
    //               YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto field = [&](std::size_t at, std::size_t width, int& out) {
        const char* b = text.data() + at;
        // Each character must be a digit, because from_chars alone would take a minus sign, as in
        // "-1".
        for (std::size_t i = 0; i < width; ++i)
            if (b[i] < '0' || b[i] > '9') return false;
        return std::from_chars(b, b + width, out).ec == std::errc();
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) || !field(14, 2, mi) ||
        !field(17, 2, s))
        return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    // Used only to convert the local date to microseconds and never installed as the clock; its
    // setLocal can refuse the date.
    qe::ManualClockSource probe;
    if (!probe.setLocal(y, mo, d, h, mi, s)) return std::nullopt;
    return probe.nowMicros();
}

}  // namespace sim
