/*
 * Readings are 64-bit counts of microseconds since the epoch, taken from a replaceable source and
 * split into local calendar fields by the C library. Clock fetches the current source on each
 * call, so a newly set one serves the next reading. Seconds are rounded down, which keeps instants
 * before 1970 in the right second.
 */
#include "engine/services/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/base/SharedService.h"

namespace qe {
namespace {

// C++ division truncates toward zero: -1 / 1000000 gives 0 with remainder -1, and the differing
// signs lower it to -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

SharedService<ClockSource, SystemClockSource>& current() {
    static SharedService<ClockSource, SystemClockSource> s;
    return s;
}

} // namespace

std::int64_t LocalTime::epochSeconds() const { return floorDiv(epochMicros, 1000000); }

std::int64_t SystemClockSource::nowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

bool ManualClockSource::setLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // -1 is mktime's error value but also the second before the epoch; a successful call fills
    // tm_yday, which is 364 for 31 December 1969.
    if (t == static_cast<std::time_t>(-1) && !(tm.tm_year == 69 && tm.tm_yday == 364))
        return false;
    // mktime normalises out-of-range fields; a normalised date was not the one asked for.
    if (tm.tm_year != year - 1900 || tm.tm_mon != month - 1 || tm.tm_mday != day)
        return false;
    micros_ = static_cast<std::int64_t>(t) * 1000000;
    return true;
}

LocalTime localTimeAt(std::int64_t epochMicros) {
    LocalTime out;
    out.epochMicros = epochMicros;
    std::time_t t = static_cast<std::time_t>(floorDiv(epochMicros, 1000000));
    std::tm tm{};
    // On failure the calendar fields keep their 1970 defaults, but epochMicros is already set.
    if (localtime_r(&t, &tm) == nullptr)
        return out;
    out.year = tm.tm_year + 1900;
    out.yearDay = tm.tm_yday;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    return out;
}

LocalTime Clock::now() { return localTimeAt(nowMicros()); }

std::int64_t Clock::nowMicros() { return source()->nowMicros(); }

void Clock::setSource(std::shared_ptr<ClockSource> source) { current().set(std::move(source)); }

std::shared_ptr<ClockSource> Clock::source() { return current().get(); }

} // namespace qe
