/*
 * Picks a shot by trying 129 fixed directions on the scout and keeping the one a comparison
 * prefers. bestMove and idleMove share that search and differ in the comparison; bestMove also
 * repeats it for each colour a rainbow can land as. The directions are built once, on first use,
 * and handed out as a view of static storage, so the span stays valid after the call.
 */
#include "MoveChoice.h"

#include <cmath>

#include "board/BankLayerWalnut.h"
#include "board/BoardConstants.h"

namespace sim {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The sine of 64 degrees is about 0.899, the last whole degree under 0.9; 65 degrees gives about
// 0.906.
constexpr int kWidestDegree = 64;

struct Directions {
    qe::Vec2 at[2 * kWidestDegree + 1];
    Directions() {
        for (int deg = -kWidestDegree; deg <= kWidestDegree; ++deg) {
            const double a = deg * kPi / 180.0;
            // Angles are measured from straight up, so index 64 is (0, 1) and negative degrees
            // lean left.
            at[deg + kWidestDegree] = {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
        }
    }
};

template <typename Better>
Move searchMoves(BoardMoveScout& scout, BubbleType colour, Better better) {
    Move best;
    for (const qe::Vec2& d : aimDirections()) {
        const ScoutOutcome o = scout.evaluate(d, colour);
        // A tie keeps the earlier direction, the one further left.
        if (!best.valid || better(o, best.outcome)) best = {d, o, true};
    }
    return best;
}

}  // namespace

std::span<const qe::Vec2> aimDirections() {
    static const Directions directions;
    return directions.at;
}

bool betterMove(const ScoutOutcome& a, const ScoutOutcome& b) {
    if (a.freed != b.freed) return a.freed > b.freed;
    const int ra = a.burst + a.dropped;
    const int rb = b.burst + b.dropped;
    if (ra != rb) return ra > rb;
    if (a.group != b.group) return a.group > b.group;
    return a.pandaRows < b.pandaRows;
}

std::vector<BubbleType> landingColours(BubbleType shot) {
    if (shot != BUBBLE_RAINBOW) return {shot};
    return {BUBBLE_BLUE, BUBBLE_RED, BUBBLE_YELLOW, BUBBLE_GREEN, BUBBLE_PURPLE, BUBBLE_CYAN};
}

Move bestMove(BoardMoveScout& scout, BubbleType colour) {
    if (colour != BUBBLE_RAINBOW) return searchMoves(scout, colour, betterMove);
    Move best;
    for (BubbleType c : landingColours(colour)) {
        const Move m = searchMoves(scout, c, betterMove);
        if (!best.valid || betterMove(m.outcome, best.outcome)) best = m;
    }
    return best;
}

Move idleMove(BoardMoveScout& scout, BubbleType colour) {
    return searchMoves(scout, colour, [](const ScoutOutcome& a, const ScoutOutcome& b) {
        // One freed panda (1000) weighs more than 999 removed bubbles, and the smaller sum wins.
        const int ra = a.freed * 1000 + a.burst + a.dropped;
        const int rb = b.freed * 1000 + b.burst + b.dropped;
        if (ra != rb) return ra < rb;
        return a.group < b.group;
    });
}

// The order of the tests matters for readyBubble: it is checked for null before its position is
// read.
bool readyForShot(BankLayerWalnut* b) {
    return b->isTouchEnabled() && b->shot.canShoot && !b->shot.introRunning && !b->shot.readyMoving &&
           !b->shot.shotFlying && !b->turn.turnPending && b->getRemainingBubbleCount() >= 1 &&
           b->getNormalBubbleSubPandaCount() < b->attempt.targetPandaCount && b->shot.readyBubble &&
           b->shot.readyBubble->position() == board::kLauncher && !b->attempt.levelWon;
}

// Near the launcher, where no lantern or button of the panel stands in the way.
qe::Vec2 aimPoint(qe::Vec2 direction) { return board::kLauncher + direction * 200.f; }

qe::Vec2 swapPoint() { return {360, 220}; }

}  // namespace sim
