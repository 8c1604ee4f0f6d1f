/*
 * Plays one shot on a duplicate of the scout, then refits the duplicate's heights and stop masks
 * to the rows that remain, so it can be asked for landings in turn while the board stays as it is.
 * A second, independent test looks only at the six cells around a landing.
 */
#include "board/BoardMoveScout.h"

#include <algorithm>

#include "board/BankLayerWalnut.h"
#include "core/SceneGlobals.h"

// A look two shots ahead: the copy as the first shot leaves it, scouted like the board; and
// the shots that end the attempt whatever they remove.

BoardMoveScout BoardMoveScout::after(board::Cell landing, BubbleType colour) const {
    BoardMoveScout next(*this);
    next.kept_.clear();
    next.landings_.clear();
    next.aimKey_.clear();
    // A derived scout's tables do not describe the real board, so its destructor must not hand
    // them to the shared memo.
    next.handsOnLandings_ = false;
    if (!board::inGrid(landing)) return next;
    resolve(landing, colour, &next.cells_);
    next.derived_ = true;
    // The board keeps its lowest bubble's row at one height (updateBubbleUniversiade).
    int lowest = -1;
    for (int r = lastRow_; r >= 0 && lowest < 0; --r)
        for (int c = 0; c < board::kCols; ++c)
            if (next.cells_[static_cast<std::size_t>(index(r, c))].occupied) {
                lowest = r;
                break;
            }
    // An emptied copy leaves lowest at -1; the clamp then keeps row 0 with an empty stop mask.
    next.contactLast_ = std::max(lowest, 0);
    next.rowSpan_ = std::max(lowest + 1, board::kMinRowSpan + (is_18Aro() ? 2 : 0));
    // If the span shrinks from 14 rows to 12, lift is minus two row heights. Every stored height
    // must move by it together, and landing() later subtracts shift_ to snap in board coordinates.
    const float lift = board::kRowHeight * static_cast<float>(next.rowSpan_ - rowSpan_);
    next.shift_ += lift;
    next.top_ += lift;
    next.rowZero_ += lift;
    for (float& y : next.rowY_) y += lift;
    next.stops_.assign(static_cast<std::size_t>(next.contactLast_ + 1), 0);
    for (int r = 0; r <= next.contactLast_; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (next.cells_[static_cast<std::size_t>(index(r, c))].occupied)
                next.stops_[static_cast<std::size_t>(r)] |= static_cast<std::uint16_t>(1u << c);
    next.indexCopy();
    return next;
}

bool BoardMoveScout::setsOffDeath(board::Cell landing) const {
    if (!board::inGrid(landing)) return false;
    board::Cell around[6];
    BankLayerWalnut::neighbours(landing.row, landing.col, board_->rowUnshifted(landing.row), around);
    for (const board::Cell& a : around)
        if (inCopy(a.row, a.col)) {
            const Cell& s = cells_[static_cast<std::size_t>(index(a.row, a.col))];
            if (s.occupied && s.type == BUBBLE_DEATH) return true;
        }
    return false;
}
