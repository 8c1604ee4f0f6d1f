/*
 * Formats the fields into a 64-byte buffer, where snprintf cuts off whatever a long separator
 * pushes past 63 characters.
 */
#include "home/CountdownText.h"

#include <cstdio>

std::string countdownText(int seconds, bool withHours, const char* separator) {
    char text[64];
    if (withHours)
        std::snprintf(text, sizeof text, "%02d%s%02d%s%02d", seconds / 3600, separator, seconds / 60 % 60, separator,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d%s%02d", seconds / 60 % 60, separator, seconds % 60);
    return text;
}
