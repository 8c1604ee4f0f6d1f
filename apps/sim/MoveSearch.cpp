#include "MoveSearch.h"

#include <algorithm>
#include <vector>

namespace sim {
namespace {

// First-ply landings of each launcher colour played out on the copy.
constexpr std::size_t kBeam = 6;
// What the next shot's worth counts for against this one's: the copy is not the board (its
// specials do not act), so the nearer shot weighs more.
constexpr double kNext = 0.5;
// Below any shot that keeps the attempt going.
constexpr double kLosing = 1e9;

struct Landing {
    qe::Vec2 direction;
    BubbleType colour = BUBBLE_NONE;  // as it lands: a rainbow bubble takes a group's colour
    ScoutOutcome outcome;
    bool swap = false;
};

// Each cell a shot of the colour can land in, once, with the middle one of the directions
// that reach it: a touch a hair off the planned line still lands there.
void landingsOf(BoardMoveScout& scout, BubbleType shot, bool swap, std::vector<Landing>& out) {
    const std::size_t from = out.size();
    for (BubbleType colour : landingColours(shot)) {
        const std::size_t first = out.size();
        std::vector<std::vector<qe::Vec2>> ways;
        for (const qe::Vec2& d : aimDirections()) {
            const ScoutOutcome o = scout.evaluate(d, colour);
            auto same = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [&](const Landing& l) {
                return l.outcome.landing.row == o.landing.row && l.outcome.landing.col == o.landing.col;
            });
            if (same == out.end()) {
                out.push_back({d, colour, o, swap});
                ways.push_back({d});
            } else {
                ways[static_cast<std::size_t>(same - out.begin()) - first].push_back(d);
            }
        }
        for (std::size_t i = first; i < out.size(); ++i) {
            const auto& w = ways[i - first];
            out[i].direction = w[w.size() / 2];
        }
    }
    // The best few by the greedy order, the shots that end the attempt last.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), [&scout](const Landing& a, const Landing& b) {
        const bool da = scout.setsOffDeath(a.outcome.landing);
        const bool db = scout.setsOffDeath(b.outcome.landing);
        if (da != db) return db;
        return betterMove(a.outcome, b.outcome);
    });
    if (out.size() - from > kBeam) out.resize(from + kBeam);
}

// A shot's worth: pandas freed above all, then bubbles removed, then the group it builds and
// how near a trapped panda it lands.
double worth(const ScoutOutcome& o) {
    return 1000.0 * o.freed + 10.0 * (o.burst + o.dropped) + o.group - 0.01 * o.pandaRows;
}

double bestNext(BoardMoveScout& scout, BubbleType colour, int pandasLeft) {
    double best = -1e18;
    for (BubbleType c : landingColours(colour))
        for (const qe::Vec2& d : aimDirections()) {
            const ScoutOutcome o = scout.evaluate(d, c);
            if (scout.setsOffDeath(o.landing)) continue;
            best = std::max(best, worth(o) + (o.freed >= pandasLeft ? 5e5 : 0.0));
        }
    return best < -1e17 ? 0.0 : best;
}

}  // namespace

Plan plannedMove(BoardMoveScout& scout, const Launcher& launcher) {
    const BubbleType ready = launcher.ready;
    const BubbleType waiting = launcher.waiting;
    const int pandasLeft = launcher.pandasLeft;
    std::vector<Landing> landings;
    landingsOf(scout, ready, false, landings);
    if (launcher.canSwap && waiting != BUBBLE_NONE) landingsOf(scout, waiting, true, landings);
    Plan plan;
    double bestScore = 0.0;
    for (const Landing& l : landings) {
        double score = worth(l.outcome);
        if (scout.setsOffDeath(l.outcome.landing)) {
            score -= kLosing;
        } else if (l.outcome.freed >= pandasLeft) {
            score += 1e6;
        } else if (launcher.shotsLeft >= 2) {
            // The bubble that comes to the launcher next: the waiting one, or the ready one
            // after a swap.
            const BubbleType next = l.swap ? ready : waiting;
            if (next != BUBBLE_NONE) {
                BoardMoveScout then = scout.after(l.outcome.landing, l.colour);
                score += kNext * bestNext(then, next, pandasLeft - l.outcome.freed);
            }
        }
        if (!plan.valid || score > bestScore) {
            plan = {l.direction, l.swap, true};
            bestScore = score;
        }
    }
    return plan;
}

}  // namespace sim
