/*
 * Plays the lantern effects and works out when the turn may go on. Vine and water walk their cells
 * with a reach rule that carries the delays, while the sun acts on the cells around a centre; the
 * yellow shot fires up to three sun rings and settles the turn once for them. The effects share
 * g_blastEndDelay, the time at which the state check is due. That check is left out when another
 * lantern was set off, since that one ends the turn, or while a tool sequence runs.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>

#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

// The single-lantern effects: the vine column, the water row and the sun ring, which serve both
// the lantern shots and the lanterns that stand on the board, and the yellow shot.

namespace {
constexpr const char* kBlastSheet = "board/blast_effects.plist";
constexpr float kVineRise = 183.5f;
}  // namespace

void BankLayerWalnut::addVine(qe::Vec2 at, float delay) {
    auto* vine = qe::Sprite::createWithFrameName("bubble_empty.png");
    vine->setAnchor({0.5f, 0.5f});
    vine->setVisible(false);
    vine->setPosition(at);
    addChild(vine, 10);
    greenEnqueteAction(vine, delay);
}

void BankLayerWalnut::FilmeGreenLantern(int row, int col, bool flag) {
    if (!board::inGrid(row, col)) return;
    leaveShotCell(row, col, true);
    playComparativoEffect("pc_emp_hoje");
    const qe::Vec2 origin = getPointByResponderAndAcertar(row, col);
    addVine({origin.x, origin.y + kVineRise}, turn.greenBaseDelay);
    float reactionEnd = 0.f;
    bool lantern = false;
    // The vine climbs the shot's column for at most seven cells, stopping at row 0: from row 3 it
    // reaches rows 3 to 0.
    for (int r = row; r >= std::max(0, row - 6); --r) {
        // The delay grows with distance, so cells go off as the vine passes. A cell 200 units away
        // waits 0.68 seconds on top of the base delay.
        const float t = turn.greenBaseDelay + 0.0034f * origin.distance(getPointByResponderAndAcertar(r, col)) +
                        (settings.newBubbleBlast ? 0.3f : 0.f);
        board::ReachRule rule = board::ReachRule::at(t);
        rule.walkChainsFrom(row, flag);
        rule.specials = &turn.specialsDelay;
        rule.specialMark = t;
        // The rule only points at these locals: reachCell reports through them when a reaction
        // ends and whether a lantern was hit, and both are read after the loop.
        rule.reactionEnd = &reactionEnd;
        rule.lanternFlag = &lantern;
        reachCell(r, col, rule);
    }
    g_blastEndDelay = std::max(holdForGiftBag(1.2f, 2.3f), reactionEnd);
    if (!lantern && !turn.lastVineColumn && !turn.toolSequenceRunning) checkDireitaState(g_blastEndDelay);
}

void BankLayerWalnut::ColherBlueLantern(int row, int col, bool flag) {
    if (!board::inGrid(row, col)) return;
    playComparativoEffect("pc_din_bolso");
    leaveShotCell(row, col, false);
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    float reactionEnd = 0.f;
    float latest = 0.f;
    bool lantern = false;
    auto visit = [&](int c) {
        // The water moves one column per 0.1 seconds. Three columns away, leaves react at 0.3,
        // specials at 0.5, and rocks and pops at 0.9 seconds.
        const float t = 0.1f * static_cast<float>(std::abs(c - col));
        bubbleAniMelhorar(row, c, t, "InHandWaterEffect_Atlas", 8, 0.1f);
        board::ReachRule rule;
        rule.panda = rule.lantern = rule.leaf = t;
        rule.special = t + 0.2f;
        rule.rock = rule.pop = t + 0.6f;
        rule.cloudIsSpecial = true;
        rule.hideSideBubbles = true;
        rule.specials = &turn.specialsDelay;
        rule.specialMark = t;
        rule.reactionEnd = &reactionEnd;
        rule.lanternFlag = &lantern;
        // Cells with nothing to touch do not count, so an empty end of the row adds no wait.
        if (reachCell(row, c, rule).touched) latest = std::max(latest, t);
    };
    // The flag marks an unshifted row, which has one column more than a shifted one.
    const int last = flag ? board::kCols - 1 : board::kCols - 2;
    for (int c = col; c <= last; ++c) visit(c);
    for (int c = col; c >= 0; --c) visit(c);
    g_blastEndDelay = std::max(holdForGiftBag(latest + 0.8f, 2.5f), reactionEnd);
    if (!lantern && !turn.toolSequenceRunning) checkDireitaState(g_blastEndDelay);
}

// The flag tells whether the centre's row is unshifted, which picks the neighbours. Without
// touchBubbles the ring is only shown; without endTurn the caller must settle the delay and the
// state check itself.
void BankLayerWalnut::bubbleSoltaLantern(int row, int col, bool flag, BlackboardBlack*, bool touchBubbles, bool endTurn) {
    if (!board::inGrid(row, col)) return;
    playComparativoEffect("pc_fam_trabalhodecasa", 1);
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    const float d = settings.newBubbleBlast ? 0.5f : 0.55f;
    if (bubbleAt(row, col) != nullptr) {
        bubbleAniMelhorar(row, col, 0.2f, "SuperBubble_Sun", 8, 0.08f);
        leaveShotCell(row, col, false);
    }
    // A lantern this ring sets off ends the turn itself.
    const bool chainedBefore = turn.sunChainFired;
    // Cleared so that what is read after the ring is this ring's own chain; the earlier value is
    // merged back in below, so a caller firing several rings still sees a chain from an earlier
    // one.
    turn.sunChainFired = false;
    board::Cell leaf;
    board::Cell around[6];
    neighbours(row, col, flag, around);
    for (const board::Cell& n : around) {
        if (n.row < 0 || n.row >= board::kRows) continue;
        bubbleAniMelhorar(n.row, n.col, 0.3f, "SuperBubble_Sun", 8, 0.08f);
        // The next line uses the bubble without a null test, so it relies on reachable having
        // turned down empty cells.
        if (!touchBubbles || !reachable(n.row, n.col)) continue;
        if (bubbleAt(n.row, n.col)->getType() == BUBBLE_LEAF_HIDDEN) leaf = n;
        TopoBubbleYellowAni(n.row, n.col, d, false);
    }
    if (board::inGrid(leaf) && presence.leaves) {
        findAparecerLeafBubble(leaf.row, leaf.col, leaf.row, leaf.col, true, 0.3f, 0.7f);
        // Looked up afresh, because the leaf search just before may have emptied the cell.
        if (BlackboardBlack* plant = bubbleAt(leaf.row, leaf.col)) {
            bubbleAction(plant, 0.2f, false, false);
            removeBubble(leaf.row, leaf.col);
        }
    }
    const bool chained = turn.sunChainFired;
    turn.sunChainFired = chainedBefore || chained;
    if (!endTurn) return;
    g_blastEndDelay = std::max(holdForGiftBag(g_blastEndDelay + d + 0.64f, 2.3f), turn.sunEffectEnd);
    if (!chained && !turn.toolSequenceRunning) checkDireitaState(g_blastEndDelay);
}

// For a null bubble the flag is left as it was, so callers must set it first. The stored pair
// holds the row in x and the column in y.
board::Cell BankLayerWalnut::shotCell(const BlackboardBlack* bubble, bool* flag) const {
    if (bubble == nullptr) return {};
    *flag = bubble->getFlag();
    return {static_cast<int>(bubble->getRowCol().x), static_cast<int>(bubble->getRowCol().y)};
}

void BankLayerWalnut::ModemBubbleYellowLantern() {
    turn.sunChainFired = false;
    finishSideFlights();
    for (BlackboardBlack* b : {shot.readyBubble.get(), shot.leftSideBubble.get(), shot.rightSideBubble.get()}) {
        bool flag = false;
        const board::Cell cell = shotCell(b, &flag);
        // Passing false for endTurn keeps each ring from ending the turn; the single check at the
        // bottom does it for all of them.
        if (board::inGrid(cell)) bubbleSoltaLantern(cell.row, cell.col, flag, b, true, false);
    }
    g_blastEndDelay = 1.35f;
    tools.readyLanterns[2] = false;
    tools.readyLanternCount = 0;
    turn.lanternShotResolved = true;
    turn.lanternFiredCount += 1;
    g_blastEndDelay = std::max(holdForGiftBag(g_blastEndDelay, 2.3f), turn.sunEffectEnd);
    if (!turn.sunChainFired && !turn.redGreenBlastRunning) checkDireitaState(g_blastEndDelay);
}
