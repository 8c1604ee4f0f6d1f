#pragma once
// `solve` over a range of levels, on several worker processes: the game keeps its state per
// process, so each worker plays whole levels with its own engine and hands back their lines;
// the levels come out in their order whatever the number of workers.

#include <functional>

#include "SolveLevel.h"

namespace sim {

struct SolveRequest {
    int first = 0;
    int last = 0;
    long long seed = 1;
    long long tries = 1;
    bool verbose = false;
    Player player = Player::Greedy;
    int jobs = 1;  // 1: every level in this process
};

// Calls `done` for each level from first to last, in that order. When the run takes longer
// than a few seconds, a progress line on stderr says how far it is. False when a worker
// process could not be started or ended before handing back its level.
bool solveLevels(const SolveRequest& request, const std::function<void(const SolvedLevel&)>& done);

}  // namespace sim
