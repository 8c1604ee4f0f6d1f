#pragma once
// The strong player of `solve --strong`: two shots looked ahead on the scout's copy. Every
// landing of the ready colour, and of the waiting one after a swap, is scored alone; the best
// few of each are played out on the copy (BoardMoveScout::after), and the next shot's best
// landing (the colour that comes to the launcher then) counts towards their score.

#include "MoveChoice.h"

namespace sim {

struct Plan {
    qe::Vec2 direction;
    bool swap = false;  // swap the launcher's bubbles first, then shoot along `direction`
    bool valid = false;
};

struct Launcher {
    BubbleType ready = BUBBLE_NONE;
    BubbleType waiting = BUBBLE_NONE;  // BUBBLE_NONE: no bubble waits
    bool canSwap = false;
    int shotsLeft = 0;  // the ready bubble included
    int pandasLeft = 0;
};

Plan plannedMove(BoardMoveScout& scout, const Launcher& launcher);

}  // namespace sim
