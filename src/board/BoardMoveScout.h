#pragma once

#include "board/BoardConstants.h"
#include "board/BubbleType.h"
#include "engine/base/Geometry.h"

class BankLayerWalnut;

// What one shot would do, looked ahead on a copy of the board: where the aim line says it
// lands, how many bubbles of its colour it joins, and what it bursts, drops and frees. The
// board itself is not changed (its aim fields aside).
struct ScoutOutcome {
    board::Cell landing;
    int group = 0;      // bubbles of the shot's colour joined, the shot included
    int burst = 0;      // removed by the match (three or more)
    int dropped = 0;    // left without an anchor afterwards
    int freed = 0;      // pandas among the removed and the dropped
    int pandaRows = 0;  // rows from the landing cell to the nearest trapped panda
};

class BoardMoveScout {
public:
    explicit BoardMoveScout(BankLayerWalnut* board) : board_(board) {}

    ScoutOutcome evaluate(qe::Vec2 direction, BubbleType colour) const;

private:
    BankLayerWalnut* board_;
};
