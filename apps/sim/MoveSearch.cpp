#include "MoveSearch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace sim {
namespace {

// First-ply landings of each launcher colour played out on the copy.
constexpr std::size_t kBeam = 6;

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
            out[i].direction = std::getenv("FIRSTDIR") ? w[0] : w[w.size() / 2];
        }
    }
    // The best few by the greedy order.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
              [](const Landing& a, const Landing& b) { return betterMove(a.outcome, b.outcome); });
    if (out.size() - from > kBeam) out.resize(from + kBeam);
}

// A shot's worth: pandas freed above all, then bubbles removed, then the group it builds and
// how near a trapped panda it lands.
double envOr(const char* n, double d) { const char* v = std::getenv(n); return v ? std::atof(v) : d; }
double worth(const ScoutOutcome& o) {
    static const double wr = envOr("W_ROWS", 0.5), wg = envOr("W_GROUP", 1.0), wrem = envOr("W_REM", 10.0);
    return 1000.0 * o.freed + wrem * (o.burst + o.dropped) + wg * o.group - wr * o.pandaRows;
}

double bestNext(BoardMoveScout& scout, BubbleType colour, int pandasLeft) {
    double best = -1e18;
    for (BubbleType c : landingColours(colour))
        for (const qe::Vec2& d : aimDirections()) {
            const ScoutOutcome o = scout.evaluate(d, c);
            best = std::max(best, worth(o) + (o.freed >= pandasLeft ? 5e5 : 0.0));
        }
    return best;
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
        if (l.outcome.freed >= pandasLeft) {
            score += 1e6;
        } else if (launcher.shotsLeft >= 2 && !std::getenv("ONEPLY")) {
            // The bubble that comes to the launcher next: the waiting one, or the ready one
            // after a swap.
            const BubbleType next = l.swap ? ready : waiting;
            if (next != BUBBLE_NONE) {
                BoardMoveScout then = scout.after(l.outcome.landing, l.colour);
                static const double wn = envOr("W_NEXT", 0.9);
                score += wn * bestNext(then, next, pandasLeft - l.outcome.freed);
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
