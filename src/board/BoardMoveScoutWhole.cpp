/*
 * Plays one shot on a scratch grid and counts what it bursts, frees and drops. The landed bubble's
 * colour group is filled and removed first; only then is support traced, because a burst can cut
 * off what hung below it. Occupied cells that the trace misses are the dropped ones. One caller
 * wants only these counts and passes null, while after() passes a vector that receives the
 * surviving cells.
 */
#include "board/BoardMoveScout.h"

#include <algorithm>
#include <cstdlib>

#include "board/BankLayerWalnut.h"

// The look-ahead by a search of the whole copy: the shot's fill, then what still hangs from
// the top row or a cloud. The quick search answers the same; this one also serves where it
// cannot (a landing outside the copy or on a bubble, neighbours that are not mutual), and
// gives the copy as the shot leaves it.

ScoutOutcome BoardMoveScout::wholeBoardOutcome(board::Cell landing, BubbleType colour) const {
    return resolve(landing, colour, nullptr);
}

ScoutOutcome BoardMoveScout::resolve(board::Cell landing, BubbleType colour, std::vector<Cell>* after) const {
    struct Mark {
        Cell cell;
        bool marked = false;
        bool anchored = false;
    };
    ScoutOutcome out;
    out.landing = landing;
    if (!board::inGrid(landing)) return out;
    // Sized for the whole grid, not just the copied rows, since the landing may lie below
    // lastRow_.
    std::vector<Mark> cells(static_cast<std::size_t>(board::kRows * board::kCols));
    auto at = [&](int r, int c) -> Mark& { return cells[static_cast<std::size_t>(r * board::kCols + c)]; };
    for (int r = 0; r <= lastRow_; ++r)
        for (int c = 0; c < board::kCols; ++c) at(r, c).cell = cells_[static_cast<std::size_t>(index(r, c))];
    // Replaces whatever the copy holds here. The flag carries the row's parity, which neighbours()
    // needs to pick the right six cells.
    at(landing.row, landing.col).cell = Cell{colour, BUBBLE_NONE, true, board_->rowUnshifted(landing.row)};

    std::vector<board::Cell> pending{landing};
    std::vector<board::Cell> group;
    while (!pending.empty()) {
        const board::Cell cell = pending.back();
        pending.pop_back();
        if (!board::inGrid(cell)) continue;
        Mark& m = at(cell.row, cell.col);
        // Cells are marked when popped, not when pushed, so one cell can wait in the stack several
        // times; the marked test drops the repeats and ends the fill.
        if (!m.cell.occupied || m.marked || m.cell.type != colour || bubble_kind::fillStops(m.cell.type, m.cell.sub)) continue;
        m.marked = true;
        group.push_back(cell);
        // A chain link joins the group but does not pass the fill on to its neighbours.
        if (bubble_kind::isChainLink(m.cell.sub)) continue;
        board::Cell around[6];
        BankLayerWalnut::neighbours(cell.row, cell.col, m.cell.flag, around);
        for (const board::Cell& n : around) pending.push_back(n);
    }
    out.group = static_cast<int>(group.size());
    // Landing beside one match gives a group of 2 and removes nothing; beside two it gives 3, and
    // all three burst.
    if (out.group >= 3) {
        for (const board::Cell& cell : group) {
            Mark& m = at(cell.row, cell.col);
            // Pandas in the burst are counted here because their cells are emptied next, so the
            // drop count below cannot count them again.
            if (m.cell.sub == BUBBLE_SUB_PANDA) ++out.freed;
            m.cell.occupied = false;
        }
        out.burst = out.group;
    }

    auto anchorFrom = [&](board::Cell start) {
        std::vector<board::Cell> stack{start};
        while (!stack.empty()) {
            const board::Cell cell = stack.back();
            stack.pop_back();
            if (!board::inGrid(cell)) continue;
            Mark& m = at(cell.row, cell.col);
            if (!m.cell.occupied || m.anchored) continue;
            m.anchored = true;
            board::Cell around[6];
            BankLayerWalnut::neighbours(cell.row, cell.col, m.cell.flag, around);
            for (const board::Cell& n : around) stack.push_back(n);
        }
    };
    for (int c = 0; c < board::kCols; ++c) anchorFrom({0, c});
    // A cloud supports itself and everything connected to it, even with no path to the top row.
    for (int r = 0; r <= lastRow_; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (at(r, c).cell.occupied && at(r, c).cell.type == BUBBLE_CLOUD) anchorFrom({r, c});
    // Stays at kRows when no supported panda remains. With a landing in row 8 and pandas in rows 3
    // and 6, it ends as 2.
    int nearest = board::kRows;
    if (after) after->assign(cells_.size(), Cell{});
    for (int r = 0; r <= lastRow_; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            const Mark& m = at(r, c);
            if (!m.cell.occupied) continue;
            if (!m.anchored) {
                ++out.dropped;
                if (m.cell.sub == BUBBLE_SUB_PANDA) ++out.freed;
                continue;
            }
            if (m.cell.sub == BUBBLE_SUB_PANDA) nearest = std::min(nearest, std::abs(r - landing.row));
            if (after) (*after)[static_cast<std::size_t>(index(r, c))] = m.cell;
        }
    out.pandaRows = nearest;
    return out;
}
