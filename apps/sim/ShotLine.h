#pragma once
// The transcript's line for one decided turn of a board:
//   shot N kind=KIND popped=P dropped=D pandas=F score=S shots=U/T
// (N the turn, P and D bubbles popped and dropped, F pandas freed, S the attempt's score,
// U shots spent of T in all). `run` prints it with the time stamp (LevelWatch), as `solve
// --verbose` does.

#include <string>

struct ShotReport;

namespace sim {

class Transcript;

std::string shotLine(const ShotReport& report);


}  // namespace sim
