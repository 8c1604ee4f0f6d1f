#pragma once
// The simulator's player: which shot to play next on a board, looked ahead with the board's
// own aim-line march (BoardMoveScout). Used by `solve` and by scripts' `autoplay`.

#include <span>
#include <vector>

#include "board/BoardMoveScout.h"
#include "board/BubbleType.h"
#include "engine/base/Geometry.h"

class BankLayerWalnut;

namespace sim {

struct Move {
    qe::Vec2 direction;
    ScoutOutcome outcome;
    bool valid = false;
};

// Every whole degree the launcher allows (|x| of the direction at most 0.9), left to right.
std::span<const qe::Vec2> aimDirections();

// The colours a shot can take as it lands: a rainbow bubble takes the colour of the group it
// lands at.
std::vector<BubbleType> landingColours(BubbleType shot);

// Frees the most pandas, then removes the most bubbles, then joins the largest group, then
// lands nearest a panda.
bool betterMove(const ScoutOutcome& a, const ScoutOutcome& b);

// The best of the aim directions, on the scout's copy of the board (one scout serves every colour asked while the board waits).
Move bestMove(BoardMoveScout& scout, BubbleType colour);
// A shot that removes and frees nothing, where one exists (else the one that removes least).
Move idleMove(BoardMoveScout& scout, BubbleType colour);

// The board is waiting for a shot: touches on, the ready bubble at the launcher, nothing in
// flight or resolving, shots left and the level undecided.
bool readyForShot(BankLayerWalnut* board);

// Where a touch aims along a direction, and where a touch swaps the two launcher bubbles.
qe::Vec2 aimPoint(qe::Vec2 direction);
qe::Vec2 swapPoint();

}  // namespace sim
