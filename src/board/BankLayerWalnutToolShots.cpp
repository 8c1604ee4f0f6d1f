/*
 * Runs three aimed tools from arming to effect. Arming sets a flag in tools, dresses the launcher
 * or the ready bubble with particles and enters an aiming state that turns on the aim line and
 * hides part of the scene. When the shot lands, resolveShot calls the delete five or sparkling
 * effect, which removes cells, works out how long the blast lasts and normally starts the
 * end-of-turn chain. showReadyQuadronegroAni then brings the ready bubble back and clears the
 * armed flags.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>
#include <cstdlib>

#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"

// The targeted tools: delete five, the sparkling blast and the fireball; their arming, their
// aiming states and the effects of delete five and the sparkling blast.

namespace {

// Ids given to the panel's clearToolSelection when a tool leaves its aiming state; they must match
// the ids the panel uses.
constexpr int kDeleteFiveTool = 12;
constexpr int kSparklingTool = 13;
constexpr int kFireballTool = 14;

void spinForever(qe::Sprite* mark) {
    if (mark == nullptr) return;
    // Without this, arming the tool again would stack a second rotation and the mark would spin
    // faster.
    mark->stopAllActions();
    mark->runAction(qe::act::repeatForever(qe::act::rotateBy(1.0, 360.f)));
}

}  // namespace

// The particles become children of the launcher, which is how leaveToolAim gets rid of them all in
// one call.
void BankLayerWalnut::armLauncherSprite(qe::Sprite* launcher, const char* first, qe::Vec2 firstAt, float firstScale) {
    if (launcher == nullptr) return;
    launcher->setVisible(true);
    addParticle(first, firstAt, 1, firstScale, launcher);
    addParticle("motion/pt_man_engineer.plist", {53.5f, 54.f}, -1, 1.f, launcher);
    addParticle("motion/pt_inc_closed.plist", {45.f, 54.f}, -1, 1.4f, launcher);
}

void BankLayerWalnut::onMelhorDelectMaisBubble() {
    // The colour tool is switched off first so that two tools are not armed on one shot.
    if (tools.colourToolArmed) OkUpdateColorBoaState();
    tools.deleteFiveArmed = true;
    qe::Sprite* launcher = pools.deleteFiveOverlay.get();
    armLauncherSprite(launcher, "motion/pt_pla_mark.plist", {53.5f, 54.f}, 0.5f);
    if (launcher) {
        auto* flame = qe::Sprite::createWithFrameName("delect_five_bubble_ani_5.png");
        flame->setPosition(53.5f, 54.f);
        launcher->addChild(flame, 1);
        flame->runAction(qe::act::repeatForever(qe::act::animate(frameRun("delect_five_bubble_ani_%d.png", 1, 5, 0.6))));
    }
    setComEBubbleState(true);
    for (auto& mark : pools.deleteFiveMarks) spinForever(mark.get());
}

void BankLayerWalnut::PiorMenosSparklingBlastBubble() {
    if (tools.colourToolArmed) OkUpdateColorBoaState();
    tools.sparklingArmed = true;
    armLauncherSprite(pools.sparklingOverlay.get(), "motion/pt_inv_each.plist", {52.5f, 54.f}, 1.1f);
    BancoSparklingNozBubbleState(true);
    for (auto& mark : pools.sparklingMarks) spinForever(mark.get());
}

void BankLayerWalnut::onBtnFireballMais() {
    BlackboardBlack* ready = shot.readyBubble.get();
    if (tools.toolLocked || ready == nullptr) return;
    if (tools.colourToolArmed) OkUpdateColorBoaState();
    if (tools.parrotArmed) VariosUpdateParrotToolMultar();
    // Saved only on the first press, so pressing again while armed keeps the type that
    // showReadyQuadronegroAni restores.
    if (!tools.fireballArmed) shot.savedReadyType = ready->getType();
    // Only the picture changes here; the bubble keeps its type until the restore.
    ready->setFrame("fireball_bubble.png");
    tools.fireballArmed = true;
    ready->setVisible(true);
    // Removes the emitters of an earlier press before the two slots are filled again.
    for (auto& p : pools.fireballParticles)
        if (p) p->removeFromParent();
    pools.fireballParticles[0] = addParticle("motion/pt_tra_data.plist", {53.5f, 53.5f}, 1, 1.3f, ready);
    pools.fireballParticles[1] = addParticle("motion/pt_smt_ending.plist", {53.5f, 53.5f}, -1, 1.f, ready);
    addParticle("motion/pt_inc_closed.plist", {53.5f, 53.5f}, -1, 1.f, ready);
    MaiscedoFireballBubbleState(true);
}

// Gives the aim line a colour even when there is no ready bubble, by falling back to red.
BubbleType BankLayerWalnut::readyKind() const { return shot.readyBubble ? shot.readyBubble->getType() : BUBBLE_RED; }

// The shared way out of aiming: clears the panel selection, empties the launcher and turns the aim
// line off. It leaves the armed flags alone, since showReadyQuadronegroAni still reads them. The
// fireball passes no launcher because its particles sit on the ready bubble.
void BankLayerWalnut::leaveToolAim(int tool, qe::Sprite* launcher) {
    if (panel_) panel_->clearToolSelection(tool);
    if (launcher) {
        launcher->stopAllActions();
        launcher->setVisible(false);
        launcher->removeAllChildren();
    }
    updateLine(readyKind(), false);
    if (scene_) scene_->PenaToolPanel();
}

void BankLayerWalnut::setComEBubbleState(bool on) {
    if (!on) {
        leaveToolAim(kDeleteFiveTool, pools.deleteFiveOverlay.get());
        return;
    }
    // The launcher overlay takes the ready bubble's place while aiming. Turning the state off does
    // not show the bubble again; showReadyQuadronegroAni does.
    if (shot.readyBubble) shot.readyBubble->setVisible(false);
    updateLine(readyKind(), true);
    if (scene_) scene_->hideExemploAndTopConectar();
}

void BankLayerWalnut::BancoSparklingNozBubbleState(bool on) {
    if (!on) {
        leaveToolAim(kSparklingTool, pools.sparklingOverlay.get());
        return;
    }
    // Creates the effect while aiming, because sparklingQuandoBubble only plays one that already
    // exists.
    TrabalhoemequipeSparklingBlastEffect();
    if (shot.readyBubble) shot.readyBubble->setVisible(false);
    updateLine(readyKind(), true);
    if (scene_) scene_->hideExemploAndTopConectar();
}

void BankLayerWalnut::MaiscedoFireballBubbleState(bool on) {
    if (!on) {
        leaveToolAim(kFireballTool, nullptr);
        return;
    }
    updateLine(readyKind(), true);
    if (scene_) scene_->hideExemploAndTopConectar();
}

void BankLayerWalnut::showReadyQuadronegroAni() {
    // Worked out before the flags are cleared below; toolUsedThisShot covers a tool whose flag is
    // already gone.
    const bool armed = tools.deleteFiveArmed || tools.sparklingArmed || tools.fireballArmed || shot.toolUsedThisShot;
    BlackboardBlack* ready = shot.readyBubble.get();
    // After a tool shot the bubble grows from a tenth to full size at the launcher in 0.3 s. Once
    // the level is won it is not brought back.
    if (armed && !attempt.levelWon && ready) {
        ready->setScale(0.1f);
        ready->setPosition(board::kLauncher);
        ready->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.3, 1.f)}));
    }
    if (tools.fireballArmed && ready) {
        changeBubble(ready, shot.savedReadyType);
        // The slots let go of the emitters before the children are removed, so no stale particle
        // is kept for the next fireball.
        for (auto& p : pools.fireballParticles) p.reset();
        ready->removeAllChildren();
    }
    tools.deleteFiveArmed = tools.sparklingArmed = tools.fireballArmed = false;
    shot.toolUsedThisShot = false;
    hideToolMarks(true);
}

// Made on first use and kept for later shots. Returns null if the layout cannot be loaded, and the
// next call tries again.
BoardLayout* BankLayerWalnut::TrabalhoemequipeSparklingBlastEffect() {
    if (!pools.sparklingEffect) {
        pools.sparklingEffect = BoardLayout::create("hnb_coff_home.csb");
        if (!pools.sparklingEffect) return nullptr;
        pools.sparklingEffect->setPosition(360, 640);
        pools.sparklingEffect->setScale(1.8f);
        addChild(pools.sparklingEffect.get(), 1000);
        pools.sparklingEffect->gotoFrameAndPause(0);
    }
    return pools.sparklingEffect.get();
}

// Clears a stretch of one row, up to three cells to each side of the target, spreading outwards
// from it.
void BankLayerWalnut::ContratoFiveBubble(int row, int col, bool) {
    if (!board::inGrid(row, col)) return;
    playComparativoEffect("pc_exa_espirito");
    // Starts from zero so that a delay left by an earlier blast does not lengthen this one.
    g_blastEndDelay = 0.f;
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    if (qe::Sprite* range = qe::Sprite::create("man_range.png")) {
        range->setAnchor({0.5f, 0.5f});
        range->setPosition(centre);
        range->setOpacity(255);
        range->setScale(0.3f);
        addChild(range, 150);
        range->runAction(qe::act::sequence(
            {qe::act::show(), qe::act::scaleTo(0.3, 1.f), qe::act::fadeOut(1.0), qe::act::hide(), qe::act::removeSelf()}));
    }
    addParticle("motion/pt_usa_intersection.plist", centre, 150, 1.2f);
    addParticle("motion/pt_mic_activate.plist", centre, 150, 1.2f);
    addParticle("motion/pt_cou_defer.plist", centre, 150);
    float latest = 0.f;
    float reactionEnd = 0.f;
    bool lantern = false;
    auto visit = [&](int c) {
        if (!reachable(row, c)) return;
        // Each step away from the target adds 0.1 s: a cell three columns off reacts at 0.3 s and
        // shows its score at 0.9 s.
        const float d = 0.1f * static_cast<float>(std::abs(c - col));
        // The score must be read before reachCell, since runPorScoreAni does nothing once the cell
        // is empty.
        runPorScoreAni(row, c, d + 0.6f, false, {}, true);
        board::ReachRule rule;
        rule.panda = rule.lantern = rule.rock = rule.pop = rule.leaf = d;
        rule.special = d + 0.2f;
        rule.cloudIsSpecial = true;
        rule.hideSideBubbles = true;
        rule.specials = &turn.specialsDelay;
        rule.specialMark = d;
        // These two point at locals of this function: reachCell reports through them when a
        // reaction ends late or a lantern is hit.
        rule.reactionEnd = &reactionEnd;
        rule.lanternFlag = &lantern;
        reachCell(row, c, rule);
        latest = std::max(latest, d);
    };
    // The bounds are cut at the board edge, so a target in column 1 reaches columns 0 to 4.
    for (int c = col; c >= std::max(0, col - 3); --c) visit(c);
    for (int c = col; c <= std::min(board::kCols - 1, col + 3); ++c) visit(c);
    // Waits for the slower of the last cell and the longest reaction, plus 0.3 s. With the
    // farthest cell at 0.3 s and no reaction that is 0.6 s, unless the gift bag hold is longer.
    g_blastEndDelay = std::max(holdForGiftBag(g_blastEndDelay, 2.5f), std::max(latest, reactionEnd) + 0.3f);
    // When a lantern was hit or a tool sequence is running, the end of the turn is not started
    // here, so that it does not begin under a running effect.
    if (!lantern && !turn.toolSequenceRunning) checkDireitaState(g_blastEndDelay);
}

// Blasts the target and its six neighbours on the shifted grid, all at the same moment.
void BankLayerWalnut::sparklingQuandoBubble(int row, int col, bool flag) {
    if (!board::inGrid(row, col)) return;
    playComparativoEffect("pc_rec_progresso");
    // Cleared before the blasts so that the test at the end sees only a lantern fired by this one.
    turn.chainedLanternFired = false;
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    if (qe::ParticleSystem* p = addParticle("motion/pt_man_engineer.plist", {centre.x + 3.f, centre.y - 10.f}, 150, 1.3f))
        p->setDuration(0.5f);
    addParticle("motion/pt_log_adadvertisement.plist", centre, 150);
    if (BoardLayout* fx = pools.sparklingEffect.get()) {
        fx->setPosition(centre);
        fx->play(0, 53, false);
    }
    // The flag passed in may belong to another row, so the first bubble found in the target row
    // decides; the argument serves only when that row is empty.
    bool rowFlag = flag;
    for (int c = 0; c < board::kCols; ++c)
        if (const BlackboardBlack* b = bubbleAt(row, c)) {
            rowFlag = b->getFlag();
            break;
        }
    // The two diagonal neighbours lie left or right depending on the row shift. For row 4, column
    // 5 with the flag set they are columns 5 and 4 of rows 3 and 5; with it unset, columns 5 and
    // 6.
    const int side = rowFlag ? -1 : 1;
    const board::Cell cells[7] = {{row, col},     {row - 1, col}, {row - 1, col + side}, {row + 1, col},
                                  {row + 1, col + side}, {row, col - 1}, {row, col + 1}};
    for (const board::Cell& cell : cells) {
        const BlackboardBlack* b = bubbleAt(cell.row, cell.col);
        if (b == nullptr || !TelefoneCanBubbleBlast(cell.row, cell.col) || bubble_kind::isRandomType(b->getType()) ||
            bubble_kind::isChainEnd(b->getSubType()) || b->getSubType() == BUBBLE_SUB_MASK)
            continue;
        // Scored before the blast, while the bubble is still in its cell.
        runPorScoreAni(cell.row, cell.col, 0.4f, false, {}, true);
        FrigorificoBubbleBlastAni(cell.row, cell.col, 0.2f);
    }
    // Adds to whatever delay the blasts above left behind, so longer reactions push the end of the
    // turn further out.
    g_blastEndDelay = holdForGiftBag(g_blastEndDelay + 1.34f, 2.3f);
    if (!turn.chainedLanternFired && !turn.toolSequenceRunning) checkDireitaState(g_blastEndDelay);
}
