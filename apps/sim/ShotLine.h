#pragma once
// The transcript's line for one decided turn of a board:
//   shot N kind=KIND popped=P dropped=D pandas=F score=S shots=U/T
// (N the turn, P and D bubbles popped and dropped, F pandas freed, S the attempt's score,
// U shots spent of T in all). `run` prints it with the time stamp, as `solve --verbose` does.

#include <string>

struct ShotReport;

namespace sim {

class Transcript;

std::string shotLine(const ShotReport& report);

// Every decided turn goes to the transcript while the returned guard lives.
struct ShotLines {
    explicit ShotLines(Transcript& transcript);
    ~ShotLines();
    ShotLines(const ShotLines&) = delete;
    ShotLines& operator=(const ShotLines&) = delete;
};

}  // namespace sim
