#include "board/BoardMoveScout.h"

#include <cstdlib>
#include <vector>

#include "board/BankLayerWalnut.h"

namespace {

struct ScoutCell {
    BubbleType type = BUBBLE_NONE;
    BubbleType sub = BUBBLE_NONE;
    bool occupied = false;
    bool flag = false;
    bool marked = false;
    bool anchored = false;
};

// The kinds the same-colour fill does not enter (as the board's fill).
bool closed(const ScoutCell& c) {
    const BubbleType t = c.type;
    const BubbleType s = c.sub;
    return t == BUBBLE_STONE || t == BUBBLE_SPIKE_ROCK || bubble_kind::isSpikes(t) || t == BUBBLE_DIAMOND ||
           bubble_kind::isGiftBag(t) || s == BUBBLE_SUB_ROCK || s == BUBBLE_SUB_LEAF || t == BUBBLE_LEAF_HIDDEN ||
           bubble_kind::isChainEnd(s) || s == BUBBLE_SUB_MASK || bubble_kind::isCannon(t) || bubble_kind::isCountdown(t) ||
           s == BUBBLE_SUB_GHOST;
}

}  // namespace

ScoutOutcome BoardMoveScout::evaluate(qe::Vec2 direction, BubbleType colour) const {
    ScoutOutcome out;
    const board::Cell landing = board_->predictLanding(direction);
    out.landing = landing;
    const int rows = board::kRows;
    std::vector<ScoutCell> cells(static_cast<std::size_t>(rows * board::kCols));
    auto at = [&](int r, int c) -> ScoutCell& { return cells[static_cast<std::size_t>(r * board::kCols + c)]; };
    const int last = board_->lastRowInUse() + 2 < rows ? board_->lastRowInUse() + 2 : rows - 1;
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (const BlackboardBlack* b = board_->bubbleAt(r, c); b && b->getSubType() != BUBBLE_SUB_GHOST) {
                ScoutCell& s = at(r, c);
                s.type = b->getType();
                s.sub = b->getSubType();
                s.occupied = true;
                s.flag = b->getFlag();
            }
    if (!board::inGrid(landing)) return out;
    ScoutCell& shot = at(landing.row, landing.col);
    shot = ScoutCell{colour, BUBBLE_NONE, true, board_->rowUnshifted(landing.row)};

    // The same-colour fill from the landing cell.
    std::vector<board::Cell> pending{landing};
    std::vector<board::Cell> group;
    while (!pending.empty()) {
        const board::Cell cell = pending.back();
        pending.pop_back();
        if (!board::inGrid(cell)) continue;
        ScoutCell& s = at(cell.row, cell.col);
        if (!s.occupied || s.marked || s.type != colour || closed(s)) continue;
        s.marked = true;
        group.push_back(cell);
        if (bubble_kind::isChainLink(s.sub)) continue;
        board::Cell around[6];
        BankLayerWalnut::neighbours(cell.row, cell.col, s.flag, around);
        for (const board::Cell& n : around) pending.push_back(n);
    }
    out.group = static_cast<int>(group.size());
    if (out.group >= 3) {
        for (const board::Cell& cell : group) {
            ScoutCell& s = at(cell.row, cell.col);
            if (s.sub == BUBBLE_SUB_PANDA) ++out.freed;
            s.occupied = false;
        }
        out.burst = out.group;
    }

    // What still hangs from the top row or a cloud.
    auto anchorFrom = [&](board::Cell start) {
        std::vector<board::Cell> stack{start};
        while (!stack.empty()) {
            const board::Cell cell = stack.back();
            stack.pop_back();
            if (!board::inGrid(cell)) continue;
            ScoutCell& s = at(cell.row, cell.col);
            if (!s.occupied || s.anchored) continue;
            s.anchored = true;
            board::Cell around[6];
            BankLayerWalnut::neighbours(cell.row, cell.col, s.flag, around);
            for (const board::Cell& n : around) stack.push_back(n);
        }
    };
    for (int c = 0; c < board::kCols; ++c) anchorFrom({0, c});
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (at(r, c).occupied && at(r, c).type == BUBBLE_CLOUD) anchorFrom({r, c});
    int nearest = rows;
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            const ScoutCell& s = at(r, c);
            if (!s.occupied) continue;
            if (!s.anchored) {
                ++out.dropped;
                if (s.sub == BUBBLE_SUB_PANDA) ++out.freed;
            } else if (s.sub == BUBBLE_SUB_PANDA) {
                const int d = std::abs(r - landing.row);
                if (d < nearest) nearest = d;
            }
        }
    out.pandaRows = nearest;
    return out;
}
