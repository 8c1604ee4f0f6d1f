/*
 * Turns a lantern merge into a timed walk over the grid: a cell's distance from the shot, or its
 * column, becomes a delay that drives both the picture and the bubble's reaction. The usual path
 * is a loop over clipped rows and columns that fills a ReachRule and hands it to reachCell, with
 * pointers in the rule to collect results. Those results and turn.giftBagInReach shape
 * g_blastEndDelay and the call to checkDireitaState. Some effects just draw, so a merge can chain
 * several and let one touch the cells. The effect sprites and the ribbon skeleton are shared
 * through pools.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>
#include <cmath>

#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

// The component effects of the lantern merges: vine columns, water bands and sweeps, the fire
// sweep, the sun sweep, the vine row and the four-lantern ribbon.

namespace {

constexpr const char* kBlastSheet = "board/blast_effects.plist";
// Added to the y of a cell for the vines that climb one column; the vines of a whole row use the
// plain cell point.
constexpr float kVineRise = 183.5f;

// Distance in grid steps, not in points, so the delays built on it do not depend on the bubble
// size. A cell one row and one column away counts as about 1.41.
float cellsApart(int r1, int c1, int r2, int c2) {
    const float dr = static_cast<float>(r1 - r2);
    const float dc = static_cast<float>(c1 - c2);
    return std::sqrt(dr * dr + dc * dc);
}

}  // namespace

void BankLayerWalnut::twoBuracoTodoLanternEffects(int row, int col, bool flag) {
    const float k = settings.newBubbleBlast ? 0.0045f : 0.0042f;
    const qe::Vec2 origin = getPointByResponderAndAcertar(row, col);
    const int first = std::max(0, col - 1);
    const int last = std::min(board::kCols - 1, col + 1);
    for (int c = first; c <= last; ++c) {
        const qe::Vec2 p = getPointByResponderAndAcertar(row, c);
        addVine({p.x, p.y + kVineRise}, 0.f);
    }
    float latestSpecial = 0.f;
    float reactionEnd = 0.f;
    bool lantern = false;
    for (int c = first; c <= last; ++c)
        for (int r = std::max(0, row - 6); r <= row; ++r) {
            const float t = k * origin.distance(getPointByResponderAndAcertar(r, c));
            board::ReachRule rule = board::ReachRule::at(t);
            rule.panda = t + 0.2f;
            rule.walkChainsFrom(row, flag);
            // The rule carries pointers to this method's locals, so they are valid just while the
            // method runs; nothing may hold on to the rule for a later step.
            rule.specials = &latestSpecial;
            rule.specialMark = t;
            rule.reactionEnd = &reactionEnd;
            rule.lanternFlag = &lantern;
            reachCell(r, c, rule);
        }
    float end = 1.8f;
    // The end is at least 1.8 s. A gift bag in reach stretches it to 2.3 s after the latest
    // special, and a longer reaction wins over both: a special at 0.9 s gives 3.2 s.
    if (turn.giftBagInReach) end = std::max(end, latestSpecial + 2.3f);
    g_blastEndDelay = std::max(end, reactionEnd);
    // A lantern that fired during the walk suppresses the end check here, which would otherwise
    // close the turn while that lantern's own effect is still to come.
    if (!lantern) checkDireitaState(g_blastEndDelay);
}

// One column of the vine merge. It is called once per landed bubble, so its times start at
// turn.greenBaseDelay and its lantern flag lives in turn, where the columns add up. The caller
// must reset those fields before the first column and set lastVineColumn before the third.
void BankLayerWalnut::bubbleBaixoAndYellowMeia(int row, int col, bool flag) {
    if (!board::inGrid(row, col)) return;
    const float k = settings.newBubbleBlast ? 0.0045f : 0.0042f;
    const qe::Vec2 origin = getPointByResponderAndAcertar(row, col);
    addVine({origin.x, origin.y + kVineRise}, turn.greenBaseDelay);
    float latestSpecial = 0.f;
    float reactionEnd = 0.f;
    float lastCell = turn.greenBaseDelay;
    for (int r = row; r >= std::max(0, row - 6); --r) {
        const float t = turn.greenBaseDelay + k * origin.distance(getPointByResponderAndAcertar(r, col));
        board::ReachRule rule = board::ReachRule::at(t);
        rule.walkChainsFrom(row, flag);
        rule.specials = &latestSpecial;
        rule.specialMark = t;
        rule.reactionEnd = &reactionEnd;
        rule.lanternFlag = &turn.chainedLanternFired;
        reachCell(r, col, rule);
        // Overwritten on each pass, so after the loop it holds the time of the last row walked,
        // which is row - 6 or row 0.
        lastCell = t;
    }
    float end = turn.greenBaseDelay + 1.8f;
    // A column whose specials came earlier than the hold already stored leaves that hold alone.
    // Otherwise the new hold is counted from the column's last cell: 1.9 s gives 4.2 s.
    if (turn.giftBagInReach && latestSpecial >= turn.specialsDelay) {
        turn.specialsDelay = lastCell + 2.3f;
        end = std::max(end, turn.specialsDelay);
    }
    g_blastEndDelay = std::max(end, reactionEnd);
    // Earlier columns must not run the check, since a later one can still fire a lantern or move
    // the end.
    if (turn.lastVineColumn && !turn.chainedLanternFired) checkDireitaState(g_blastEndDelay);
}

// Draws water over three rows of the full board width, spreading at 0.0016 s per point from the
// shot. touchLeft governs the shot's column and those before it, touchRight the ones after it; a
// side that is not touched gets the animation without any reaction.
void BankLayerWalnut::waterBand(int row, int col, bool touchLeft, bool touchRight, bool yellowBlue) {
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    const qe::Vec2 origin = getPointByResponderAndAcertar(row, col);
    // Read once before the walk, so the whole band starts from the same offset. A caller that
    // wants the band to start at zero has to clear g_blastEndDelay first.
    const float base = g_blastEndDelay;
    bool ownLantern = false;
    auto visit = [&](int r, int c, bool touch) {
        const float t = 0.0016f * origin.distance(getPointByResponderAndAcertar(r, c));
        bubbleAniMelhorar(r, c, t + base, "InHandWaterEffect_Atlas", 8, 0.1f);
        if (!touch) return;
        board::ReachRule rule;
        rule.panda = t + base + 0.2f;
        rule.lantern = rule.leaf = t;
        rule.special = t + 0.2f;
        rule.cloudIsSpecial = true;
        rule.hideSideBubbles = true;
        // The yellow and blue merge lays several bands in one shot, so it reports into turn, where
        // the bands share one hold, one reaction end and one lantern flag. The plain band keeps
        // its lantern flag local.
        if (yellowBlue) {
            rule.rock = t + 0.9f;
            rule.pop = settings.newBubbleBlast ? t + 1.f : t + 0.8f;
            rule.specials = &turn.specialsDelay;
            rule.specialMark = rule.special;
            rule.reactionEnd = &turn.waterEffectEnd;
            rule.lanternFlag = &turn.waterChainFired;
        } else {
            rule.rockPops = true;
            rule.pop = t + 0.9f;
            rule.lanternFlag = &ownLantern;
        }
        reachCell(r, c, rule);
    };
    const int top = std::max(0, row - 1);
    const int bottom = std::min(board::kRows - 1, row + 1);
    // The shot's column belongs to this first loop and the second starts at col + 1, so no cell is
    // visited twice.
    for (int c = col; c >= 0; --c)
        for (int r = top; r <= bottom; ++r) visit(r, c, touchLeft);
    for (int c = col + 1; c < board::kCols; ++c)
        for (int r = top; r <= bottom; ++r) visit(r, c, touchRight);
}

void BankLayerWalnut::TofuMergeBlueLanternUnico(int row, int col, bool, bool touchLeft, bool touchRight) {
    waterBand(row, col, touchLeft, touchRight, false);
}

void BankLayerWalnut::twoTorontoBlueYellowLanternDialogo(int row, int col, bool, bool touchLeft, bool touchRight) {
    waterBand(row, col, touchLeft, touchRight, true);
}

// Lava over the full width, five rows deep in the shot's column and its neighbours and three rows
// deep elsewhere, cut at the edges. The picture runs slightly ahead of the reaction: three cells
// away it starts at 0.45 s, while rocks and bubbles follow at 0.72 s.
void BankLayerWalnut::lavaBand(int row, int col) {
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    float reactionEnd = 0.f;
    bool lantern = false;
    auto visitColumn = [&](int c) {
        const int span = std::abs(c - col) <= 1 ? 2 : 1;
        for (int r = std::max(0, row - span); r <= std::min(board::kRows - 1, row + span); ++r) {
            const float cells = cellsApart(r, c, row, col);
            bubbleAniMelhorar(r, c, 0.15f * cells, "SuperBubble_Lava", 7, 0.05f);
            const float t = 0.18f * cells;
            board::ReachRule rule;
            rule.panda = rule.special = t + 0.2f;
            rule.lantern = rule.leaf = t;
            rule.rock = rule.pop = t + 0.18f;
            rule.cloudIsSpecial = true;
            rule.hideSideBubbles = true;
            rule.specials = &turn.specialsDelay;
            rule.specialMark = rule.special;
            rule.reactionEnd = &reactionEnd;
            rule.lanternFlag = &lantern;
            reachCell(r, c, rule);
        }
    };
    for (int c = col + 1; c < board::kCols; ++c) visitColumn(c);
    for (int c = col; c >= 0; --c) visitColumn(c);
    // The hold for a gift bag is applied first and the longest reaction second, so neither can cut
    // the other short. With a columnReach of 6 the base is 1.25 s.
    g_blastEndDelay = std::max(holdForGiftBag(0.35f + 0.15f * static_cast<float>(columnReach(col)), 2.3f), reactionEnd);
    if (!lantern) checkDireitaState(g_blastEndDelay);
}

// Draws the sun ring by ring over up to seven rows and touches no cell; a later step of the merge
// does that. Cells at equal distance light up together, 0.15 s per grid step.
void BankLayerWalnut::ThreeBrotoGrayPenteadoEffects(int row, int col, bool) {
    playComparativoEffect("pc_din_bolso");
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    for (int r = std::max(0, row - 3); r <= std::min(board::kRows - 1, row + 3); ++r)
        for (int c = 0; c < board::kCols; ++c)
            bubbleAniMelhorar(r, c, 0.15f * cellsApart(r, c, row, col), "SuperBubble_Sun", 8, 0.08f);
}

void BankLayerWalnut::ThreeDesenvolvePronunciarLanternEffects(int row, int, bool) {
    playComparativoEffect("pc_emp_hoje");
    for (int c = 0; c < board::kCols; ++c) addVine(getPointByResponderAndAcertar(row, c), 0.f);
}

// Water that sweeps from the last column towards the first. With touch false it is a picture
// between two other steps and leaves g_blastEndDelay alone; with true it is the closing step that
// reaches the cells and settles the end.
void BankLayerWalnut::FrancesFrancesBlueLanternEffects(int row, int, bool flag, bool touch) {
    playComparativoEffect("pc_din_bolso");
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    const bool quick = settings.newBubbleBlast && settings.bubbleBlastTimeTest;
    bool lantern = false;
    for (int c = board::kCols - 1; c >= 0; --c)
        for (int r = std::max(0, row - 3); r <= std::min(board::kRows - 1, row + 3); ++r) {
            // Measured from the shot's row in the last column, not from the shot itself, so the
            // front is a curve that begins at the edge. Five steps away means 0.5 s.
            const float t = 0.1f * cellsApart(r, c, row, board::kCols - 1);
            bubbleAniMelhorar(r, c, t, "InHandWaterEffect_Atlas", 8, 0.1f);
            if (!touch) continue;
            board::ReachRule rule;
            rule.panda = rule.leaf = t;
            rule.lantern = rule.special = t + 0.5f;
            rule.rock = t + 0.6f;
            rule.pop = quick ? t + 0.45f : t + 0.6f;
            rule.walkChainsFrom(row, flag);
            rule.lanternFlag = &lantern;
            reachCell(r, c, rule);
        }
    if (!touch) return;
    // A gift bag sets the longer end of 4.7 s even when a lantern fired. Without one the end is
    // 2.9 s, and a fired lantern leaves both the delay and the check untouched.
    if (turn.giftBagInReach) {
        g_blastEndDelay = 2.4f + 2.3f;
        checkDireitaState(g_blastEndDelay);
    } else if (!lantern) {
        g_blastEndDelay = 2.4f + 0.5f;
        checkDireitaState(g_blastEndDelay);
    }
}

void BankLayerWalnut::MacanteMergeFrancaLanternEffects(int row, int, bool flag) {
    playComparativoEffect("pc_omb_monitor");
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    bool lantern = false;
    for (int c = 0; c < board::kCols; ++c)
        for (int r = std::max(0, row - 3); r <= std::min(board::kRows - 1, row + 3); ++r) {
            // Time depends on the column alone, so the fire moves as a straight wall: the cells of
            // column 4 start together at 0.6 s.
            const float t = 0.15f * static_cast<float>(c);
            bubbleAniMelhorar(r, c, t, "SuperBubble_Fire", 7, 0.08f);
            board::ReachRule rule;
            rule.panda = rule.leaf = t;
            rule.lantern = rule.special = t + 0.3f;
            rule.rock = t + 0.2f;
            rule.pop = settings.newBubbleBlast ? t + 0.22f : t + 0.4f;
            rule.walkChainsFrom(row, flag);
            rule.lanternFlag = &lantern;
            reachCell(r, c, rule);
        }
    // Same choice as in the touching water sweep, with ends of 4.51 s for a gift bag and 2.41 s
    // without.
    if (turn.giftBagInReach) {
        g_blastEndDelay = 0.56f + 1.65f + 2.3f;
        checkDireitaState(g_blastEndDelay);
    } else if (!lantern) {
        g_blastEndDelay = 0.56f + 1.65f + 0.2f;
        checkDireitaState(g_blastEndDelay);
    }
}

// The four-lantern sweep runs outwards from the shot in both directions, over the rows from row -
// 5 to row + 4. Reactions trail the water by 0.2 s for leaves and by 0.4 s or more for the rest.
void BankLayerWalnut::runRedAndGreenAndDescobrirAndBlueAchar(int row, int col, bool flag) {
    playComparativoEffect("pc_din_bolso");
    qe::SpriteFrameCache::instance().addSheet(kBlastSheet);
    bool lantern = false;
    auto visitColumn = [&](int c, float h) {
        for (int r = std::max(0, row - 5); r <= std::min(board::kRows - 1, row + 4); ++r) {
            bubbleAniMelhorar(r, c, h, "InHandWaterEffect_Atlas", 8, 0.1f);
            const float t = h + 0.4f;
            board::ReachRule rule;
            rule.panda = t;
            rule.lantern = rule.special = rule.rock = t + 0.3f;
            rule.pop = settings.newBubbleBlast ? t : t + 0.3f;
            rule.seedsAt = t;
            rule.leaf = t - 0.2f;
            rule.walkChainsFrom(row, flag);
            rule.lanternFlag = &lantern;
            reachCell(r, c, rule);
        }
    };
    // The first column on this side starts at 0 like the shot's own column. For a shot in column
    // 4, columns 4 and 5 begin together, then 3 and 6 at 0.2 s.
    for (int c = col + 1; c < board::kCols; ++c) visitColumn(c, 0.2f * static_cast<float>(c - col - 1));
    for (int c = col; c >= 0; --c) visitColumn(c, 0.2f * static_cast<float>(col - c));
    // Without a gift bag the end set by the merge that scheduled this step stays in force.
    if (!turn.giftBagInReach) return;
    g_blastEndDelay = 0.8f + 0.2f * static_cast<float>(columnReach(col)) + 2.4f;
    checkDireitaState(g_blastEndDelay);
}

// Clips the rows, so callers may pass ranges that run off the board, and skips empty cells. The
// merges call it before their steps are scheduled.
void BankLayerWalnut::giftTestRows(int first, int last) {
    for (int r = std::max(0, first); r <= std::min(board::kRows - 1, last); ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (bubbleAt(r, c)) checkGiftBag(r, c);
}

void BankLayerWalnut::CheckThreeMergeRestauranteHaveGiftTraduzir(int row, int, bool) { giftTestRows(row - 3, row + 3); }

// The lopsided range matches the rows that runRedAndGreenAndDescobrirAndBlueAchar walks; change
// both together.
void BankLayerWalnut::PerturbarThreeEvitarBlueHaveGiftBag(int row, int, bool) { giftTestRows(row - 5, row + 4); }

void BankLayerWalnut::AcontecerParrotSkeleton(int row, int col) {
    playComparativoEffect("pc_can_casa");
    // Removing the previous ribbon first keeps a single one on the layer. Overwriting pools.ribbon
    // alone would leave the old skeleton looping as a child with nothing left to remove it.
    removeEnviarSkeleton();
    qe::Skeleton* ribbon = qe::Skeleton::create("spine/ribbon.skel", "spine/ribbon.atlas", 1.f);
    if (ribbon == nullptr) return;
    ribbon->setAnimation(0, "animation", true);
    ribbon->setTimeScale(1.f);
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    ribbon->setPosition(centre.x, centre.y - 130.f);
    addChild(ribbon, 110);
    pools.ribbon = ribbon;
}

void BankLayerWalnut::removeEnviarSkeleton() {
    if (pools.ribbon) pools.ribbon->removeFromParent();
    pools.ribbon.reset();
}

// Uses the next pooled sprite purely as a timer: it stays hidden and carries the delayed call. The
// panel is tested when the call fires, 1.1 s after the given delay, because it may have changed by
// then.
void BankLayerWalnut::addToolExperienceRelaxar(float delay) {
    qe::Sprite* s = pools.effectSprites[pools.effectSpriteNext].get();
    pools.effectSpriteNext = (pools.effectSpriteNext + 1) % board::kEffectSprites;
    s->setScale(1.f);
    s->setVisible(false);
    s->runAction(qe::act::sequence({qe::act::delay(delay + 1.1), qe::act::call([this] {
                                        if (panel_) panel_->updateOvelhaVar(6, BUBBLE_NONE);
                                    })}));
}
