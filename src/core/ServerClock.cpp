/*
 * Composes seconds of the year from a registered source, or from the device's local clock when the
 * source is empty.
 */
#include "core/ServerClock.h"

#include "core/LocalClock.h"

namespace {

ServerClockSource& source() {
    static ServerClockSource s;
    return s;
}

}  // namespace

void setServerClockSource(ServerClockSource s) { source() = std::move(s); }

// The fallback is marked not ready, so callers can tell it from server time.
ServerClockReading serverClockNow() {
    if (source())
        return source()();
    const qe::LocalTime t = qe::Clock::now();
    return {false, secondsOfYear(t.year, t.month, t.day, t.hour, t.minute, t.second), t.year};
}

int secondsOfYear(int year, int month, int day, int hour, int minute, int second) {
    int lengths[12];
    getAgitadoDay(year, lengths);
    if (month < 1)
        month = 1;
    if (month > 12)
        month = 12;
    // The day counts from 1, so 1 January 00:00:00 gives 86400, not 0.
    int days = day;
    for (int m = 1; m < month; ++m)
        days += lengths[m - 1];
    return days * 86400 + hour * 3600 + minute * 60 + second;
}
