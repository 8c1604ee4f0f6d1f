#include "board/BoardMoveScout.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "board/BankLayerWalnut.h"

// The board's aim-line march (predictLanding) on the copy: the same steps, the same contact
// rows and the same distance test, asked only of the cells that can be within reach.

namespace {

struct LandingMemo {
    std::vector<std::uint32_t> key;
    std::unordered_map<std::uint64_t, board::Cell> landings;
};
LandingMemo& landingMemo() {
    static LandingMemo memo;
    return memo;
}

void addFloat(std::vector<std::uint32_t>& key, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    key.push_back(bits);
}

}  // namespace

void BoardMoveScout::takeLandings() {
    std::vector<std::uint32_t>& key = aimKey_;
    for (float f : {start_.x, start_.y, width_, top_, rowZero_, boardTop_}) addFloat(key, f);
    key.push_back(static_cast<std::uint32_t>(unshifted_[0]) | static_cast<std::uint32_t>(unshifted_[1]) << 1);
    key.push_back(static_cast<std::uint32_t>(lastRow_));
    for (float y : rowY_) addFloat(key, y);
    for (const auto& row : columnX_)
        for (float x : row) addFloat(key, x);
    key.insert(key.end(), stops_.begin(), stops_.end());
    // The snap looks at the board's cells, also below the copy.
    for (int r = 0; r < board::kRows; ++r) {
        std::uint32_t mask = 0;
        for (int c = 0; c < board::kCols; ++c)
            if (const BlackboardBlack* b = board_->grid.cells[r][c].get(); b && b->getSubType() != BUBBLE_SUB_GHOST) mask |= 1u << c;
        key.push_back(mask);
    }
    LandingMemo& memo = landingMemo();
    if (memo.key == key) {
        landings_.swap(memo.landings);
        memo.key.clear();
    }
    handsOnLandings_ = true;
}

BoardMoveScout::~BoardMoveScout() {
    if (!handsOnLandings_) return;
    LandingMemo& memo = landingMemo();
    memo.key = std::move(aimKey_);
    memo.landings = std::move(landings_);
}

board::Cell BoardMoveScout::landing(qe::Vec2 direction) const {
    qe::Vec2 p = start_;
    qe::Vec2 d = direction;
    for (int step = 0; step < board::kMarchLimit; ++step) {
        if (p.x < board::kWallMargin || p.x > width_ - board::kWallMargin) d.x = -d.x;
        p += d * board::kShotStep;
        if (contact(p)) break;
    }
    if (derived_) p.y -= shift_;
    return nearestFree(p);
}

bool BoardMoveScout::taken(int row, int col) const {
    if (row <= lastRow_) return cells_[static_cast<std::size_t>(index(row, col))].occupied;
    if (derived_) return false;
    const BlackboardBlack* b = board_->grid.cells[row][col].get();
    return b != nullptr && b->getSubType() != BUBBLE_SUB_GHOST;
}

// The same candidates, order and distances as the board's, without a call per cell.
board::Cell BoardMoveScout::nearestFree(qe::Vec2 p) const {
    const int guessRow = static_cast<int>((boardTop_ - p.y) / board::kRowHeight);
    const int guessCol = static_cast<int>((p.x - 30.f * static_cast<float>(guessRow % 2)) / board::kGuessColumnWidth);
    auto clampTo = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    const int firstRow = clampTo(guessRow - 1, board::kRows - 1);
    const int firstCol = clampTo(guessCol - 1, board::kCols - 1);
    board::Cell best{-1, -1};
    double bestDistance = 0.0;
    for (int r = firstRow; r <= firstRow + 3 && r < board::kRows; ++r) {
        const bool unshifted = unshifted_[r & 1];
        const float y = boardTop_ - board::kRowHeight * static_cast<float>(r) - 30.f;
        for (int c = firstCol; c <= firstCol + 3 && c < board::kCols; ++c) {
            if (c == board::kCols - 1 && r != 0 && !unshifted) continue;
            if (taken(r, c)) continue;
            const float x = (unshifted ? 0.f : 30.f) + static_cast<float>(2 * c + 1) * 30.f;
            const double dx = static_cast<double>(p.x) - x;
            const double dy = static_cast<double>(p.y) - y;
            const double d = dx * dx + dy * dy;
            if (best.row < 0 || d < bestDistance) {
                best = {r, c};
                bestDistance = d;
            }
        }
    }
    if (best.row >= 0) return best;
    return board_->nearestFreeCell(p, [this](int r, int c) { return taken(r, c); });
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
