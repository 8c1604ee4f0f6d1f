#include "board/BoardMoveScout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "board/BankLayerWalnut.h"

// The board's aim-line march (predictLanding) on the copy: the same steps, the same contact
// rows and the same distance test, asked only of the cells that can be within reach.

namespace {

struct LandingMemo {
    std::vector<std::uint32_t> key;
    BoardMoveScout::LandingTable landings;
};
LandingMemo& landingMemo() {
    static LandingMemo memo;
    return memo;
}

void addFloat(std::vector<std::uint32_t>& key, float f) { key.push_back(std::bit_cast<std::uint32_t>(f)); }

// The aim line's points depend on its start, the wall and the direction alone, not on the
// board: each line is kept, as far as a march has needed it.
struct AimPath {
    std::vector<qe::Vec2> points;  // after each step
    qe::Vec2 p;                    // where the line stands, to go on from
    qe::Vec2 d;
    // What each point touches for a board top, found when a march first needs it.
    std::vector<BoardMoveScout::TouchSet> touchSets;
};

constexpr std::size_t kMaxTouchSets = 8;
constexpr std::uint8_t kUnknown = 0xFF;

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
    LandingMemo& memo = landingMemo();
    if (memo.key == key) {
        std::swap(landings_, memo.landings);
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

BoardMoveScout::PointTouches BoardMoveScout::touchesAt(qe::Vec2 p) const {
    // The contact test's rows as if every cell held a bubble.
    PointTouches out;
    out.count = 0;
    const int guess = static_cast<int>((top_ - p.y) / board::kRowHeight);
    const int first = guess - 2 < 0 ? 0 : guess - 2;
    const int last = guess + 2 < board::kRows - 1 ? guess + 2 : board::kRows - 1;
    for (int r = first; r <= last; ++r) {
        const float y = top_ - board::kRowHeight * static_cast<float>(r) - 30.f;
        if (const unsigned touched = touchedInRow(p, r, y, (1u << board::kCols) - 1u))
            out.rows[out.count++] = {static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(touched)};
    }
    return out;
}

board::Cell BoardMoveScout::landing(qe::Vec2 direction) const {
    AimPath& path = aimPath(start_, width_, direction);
    const std::size_t limit = board::kMarchLimit;
    std::size_t k = 0;
    if (direction.y > 0.f) {
        // A rising line: the points out of reach below the lowest stopping row and below the
        // top cannot end the march; the first one that can is found by halving.
        auto outOfReach = [this, &path](std::size_t i) {
            const qe::Vec2 q = pointAt(path, i, width_);
            return static_cast<double>(q.y) - lowestStop_ <= -reach_ && !(q.y >= rowZero_);
        };
        std::size_t hi = 1;
        while (hi < limit - 1 && outOfReach(hi)) hi = std::min(hi * 2, limit - 1);
        std::size_t lo = 0;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (outOfReach(mid)) lo = mid + 1;
            else hi = mid;
        }
        k = lo;
    }
    qe::Vec2 p = pointAt(path, k, width_);
    if (derived_) {
        // A copy's rows stand where the board's do not: tested afresh.
        for (; k < limit; ++k) {
            p = pointAt(path, k, width_);
            if (contact(p)) break;
        }
    } else {
        // The board's rows follow from its top and row parity: what each point touches is
        // kept for them, and the march asks only which touched cells stop it.
        const std::uint32_t top = std::bit_cast<std::uint32_t>(top_);
        // The latest board top comes first: a scout asks it of every direction.
        auto& sets = path.touchSets;
        auto found = std::find_if(sets.begin(), sets.end(),
                                  [&](const TouchSet& t) { return t.top == top && t.unshiftedEven == unshifted_[0]; });
        if (found == sets.end()) {
            if (sets.size() >= kMaxTouchSets) sets.pop_back();
            sets.insert(sets.begin(), TouchSet{top, unshifted_[0], {}, {}});
            sets.front().points.reserve(path.points.size());
        } else if (found != sets.begin()) {
            std::rotate(sets.begin(), found, found + 1);
        }
        const auto set = sets.begin();
        for (; k < limit; ++k) {
            p = pointAt(path, k, width_);
            if (set->points.size() <= k) set->points.resize(k + 1, PointTouches{kUnknown, {}});
            PointTouches& t = set->points[k];
            if (t.count == kUnknown) t = touchesAt(p);
            bool stopped = false;
            for (std::uint8_t i = 0; i < t.count && !stopped; ++i)
                stopped = t.rows[i].row <= contactLast_ && (stops_[t.rows[i].row] & t.rows[i].mask) != 0;
            if (stopped || p.y >= rowZero_) break;
        }
        const std::size_t at = k < limit ? k : limit - 1;
        if (set->snaps.size() <= at) set->snaps.resize(at + 1, board::SnapOrder{kUnknown, 0, 0, {}});
        board::SnapOrder& order = set->snaps[at];
        if (order.count == kUnknown) order = board_->snapOrder(p);
        return firstFree(order, p);
    }
    // The copy's rows stand shift_ higher than the board's.
    p.y -= shift_;
    return firstFree(board_->snapOrder(p), p);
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
        const unsigned mask = stops_[static_cast<std::size_t>(r)];
        if (mask != 0 && touchedInRow(p, r, rowY_[static_cast<std::size_t>(r)], mask) != 0) return true;
    }
    return p.y >= rowZero_;
}
