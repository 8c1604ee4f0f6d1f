#pragma once

#include <functional>

// The server's time as the profile's daily reward reads it. The server clock of the shop
// features registers itself as the source; without one the reading is the local time, not
// ready.
struct ServerClockReading {
    bool ready = false;
    int secondsOfYear = 0;  // (day of the month + days of the earlier months) x 86400 + time
    int year = 0;
};

using ServerClockSource = std::function<ServerClockReading()>;

// An empty source restores the local fallback.
void setServerClockSource(ServerClockSource source);
ServerClockReading serverClockNow();

// The seconds-of-year composition for a calendar date and time.
int secondsOfYear(int year, int month, int day, int hour, int minute, int second);
