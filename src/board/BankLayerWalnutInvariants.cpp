#include "board/BankLayerWalnut.h"

#include <unordered_set>

#include "engine/base/Faults.h"

// What the board's cells promise, checked at the end of every turn in Debug builds: a bubble
// enters or leaves a cell only through putInCell, removeBubble or clearCell (so the drop
// search's rows of bits say which cells hold one), and each bubble of the grid is a sprite of
// the board standing in that one cell.

void BankLayerWalnut::checkCellInvariants() const {
#ifndef NDEBUG
    std::unordered_set<const BlackboardBlack*> seen;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            const BlackboardBlack* b = grid.cells[r][c].get();
            const bool bit = (drop.occupied[r] >> c & 1u) != 0;
            if ((b != nullptr) != bit)
                qe::reportFaultf("board: cell %d,%d %s without putInCell", r, c, b ? "took a bubble" : "lost its bubble");
            if (b == nullptr) continue;
            if (b->parent() != this) qe::reportFaultf("board: cell %d,%d holds a bubble that is no sprite of the board", r, c);
            if (!seen.insert(b).second) qe::reportFaultf("board: cell %d,%d holds the bubble of another cell", r, c);
        }
#endif
}
