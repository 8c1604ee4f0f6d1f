#include "board/BankLayerWalnut.h"
#include "board/ShotReport.h"

#include <utility>

// The per-turn report: what the shot was, counted while its turn runs and handed to the
// observer when the turn is decided.

namespace {

ShotObserver& observer() {
    static ShotObserver o;
    return o;
}

const char* colourName(BubbleType t) {
    switch (t) {
        case BUBBLE_BLUE: return "blue";
        case BUBBLE_RED: return "red";
        case BUBBLE_YELLOW: return "yellow";
        case BUBBLE_GREEN: return "green";
        case BUBBLE_PURPLE: return "purple";
        case BUBBLE_CYAN: return "cyan";
        case BUBBLE_RAINBOW: return "rainbow";
        default: return "other";
    }
}

}  // namespace

void setShotObserver(ShotObserver o) { observer() = std::move(o); }

std::string BankLayerWalnut::shotKindName() const {
    if (tools.fireballArmed) return "fireball";
    if (tools.deleteFiveArmed) return "delete-five";
    if (tools.sparklingArmed) return "sparkling";
    static const char* const kLanterns[4] = {"red", "green", "yellow", "blue"};
    if (tools.readyLanternCount == 1)
        for (int i = 0; i < 4; ++i)
            if (tools.readyLanterns[i]) return std::string(kLanterns[i]) + "-lantern";
    if (tools.readyLanternCount >= 2) {
        std::string name = "merge";
        for (int i = 0; i < 4; ++i)
            if (tools.readyLanterns[i]) name += std::string("-") + kLanterns[i];
        return name;
    }
    return colourName(shot.readyBubble ? shot.readyBubble->getType() : BUBBLE_NONE);
}

void BankLayerWalnut::beginReport(const std::string& kind) {
    report.turns += 1;
    report.kind = kind;
    report.removed = 0;
    report.dropped = 0;
    report.pandasAtStart = attempt.normalBubbleSubPandaCount;
}

void BankLayerWalnut::sendReport() {
    if (!observer() || report.turns == 0) return;
    ShotReport r;
    r.number = report.turns;
    r.kind = report.kind;
    r.popped = report.removed;
    r.dropped = report.dropped;
    r.pandas = attempt.normalBubbleSubPandaCount - report.pandasAtStart;
    // The turn's own points are still on their way to the score in the labels that show them:
    // they count as in.
    r.score = report.score;
    for (int owed : pools.scorePending) r.score += owed;
    r.shotsUsed = report.shotsSpent;
    r.shotsTotal = report.shotsSpent + attempt.remainingBubbleCount;
    observer()(r);
}
