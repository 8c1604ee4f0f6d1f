#include "board/BoardMoveScout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "board/BankLayerWalnut.h"

// The board's aim-line march (predictLanding) on the copy: the same steps, the same contact
// rows and the same distance test, asked only of the cells that can be within reach.

// What the last scout of a board found, for the next scout of the same board.
struct BoardMoveScout::Memo {
    std::vector<std::uint32_t> key;
    LandingTable landings;
    // The outcomes also depend on what stands in the cells.
    int rowSpan = 0;
    std::vector<Cell> cells;
    OutcomeTable outcomes;
};

BoardMoveScout::Memo& BoardMoveScout::memo() {
    static Memo memo;
    return memo;
}

namespace {

void addFloat(std::vector<std::uint32_t>& key, float f) { key.push_back(std::bit_cast<std::uint32_t>(f)); }

// The aim line's points depend on its start, the wall and the direction alone, not on the
// board: each line is kept, as far as a march has needed it.
struct AimPath {
    std::vector<qe::Vec2> points;  // after each step
    qe::Vec2 p;                    // where the line stands, to go on from
    qe::Vec2 d;
    // The first point touching each cell, for a board top, as far as the marches have needed.
    std::vector<BoardMoveScout::TouchSet> touchSets;
};

constexpr std::size_t kMaxTouchSets = 8;

struct AimKey {
    std::uint32_t bits[5];
    bool operator==(const AimKey&) const = default;
};

struct AimKeyHash {
    std::size_t operator()(const AimKey& k) const {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (std::uint32_t b : k.bits) h = (h ^ b) * 0x100000001b3ull;
        return static_cast<std::size_t>(h);
    }
};

constexpr std::size_t kMaxAimPaths = 4096;

AimPath& aimPath(qe::Vec2 start, float width, qe::Vec2 direction) {
    static std::unordered_map<AimKey, AimPath, AimKeyHash> paths;
    const AimKey key{{std::bit_cast<std::uint32_t>(start.x), std::bit_cast<std::uint32_t>(start.y),
                      std::bit_cast<std::uint32_t>(width), std::bit_cast<std::uint32_t>(direction.x),
                      std::bit_cast<std::uint32_t>(direction.y)}};
    auto it = paths.find(key);
    if (it != paths.end()) return it->second;
    if (paths.size() >= kMaxAimPaths) paths.clear();
    return paths.emplace(key, AimPath{{}, start, direction, {}}).first->second;
}

// Goes on with the line to its k-th point: the board's step, bouncing off the walls.
void growTo(AimPath& path, std::size_t k, float width) {
    while (path.points.size() <= k) {
        if (path.p.x < board::kWallMargin || path.p.x > width - board::kWallMargin) path.d.x = -path.d.x;
        path.p += path.d * board::kShotStep;
        path.points.push_back(path.p);
    }
}

inline qe::Vec2 pointAt(AimPath& path, std::size_t k, float width) {
    if (k >= path.points.size()) growTo(path, k, width);
    return path.points[k];
}

}  // namespace

void BoardMoveScout::takeLandings() {
    std::vector<std::uint32_t>& key = aimKey_;
    for (float f : {start_.x, start_.y, width_, top_, rowZero_}) addFloat(key, f);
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
    Memo& last = memo();
    if (last.key == key) {
        std::swap(landings_, last.landings);
        if (last.rowSpan == rowSpan_ && last.cells == cells_) std::swap(kept_, last.outcomes);
        last.key.clear();
        last.cells.clear();
    }
    handsOnLandings_ = true;
}

BoardMoveScout::~BoardMoveScout() {
    if (!handsOnLandings_) return;
    Memo& last = memo();
    last.key = std::move(aimKey_);
    last.landings = std::move(landings_);
    last.rowSpan = rowSpan_;
    last.cells = std::move(cells_);
    last.outcomes = std::move(kept_);
}

// The columns of `mask` in row r (centres at height y) that a bubble at p touches: the board's
// distance test, asked only of the columns that can be in reach.
unsigned BoardMoveScout::touchedInRow(qe::Vec2 p, int r, float y, unsigned mask) const {
    const double dy = static_cast<double>(p.y) - y;
    if (dy >= reach_ || dy <= -reach_) return 0;
    const float* xs = columnX_[r & 1];
    // Centres are a column width apart: only a few columns around the point can be in reach
    // (a column more on each side for safety).
    const int near = static_cast<int>(std::floor((p.x - xs[0] - reach_) / board::kColumnWidth));
    const int from = near - 1 < 0 ? 0 : near - 1;
    const int to = near + 3 > board::kCols - 1 ? board::kCols - 1 : near + 3;
    if (from > to) return 0;
    mask &= ((1u << (to + 1)) - 1u) & ~((1u << from) - 1u);
    unsigned touched = 0;
    for (; mask != 0; mask &= mask - 1) {
        const float x = xs[std::countr_zero(mask)];
        const double dx = static_cast<double>(p.x) - x;
        if (dx >= reach_ || dx <= -reach_) continue;
        if (BankLayerWalnut::isContinenteWithBubble(p, board::kBubbleRadius, {x, y}, board::kBubbleRadius))
            touched |= mask & (~mask + 1u);  // the lowest column left
    }
    return touched;
}

bool BoardMoveScout::fold(TouchSet& set, std::uint16_t k, qe::Vec2 p) const {
    // The contact test's rows, as if every cell held a bubble.
    const int guess = static_cast<int>((top_ - p.y) / board::kRowHeight);
    const int first = guess - 2 < 0 ? 0 : guess - 2;
    const int last = guess + 2 < board::kRows - 1 ? guess + 2 : board::kRows - 1;
    bool stops = false;
    for (int r = first; r <= last; ++r) {
        const unsigned touched = touchedInRow(p, r, BankLayerWalnut::rowCentreY(top_, r), (1u << board::kCols) - 1u);
        if (touched == 0) continue;
        // The row is one of the latest touched, unless the points are folded in from below.
        auto row = std::find_if(set.rows.rbegin(), set.rows.rend(), [r](const FirstTouch& e) { return e.row == r; });
        FirstTouch* e = nullptr;
        if (row == set.rows.rend()) {
            e = &set.rows.emplace_back(FirstTouch{static_cast<std::uint16_t>(r), k, 0, {}});
        } else {
            e = &*row;
            e->first = std::min(e->first, k);
        }
        for (unsigned m = touched; m != 0; m &= m - 1) {
            const unsigned bit = m & (~m + 1u);
            std::uint16_t& at = e->at[std::countr_zero(m)];
            if ((e->mask & bit) == 0 || at > k) at = k;
        }
        e->mask = static_cast<std::uint16_t>(e->mask | touched);
        stops = stops || (r <= contactLast_ && (stops_[static_cast<std::size_t>(r)] & touched) != 0);
    }
    if (p.y >= rowZero_) set.topAt = std::min(set.topAt, k);
    return stops;
}

std::uint16_t BoardMoveScout::firstStop(const TouchSet& set) const {
    std::uint16_t best = kNoPoint;
    for (const FirstTouch& e : set.rows) {
        if (e.first >= best) break;  // the rows lie in the order they are first touched
        if (e.row > contactLast_) continue;
        for (unsigned m = stops_[e.row] & e.mask; m != 0; m &= m - 1) best = std::min(best, e.at[std::countr_zero(m)]);
    }
    return best;
}

board::Cell BoardMoveScout::landing(qe::Vec2 direction) const {
    AimPath& path = aimPath(start_, width_, direction);
    const std::size_t limit = board::kMarchLimit;
    // A rising line: the points out of reach below the lowest stopping row and below the top
    // cannot end the march.
    const bool rising = direction.y > 0.f;
    auto outOfReach = [this, &path](std::size_t i) {
        const qe::Vec2 q = pointAt(path, i, width_);
        return static_cast<double>(q.y) - lowestStop_ <= -reach_ && !(q.y >= rowZero_);
    };
    // The first point that can end it, found by halving below `below`.
    auto firstInReach = [&](std::size_t below) {
        std::size_t hi = 1;
        while (hi < below && outOfReach(hi)) hi = std::min(hi * 2, below);
        std::size_t lo = 0;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (outOfReach(mid)) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    };
    if (derived_) {
        // A copy's rows stand where the board's do not: tested afresh.
        std::size_t k = rising ? firstInReach(limit - 1) : 0;
        qe::Vec2 p = pointAt(path, k, width_);
        for (; k < limit; ++k) {
            p = pointAt(path, k, width_);
            if (contact(p)) break;
        }
        // The copy's rows stand shift_ higher than the board's.
        p.y -= shift_;
        return firstFree(board_->snapOrder(p), p);
    }
    // The board's rows follow from its top and row parity: what the points touch is kept for
    // them, and the march asks only which touched cells stop it.
    const std::uint32_t top = std::bit_cast<std::uint32_t>(top_);
    // The latest board top comes first: a scout asks it of every direction.
    auto& sets = path.touchSets;
    auto found = std::find_if(sets.begin(), sets.end(),
                              [&](const TouchSet& t) { return t.top == top && t.unshiftedEven == unshifted_[0]; });
    if (found == sets.end()) {
        if (sets.size() >= kMaxTouchSets) sets.pop_back();
        sets.insert(sets.begin(), TouchSet{top, unshifted_[0], 0, 0, kNoPoint, {}, {}});
    } else if (found != sets.begin()) {
        std::rotate(sets.begin(), found, found + 1);
    }
    TouchSet& set = sets.front();
    // The points before the first in reach touch no cell that stops this board's line and are
    // not at the top, so folding in more of them changes nothing here; the ones missing
    // between it and the folded points are folded in.
    if (set.to == set.from) {
        set.from = set.to = static_cast<std::uint16_t>(rising ? firstInReach(limit - 1) : 0);
    } else if (set.from > 0 && !(rising && outOfReach(set.from - 1u))) {
        const std::size_t lo = rising ? firstInReach(set.from - 1u) : 0;
        for (std::size_t k = lo; k < set.from; ++k) fold(set, static_cast<std::uint16_t>(k), pointAt(path, k, width_));
        set.from = static_cast<std::uint16_t>(lo);
        std::sort(set.rows.begin(), set.rows.end(), [](const FirstTouch& a, const FirstTouch& b) { return a.first < b.first; });
    }
    std::uint16_t at = std::min(firstStop(set), set.topAt);
    while (at == kNoPoint && set.to < limit) {
        const std::uint16_t k = set.to++;
        if (fold(set, k, pointAt(path, k, width_)) || set.topAt == k) at = k;
    }
    if (at == kNoPoint) at = static_cast<std::uint16_t>(limit - 1);
    const qe::Vec2 p = pointAt(path, at, width_);
    auto snap = std::find_if(set.snaps.begin(), set.snaps.end(), [at](const auto& s) { return s.first == at; });
    if (snap == set.snaps.end()) snap = set.snaps.insert(set.snaps.end(), {at, board_->snapOrder(p)});
    return firstFree(snap->second, p);
}

bool BoardMoveScout::taken(int row, int col) const {
    if (row <= lastRow_) return cells_[static_cast<std::size_t>(index(row, col))].occupied;
    if (derived_) return false;
    const BlackboardBlack* b = board_->grid.cells[row][col].get();
    return b != nullptr && b->getSubType() != BUBBLE_SUB_GHOST;
}

board::Cell BoardMoveScout::firstFree(const board::SnapOrder& order, qe::Vec2 p) const {
    for (std::uint8_t i = 0; i < order.count; ++i) {
        const int r = order.firstRow + order.cells[i] / 4;
        const int c = order.firstCol + order.cells[i] % 4;
        if (!taken(r, c)) return {r, c};
    }
    // Every nearby cell is taken: the board's search of the whole grid.
    return board_->nearestFreeAnywhere(p, [this](int r, int c) { return taken(r, c); });
}

bool BoardMoveScout::contact(qe::Vec2 p) const {
    // Out of reach below the lowest row that stops the line, only the top ends the march.
    if (static_cast<double>(p.y) - lowestStop_ <= -reach_) return p.y >= rowZero_;
    // The board's first guess of the row (getRowAndColChamarPacote).
    const int guess = static_cast<int>((top_ - p.y) / board::kRowHeight);
    const int first = guess - 2 < 0 ? 0 : guess - 2;
    const int last = guess + 2 < contactLast_ ? guess + 2 : contactLast_;
    for (int r = first; r <= last; ++r) {
        const unsigned mask = stops_[static_cast<std::size_t>(r)];
        if (mask != 0 && touchedInRow(p, r, rowY_[static_cast<std::size_t>(r)], mask) != 0) return true;
    }
    return p.y >= rowZero_;
}
