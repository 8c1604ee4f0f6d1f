/*
 * Applies blasts to the board cell by cell. bubbleBlast walks the cells around the centre, starts
 * an effect on each and passes those that can be hit to FrigorificoBubbleBlastAni, which chooses
 * the outcome from the bubble's type and subtype. The hits leave their timing and chain marks in
 * turn, and bubbleBlast reads these afterwards to decide how long the blast lasts and whether to
 * start the follow-up check. TopoBubbleYellowAni makes a similar choice with its own delays and
 * marks.
 */
#include "board/BankLayerWalnut.h"

#include "core/SoundEffects.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

// The area blast of radius two around a cell, and the hit of one cell by a blast or by the
// yellow lantern.

namespace {

constexpr const char* kBlastSheet = "board/blast_effects.plist";

// ring is 1 for the six cells touching the centre and 2 for the twelve beyond them, and it
// multiplies the delay so the blast spreads outwards. direction is used for the flame's angle.
struct RingCell {
    int direction;
    int dr;
    int dc;
    int ring;
};

// The eighteen cells around a centre in direction-code order, for a left-aligned centre row
// and for a shifted one.
constexpr RingCell kLeftAligned[18] = {
    {1, -1, 0, 1},   {2, -1, -1, 1}, {3, -1, 1, 2},  {4, -1, -2, 2}, {5, -2, 0, 2},  {6, -2, -1, 2},
    {7, -2, 1, 2},   {8, 1, 0, 1},   {9, 1, -1, 1},  {10, 1, 1, 2},  {11, 1, -2, 2}, {12, 2, 0, 2},
    {13, 2, -1, 2},  {14, 2, 1, 2},  {15, 0, -1, 1}, {16, 0, -2, 2}, {17, 0, 1, 1},  {18, 0, 2, 2},
};
// Against the left-aligned table, the touching cell in the rows above and below lies at column +1
// instead of -1, and codes 4 and 11 move from column -2 to +2.
constexpr RingCell kShifted[18] = {
    {1, -1, 0, 1},   {2, -1, -1, 2}, {3, -1, 1, 1},  {4, -1, 2, 2},  {5, -2, 0, 2},  {6, -2, -1, 2},
    {7, -2, 1, 2},   {8, 1, 0, 1},   {9, 1, -1, 2},  {10, 1, 1, 1},  {11, 1, 2, 2},  {12, 2, 0, 2},
    {13, 2, -1, 2},  {14, 2, 1, 2},  {15, 0, -1, 1}, {16, 0, -2, 2}, {17, 0, 1, 1},  {18, 0, 2, 2},
};

// Flame rotation by direction code, without and with the flip.
float flameRotation(int direction, bool flip) {
    // Angles turn clockwise from straight up, and flip is true for a left-aligned centre. Code 1
    // is the same column one row up: that cell sits up and to the right of a left-aligned centre,
    // hence 30, and up and to the left of a shifted one, hence -30. Code 5, two rows straight up,
    // takes the default 0.
    switch (direction) {
        case 1: return flip ? 30.f : -30.f;
        case 2: return flip ? -30.f : -60.f;
        case 3: return flip ? 60.f : 30.f;
        case 4: return flip ? -60.f : 60.f;
        case 6: return -30.f;
        case 7: return 30.f;
        case 8: return flip ? 150.f : 210.f;
        case 9: return flip ? 210.f : 240.f;
        case 10: return flip ? 120.f : 150.f;
        case 11: return flip ? 240.f : 120.f;
        case 12: return 180.f;
        case 13: return 210.f;
        case 14: return 150.f;
        case 15:
        case 16: return 270.f;
        case 17:
        case 18: return 90.f;
        default: return 0.f;
    }
}

// Hands out the pooled sprites in turn and wraps to the first after the last. A sprite still
// carries the scale and rotation of its previous effect, so the callers set both again.
qe::Sprite* nextEffectSprite(BoardPools& pools) {
    qe::Sprite* s = pools.effectSprites[pools.effectSpriteNext].get();
    pools.effectSpriteNext = (pools.effectSpriteNext + 1) % board::kEffectSprites;
    return s;
}

}  // namespace

bool BankLayerWalnut::TelefoneCanBubbleBlast(int row, int col) const {
    const BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return false;
    const BubbleType sub = b->getSubType();
    return b->getType() != BUBBLE_SPIKE_ROCK && sub != 17 && sub != 36 && sub != 39;
}

// More than a query: a gift bag that is found also sets turn.giftBagInReach. The hit methods call
// it last in their conditions, so it runs only when the other tests have failed.
bool BankLayerWalnut::checkGiftBag(int row, int col) {
    const BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr || !bubble_kind::isGiftBag(b->getType()) || b->getGiftBag()) return false;
    if (!turn.giftBagInReach) turn.giftBagInReach = true;
    return true;
}

// With these numbers the blast ends after 2 * 0.2 + 7 * 0.05 + 0.3 = 1.05 seconds, before any
// extension. The red style draws its own frames, so the frame count and time passed here matter
// only for that sum.
void BankLayerWalnut::fireBlast(int row, int col, bool flag) {
    bubbleBlast(row, col, flag, 0.2f, "SuperBubble_Fire", 7, 0.05f, true);
}

void BankLayerWalnut::bubbleRedAni(int row, int col) {
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    qe::Sprite* s = nextEffectSprite(pools);
    s->setScale(1.4f);
    s->setRotation(0.f);
    s->setPosition(getPointByResponderAndAcertar(row, col));
    s->setVisible(false);
    s->runAction(qe::act::sequence({qe::act::show(), qe::act::animate(frameRun("img_bubble_red_up1_%d.png", 1, 12, 0.04)),
                                    qe::act::delay(0.04), qe::act::hide()}));
}

void BankLayerWalnut::bubbleRedReescreverAction(int row, int col, float delay, bool flip, int direction) {
    if (direction < 1 || direction > 18) return;
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    qe::Sprite* s = nextEffectSprite(pools);
    s->setScale(1.f);
    s->setRotation(flameRotation(direction, flip));
    s->setPosition(getPointByResponderAndAcertar(row, col));
    s->setVisible(false);
    // Flames trail their ring by 0.15 seconds: in fireBlast the outer ring's begin at 0.4 + 0.15 =
    // 0.55.
    s->runAction(qe::act::sequence({qe::act::delay(delay + 0.15), qe::act::show(),
                                    qe::act::animate(frameRun("img_bubble_red_up2_%d.png", 1, 14, 0.025)),
                                    qe::act::delay(0.1),
                                    qe::act::animate(frameRun("img_bubble_red_up3_%d.png", 1, 9, 0.035)),
                                    qe::act::hide()}));
}

// flag must describe the centre row, true for left-aligned, since it selects the neighbour table
// as well as the flame angles.
void BankLayerWalnut::bubbleBlast(int row, int col, bool flag, float ringDelay, const char* animation, int frames, float frameTime,
                                  bool redStyle) {
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    // These three are written by the hits below, so values from an earlier blast have to go first.
    turn.blastSpecialEnd = 0.f;
    turn.lanternChained = false;
    turn.leafCell = board::Cell{};
    playComparativoEffect("pc_fam_trabalhodecasa", 1);
    if (redStyle) bubbleRedAni(row, col);

    for (const RingCell& rc : flag ? kLeftAligned : kShifted) {
        const int r = row + rc.dr;
        const int c = col + rc.dc;
        if (!board::inGrid(r, c)) continue;
        const float d = ringDelay * static_cast<float>(rc.ring);
        // The effect comes before the bubble tests, so empty cells inside the grid show it too.
        if (redStyle) bubbleRedReescreverAction(r, c, d, flag, rc.direction);
        else bubbleAniMelhorar(r, c, d, animation, frames, frameTime);

        const BlackboardBlack* b = bubbleAt(r, c);
        if (b == nullptr || !TelefoneCanBubbleBlast(r, c) || bubble_kind::isRandomType(b->getType()) ||
            bubble_kind::isChainEnd(b->getSubType()) || b->getSubType() == BUBBLE_SUB_MASK)
            continue;
        // A leaf plant the blast meets is destroyed; every later hit of the blast reaches it too.
        const bool plant = b->getType() == BUBBLE_LEAF_HIDDEN;
        if (plant) turn.leafCell = {r, c};
        FrigorificoBubbleBlastAni(r, c, d);
        if (board::inGrid(turn.leafCell)) TradicionalDelectLeaf(turn.leafCell.row, turn.leafCell.col, d);
    }

    // The centre comes last and goes through leaveShotCell instead of the hit method used for its
    // neighbours.
    if (bubbleAt(row, col) != nullptr) {
        if (!redStyle) bubbleAniMelhorar(row, col, 0.f, animation, frames, frameTime);
        leaveShotCell(row, col, false);
    }

    // The outer ring's start, plus the animation's length and a margin of 0.3 seconds.
    g_blastEndDelay = 2.f * ringDelay + static_cast<float>(frames) * frameTime + 0.3f;
    if (!turn.sunFireRunning) g_blastEndDelay = holdForGiftBag(g_blastEndDelay, 2.3f);
    // A special hit that takes longer than the plain blast pushes the end back.
    g_blastEndDelay = std::max(g_blastEndDelay, turn.blastSpecialEnd);
    // A chained lantern or a running sequence keeps the check from starting here, though
    // g_blastEndDelay is set either way.
    if (!turn.lanternChained && !turn.redGreenBlastRunning && !turn.sunFireRunning && !turn.toolSequenceRunning)
        checkDireitaState(g_blastEndDelay);
}

// The tests run from special to plain and the first match returns, so their order is the rule for
// bubbles that fit several. Only a bubble that passes them all is popped and removed at the end.
void BankLayerWalnut::FrigorificoBubbleBlastAni(int row, int col, float d) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    // Sun fire outranks the skin setting. In the outer ring of fireBlast (d = 0.4) a plain bubble
    // pops at 0.9 seconds, or at 1.12 with the new blast.
    const float popDelay = turn.sunFireRunning ? 0.45f : settings.newBubbleBlast ? 0.72f : 0.5f;
    if (sub == BUBBLE_SUB_GHOST) return;
    // There is no return here: the bubble under the panda still goes through the tests below.
    if (sub == BUBBLE_SUB_PANDA && grid.pandaIcons[row][col]) boardSimboloAni(row, col, popDelay + d, grid.pandaIcons[row][col]->position());
    if (bubble_kind::isBoardLantern(type)) {
        // Read by bubbleBlast, which then leaves out its own follow-up check.
        turn.lanternChained = true;
        turn.chainedLanternFired = true;
        runOemailLanternEsculpirType(row, col, d + 0.3f);
        turn.lanternFiredCount += 1;
        return;
    }
    if (sub == BUBBLE_SUB_BADBOON || sub == BUBBLE_SUB_ADD_MOVES || sub == BUBBLE_SUB_TOOL || type == BUBBLE_CLOUD ||
        bubble_kind::isChainLink(sub)) {
        turn.blastSpecialEnd = std::max(turn.blastSpecialEnd, getBadEletronicoCinemaTime(row, col, d + 0.3f));
        runOemailLanternEsculpirType(row, col, d + 0.3f);
        return;
    }
    if (type == BUBBLE_DEATH || type == BUBBLE_DARK || type == BUBBLE_DIAMOND || bubble_kind::isSpikes(type) ||
        bubble_kind::isSmoke(type) || checkGiftBag(row, col)) {
        turn.specialsDelay = std::max(turn.specialsDelay, d + 0.3f);
        runOemailLanternEsculpirType(row, col, d + 0.3f);
        return;
    }
    if (sub == BUBBLE_SUB_ROCK) {
        deleteRockAlturaAni(row, col, d);
        return;
    }
    // Tested after the rock subtype, so a stone carrying a rock still loses the rock, while a bare
    // stone stays.
    if (type == BUBBLE_STONE) return;
    if (presence.leaves) {
        if (tools.sparklingArmed) {
            if (CamaDelectTheBubbleJanela(row, col, d)) return;
        } else if (type == BUBBLE_LEAF_HIDDEN) {
            // The plant is left to bubbleBlast, which has already stored its cell and calls
            // TradicionalDelectLeaf right after this hit.
            return;
        } else if (bubble_kind::isLeafSub(sub)) {
            runPorScoreAni(row, col, d + 0.2f, false, {}, false);
            delectTaxiBubbleLeaf(row, col, d);
            return;
        }
    }
    // A plain bubble taken by a blast gives no points.
    bubbleAction(b, popDelay + d, false, false);
    removeBubble(row, col);
}

// Unlike the blast's hit, this one has no ghost test, marks a lantern in sunChainFired and keeps
// the latest effect end in sunEffectEnd. Most effects start 0.2 seconds after d; the death, dark,
// diamond, spikes, smoke and gift bag group starts at d itself.
void BankLayerWalnut::TopoBubbleYellowAni(int row, int col, float d, bool) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    if (sub == BUBBLE_SUB_PANDA && grid.pandaIcons[row][col]) boardSimboloAni(row, col, d + 0.25f, grid.pandaIcons[row][col]->position());
    if (bubble_kind::isBoardLantern(type)) {
        turn.sunChainFired = true;
        runOemailLanternEsculpirType(row, col, d + 0.2f);
        turn.lanternFiredCount += 1;
        return;
    }
    if (sub == BUBBLE_SUB_BADBOON || sub == BUBBLE_SUB_ADD_MOVES || sub == BUBBLE_SUB_TOOL || type == BUBBLE_CLOUD ||
        bubble_kind::isChainLink(sub)) {
        turn.sunEffectEnd = std::max(turn.sunEffectEnd, getBadEletronicoCinemaTime(row, col, d));
        runOemailLanternEsculpirType(row, col, d + 0.2f);
        return;
    }
    if (type == BUBBLE_DEATH || type == BUBBLE_DARK || type == BUBBLE_DIAMOND || bubble_kind::isSpikes(type) ||
        bubble_kind::isSmoke(type) || checkGiftBag(row, col)) {
        turn.sunEffectEnd = std::max(turn.sunEffectEnd, d);
        runOemailLanternEsculpirType(row, col, d);
        return;
    }
    if (sub == BUBBLE_SUB_ROCK) {
        deleteRockAlturaAni(row, col, d + 0.2f);
        return;
    }
    if (type == BUBBLE_STONE) return;
    if (presence.leaves) {
        if (type == BUBBLE_LEAF_HIDDEN) {
            // The plant's cell is only noted here and its bubble stays on the board.
            turn.leafCell = {row, col};
            return;
        }
        if (bubble_kind::isLeafSub(sub)) {
            runPorScoreAni(row, col, d + 0.5f, false, {}, false);
            delectTaxiBubbleLeaf(row, col, d + 0.2f);
            return;
        }
    }
    bubbleAction(b, d + 0.2f, false, false);
    removeBubble(row, col);
}
