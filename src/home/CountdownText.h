#pragma once

#include <string>

// A countdown as the home screen shows it: "hh:mm:ss", or "mm:ss" (minutes within the hour)
// without the hours; the separator between the fields is the caller's.
std::string countdownText(int seconds, bool withHours, const char* separator = ":");
