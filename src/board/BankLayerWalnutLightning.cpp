/*
 * Runs the lightning from the choice of targets to the end-of-turn delay. showLightningCenoura
 * runs reachCell on the targets first, then starts the show and calls downBubble. The nine flashes
 * follow a fixed timetable at fixed points, whichever bubbles were picked. Input is switched off
 * at the start and comes back from a callback inside the show.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/BoardRandom.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"

// The lightning: up to eight bubbles in the lowest rows are struck and fall, outside a shot.

namespace {

struct Strike {
    double start;  // seconds
    qe::Vec2 point;
    float scale;
};

constexpr Strike kLightningStrikePoints[9] = {
    {0.0, {186.31f, 517.34f}, 1.8f},       {20.0 / 60, {630.78f, 323.37f}, 1.8f}, {27.0 / 60, {272.83f, 359.92f}, 1.8f},
    {44.0 / 60, {515.58f, 505.09f}, 1.8f}, {52.0 / 60, {135.46f, 433.02f}, 1.8f}, {68.0 / 60, {748.39f, 378.70f}, 1.8f},
    {72.0 / 60, {450.23f, 326.63f}, 1.8f}, {92.0 / 60, {533.38f, 525.00f}, 1.8f}, {95.0 / 60, {337.24f, 382.01f}, 2.0f},
};

}  // namespace

bool BankLayerWalnut::lightningCandidate(int row, int col) const {
    const BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr || !TelefoneCanBubbleBlast(row, col)) return false;
    const BubbleType t = b->getType();
    const BubbleType s = b->getSubType();
    return !bubble_kind::isRandomType(t) && !bubble_kind::isChainEnd(s) && s != BUBBLE_SUB_MASK && t != BUBBLE_DEATH &&
           t != BUBBLE_STONE && t != BUBBLE_DARK && s != BUBBLE_SUB_BADBOON && !bubble_kind::isGiftBag(t) &&
           s != BUBBLE_SUB_GHOST;
}

std::vector<board::Cell> BankLayerWalnut::lightningTargets() {
    std::vector<board::Cell> candidates;
    const int lowest = getMaxRow();
    if (lowest < 0) return candidates;
    // With the lowest row at 20 the search begins at row 8.
    for (int r = std::max(0, lowest - 12); r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (lightningCandidate(r, c)) candidates.push_back({r, c});
    const int n = static_cast<int>(candidates.size());
    const int picks = std::min(n, 8);
    // A partial shuffle: with 20 candidates, step 0 swaps in one of 0 to 19 and step 7 one of 7 to
    // 19, so the first eight are distinct. With fewer than eight, all are kept.
    for (int i = 0; i < picks; ++i) std::swap(candidates[i], candidates[i + board_random::below(n - i)]);
    candidates.resize(static_cast<size_t>(picks));
    return candidates;
}

void BankLayerWalnut::showLightningCenoura() {
    setDisable();
    // Has to come before the strikes, since turn fields such as specialsDelay and giftBagInReach
    // are read again below.
    resetTurnState();
    beginReport("lightning");
    markAnchoredBubbles();
    float reactionEnd = 0.f;
    for (const board::Cell& cell : lightningTargets()) {
        BlackboardBlack* b = bubbleAt(cell.row, cell.col);
        // An earlier target's reach may already have emptied this cell.
        if (b == nullptr) continue;
        b->setLocalZ(100);
        board::ReachRule rule;
        rule.pandaPops = true;
        rule.chainHandler = true;
        rule.chainAtCell = true;
        rule.release = true;
        rule.specials = &turn.specialsDelay;
        rule.specialMark = 0.f;
        rule.reactionEnd = &reactionEnd;
        rule.lanternFlag = &turn.chainedLanternFired;
        reachCell(cell.row, cell.col, rule);
    }
    showLightningLago();
    downBubble();
    // The turn lasts at least 1 second, even with no targets. A gift bag with specialsDelay at 0.5
    // raises that to 2.8, and a later reactionEnd wins over both.
    float end = 1.f;
    if (turn.giftBagInReach) end = std::max(end, turn.specialsDelay + 2.3f);
    g_blastEndDelay = std::max(end, reactionEnd);
    if (!turn.chainedLanternFired) checkDireitaState(g_blastEndDelay);
}

// Built on first use and kept in pools, hidden on frame 0. A failed load returns null and is tried
// again on the next call.
BoardLayout* BankLayerWalnut::getPanelaEf() {
    if (!pools.lightningLayout) {
        pools.lightningLayout = BoardLayout::create("hnb_coff_operator.csb");
        if (!pools.lightningLayout) return nullptr;
        pools.lightningLayout->setPosition(0, is_18Aro() ? 310.f : 150.f);
        pools.lightningLayout->setScale(1.f);
        pools.lightningLayout->setVisible(false);
        addChild(pools.lightningLayout.get(), 1000);
        pools.lightningLayout->gotoFrameAndPause(0);
    }
    return pools.lightningLayout.get();
}

void BankLayerWalnut::showLightningLago() {
    playComparativoEffect("pc_cen_policial");
    if (BoardLayout* layout = getPanelaEf()) {
        layout->setVisible(true);
        layout->play(0, 120, false);
    }
    setDisable();
    for (int i = 0; i < 9; ++i) {
        const Strike& s = kLightningStrikePoints[i];
        // An empty sprite acts as the timer for one strike and then removes itself, so the flashes
        // play even without the layout.
        auto* carrier = qe::Sprite::create();
        addChild(carrier, i == 8 ? 1001 : 0);
        std::vector<qe::FiniteAction*> steps{
            qe::act::hide(), qe::act::delay(s.start),
            qe::act::call([this, s] { showLightningEnfermeira(s.point, s.scale, 1.3f); })};
        // Input returns at 2.0 seconds, after the last strike has begun at 95/60 = 1.58.
        if (i == 0) steps.insert(steps.end(), {qe::act::delay(2.0), qe::act::call([this] { setEnable(); })});
        steps.push_back(qe::act::removeSelf());
        carrier->runAction(qe::act::sequence(steps));
    }
}

// Both particles sit at layer 1011, above the layout at 1000, and 150 higher than the listed
// point.
void BankLayerWalnut::showLightningEnfermeira(qe::Vec2 point, float scaleA, float scaleB) {
    const qe::Vec2 at{point.x, point.y + 150.f};
    addParticle("motion/pt_ave_firecrackers.plist", at, 1011, scaleA);
    addParticle("motion/pt_def_ghost.plist", at, 1011, scaleB);
}
