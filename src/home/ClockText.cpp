/*
 * Splits a count of seconds into zero-padded fields by integer division: 3725 becomes 01:02:05
 * with hours and 02:05 without.
 */
#include "home/ClockText.h"

#include <algorithm>
#include <cstdio>

std::string hoursClockText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string minutesClockText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 60, seconds % 60);
    return text;
}
