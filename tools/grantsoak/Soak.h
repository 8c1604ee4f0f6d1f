#pragma once
// grantsoak: kills a process that is granting purchases at random moments and checks that
// every credit the host was told about arrives exactly once.
//
//   grantsoak [--cycles N] [--seed S] [--dir DIR]    the soak (default 300 cycles)
//   grantsoak child DIR SEED SELFKILL                one process to be killed
//   grantsoak settle DIR                             grants what is pending, prints "coins N"

#include <string>

namespace soak {

// The game side: launches on the profile in dir, then notifies credits and polls the grant in a
// loop, printing "notifying V", "notified V" and "granting" lines. With selfKill it kills itself
// now and then between taking a credit and adding its coins.
int runChild(const std::string& dir, unsigned seed, bool selfKill);
// Launches on the profile, grants everything pending and prints "coins N" (-1 when the profile
// could not be used as it is: moved aside or unreadable).
int runSettle(const std::string& dir);
int runSoak(int cycles, unsigned seed, const std::string& dir, const std::string& self);

} // namespace soak
