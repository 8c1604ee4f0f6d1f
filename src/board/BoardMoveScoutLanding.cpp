#include "board/BoardMoveScout.h"

#include <bit>
#include <cmath>

#include "board/BankLayerWalnut.h"

// The board's aim-line march (predictLanding) on the copy: the same steps, the same contact
// rows and the same distance test, asked only of the cells that can be within reach.

board::Cell BoardMoveScout::landing(qe::Vec2 direction) const {
    qe::Vec2 p = start_;
    qe::Vec2 d = direction;
    for (int step = 0; step < board::kMarchLimit; ++step) {
        if (p.x < board::kWallMargin || p.x > width_ - board::kWallMargin) d.x = -d.x;
        p += d * board::kShotStep;
        if (contact(p)) break;
    }
    if (!derived_) {
        bool flag = false;
        return board_->snapCell(p, &flag);
    }
    return snapOnCopy(p);
}

// The board's snap where the copy differs from the board: the taken cells are the copy's,
// and the rows stand `shift_` higher.
board::Cell BoardMoveScout::snapOnCopy(qe::Vec2 p) const {
    p.y -= shift_;
    return board_->nearestFreeCell(
        p, [this](int r, int c) { return r <= lastRow_ && cells_[static_cast<std::size_t>(index(r, c))].occupied; });
}

bool BoardMoveScout::contact(qe::Vec2 p) const {
    // Out of reach below the lowest row that stops the line, only the top ends the march.
    if (static_cast<double>(p.y) - lowestStop_ <= -reach_) return p.y >= rowZero_;
    // The board's first guess of the row (getRowAndColChamarPacote).
    const int guess = static_cast<int>((top_ - p.y) / board::kRowHeight);
    const int first = guess - 2 < 0 ? 0 : guess - 2;
    const int last = guess + 2 < contactLast_ ? guess + 2 : contactLast_;
    for (int r = first; r <= last; ++r) {
        unsigned mask = stops_[static_cast<std::size_t>(r)];
        if (mask == 0) continue;
        const float y = rowY_[static_cast<std::size_t>(r)];
        const double dy = static_cast<double>(p.y) - y;
        if (dy >= reach_ || dy <= -reach_) continue;
        const float* xs = columnX_[r & 1];
        // Centres are a column width apart: only a few columns around the point can be in
        // reach (a column more on each side for safety).
        const int near = static_cast<int>(std::floor((p.x - xs[0] - reach_) / board::kColumnWidth));
        const int from = near - 1 < 0 ? 0 : near - 1;
        const int to = near + 3 > board::kCols - 1 ? board::kCols - 1 : near + 3;
        if (from > to) continue;
        mask &= ((1u << (to + 1)) - 1u) & ~((1u << from) - 1u);
        for (; mask != 0; mask &= mask - 1) {
            const float x = xs[std::countr_zero(mask)];
            const double dx = static_cast<double>(p.x) - x;
            if (dx >= reach_ || dx <= -reach_) continue;
            if (BankLayerWalnut::isContinenteWithBubble(p, board::kBubbleRadius, {x, y}, board::kBubbleRadius)) return true;
        }
    }
    return p.y >= rowZero_;
}
