#pragma once
// The countdown texts of the home screen's timers.

#include <string>

// "hh:mm:ss" of a count of seconds (the hours not wrapped); a negative count shows zeros.
std::string hoursClockText(int seconds);
// "mm:ss", the minutes within the hour; a negative count shows zeros.
std::string minutesClockText(int seconds);
