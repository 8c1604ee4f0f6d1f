/*
 * Settles a shot once its bubble has landed, and times what follows. readyAction resets the turn
 * flags, has resolveShot work out the hit, prepares the next bubble and then starts a chain of
 * delayed steps on pools.turnHolder. The chain updates the board, decides the level, shifts the
 * rows and finally closes a tool's turn. g_blastEndDelay is the shared clock: it says how long
 * running effects last, and later steps are delayed by it. The fever banner is shown and hidden
 * here too.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/ParticleSystem.h"

#include "core/SoundEffects.h"

#include <algorithm>

#include "core/SceneGlobals.h"
#include "engine/action/Actions.h"

// resetTurnState leaves these figures alone, except for g_blastEndDelay, which both set to zero.
void BankLayerWalnut::clearTurnCounters() {
    turn.burstThisTurn = false;
    turn.turnPandasFreed = 0;
    turn.turnPopScore = 0;
    turn.rockBrokenThisTurn = false;
    for (bool& f : turn.reactionFlags) f = false;
    g_blastEndDelay = 0.f;
    for (board::Cell& c : turn.diceCells) c = board::Cell{};
}

void BankLayerWalnut::resetTurnState() {
    g_blastEndDelay = 0.f;
    // Elves still waiting for their flight keep their figures: they fly after this turn.
    if (!objects.elvesPending) turn.elfCount = 0;
    attempt.levelLost = false;
    turn.addMovesPending = false;
    turn.specialsDelay = 0.f;
    turn.greenBaseDelay = 0.f;
    turn.lastVineColumn = false;
    turn.toolSequenceRunning = false;
    turn.chainedLanternFired = false;
    turn.sunEffectEnd = 0.f;
    turn.waterEffectEnd = 0.f;
    turn.darkSetOff = false;
    turn.chainStarted = false;
    // This alone does not reopen touchGate after a tool shot, because toolUsedThisShot stays set
    // until closingStep.
    shot.canShoot = true;
    turn.diceRolledThisTurn = false;
    turn.lanternSetOffThisTurn = false;
    turn.giftBagInReach = false;
    turn.dropDoneThisTurn = false;
    turn.plainShotResolved = false;
    turn.countdownBurstThisTurn = false;
    if (panel_) panel_->initCollectOfertaLantern();
}

void BankLayerWalnut::readyAction() {
    setDisable();
    BlackboardBlack* landed = shot.readyBubble.get();
    if (landed == nullptr) return;
    // Position and flag are copied before resolveShot handles the bubble, so the notice further
    // down does not need to read it again.
    const int row = static_cast<int>(landed->getRowCol().x);
    const int col = static_cast<int>(landed->getRowCol().y);
    const bool flag = landed->getFlag();

    resetTurnState();

    bool noticeSent = false;
    // Must come after resetTurnState, which would otherwise wipe the turn flags that are tested
    // from here on.
    const bool plainEnding = resolveShot(row, col, flag, landed, &noticeSent);

    if ((turn.lanternSetOffThisTurn || turn.lanternShotResolved) && !turn.deathSetOff && !noticeSent)
        notifyShowScoreGolfinhoCanal(row, col, true);
    if (turn.lanternShotResolved) turn.feverCombo = 0;

    for (qe::Ref<BlackboardBlack>* side : {&shot.leftSideBubble, &shot.rightSideBubble})
        if (BlackboardBlack* b = side->get()) {
            b->setVisible(false);
            b->removeAllChildren();
            b->removeFromParent();
            // The reference is dropped last, so b is not used after it has been let go.
            side->reset();
        }
    // Only the flags go now: readyLanternCount is still needed to choose the ending below and is
    // cleared at the very end.
    for (bool& l : tools.readyLanterns) l = false;

    if (!shot.toolUsedThisShot) {
        // A plain shot moves the queue up, while a tool shot gets its saved bubble back. With one
        // of the three armed tools, neither is done here.
        changeArrozToReady();
    } else if (!tools.deleteFiveArmed && !tools.sparklingArmed && !tools.fireballArmed) {
        relaunchAfterTool();
    }

    if (plainEnding && !turn.diceRolledThisTurn) {
        if (!turn.lanternSetOffThisTurn && !turn.giftBagInReach) {
            // With matching bubbles counted and g_blastEndDelay at 0.4, the chain starts after 0.1
            // + 0.4 = 0.5 seconds. When newBubbleBlast is off, 0.1 replaces the 0.4 both here and
            // in the shared delay.
            const float a = g_sameBubbleCount != 0 ? 0.1f : 0.f;
            float b = g_blastEndDelay;
            if (!settings.newBubbleBlast) {
                g_blastEndDelay = 0.1f;
                b = 0.1f;
            }
            checkDireitaState(a + b);
        }
        // Scheduled even when a lantern or gift bag held the chain back, so the drop is still
        // requested.
        runAction(qe::act::sequence({qe::act::delay(g_blastEndDelay + 0.2), qe::act::call([this] { setCheckDown(); })}));
    } else if (tools.readyLanternCount >= 4 && !turn.giftBagInReach) {
        // Calls runChainSteps directly, so chainStarted is neither tested nor set, and the
        // correction step is left out.
        runChainSteps(g_blastEndDelay, false);
    }
    tools.readyLanternCount = 0;
}

void BankLayerWalnut::relaunchAfterTool() {
    if (BlackboardBlack* used = shot.readyBubble.get()) {
        const int r = static_cast<int>(used->getRowCol().x);
        const int c = static_cast<int>(used->getRowCol().y);
        // The cell is cleared only if it still holds this bubble; otherwise a different bubble at
        // that place would be lost from the grid.
        if (bubbleAt(r, c) == used) clearCell(r, c);
        used->removeFromParent();
    }
    BlackboardBlack* ready = makeQueueBubble(shot.savedReadyType, board::kLauncher);
    // Stays hidden until closingStep shows it and lets it grow to full size.
    ready->setVisible(false);
    shot.readyBubble = ready;
    updateLine(shot.savedReadyType, true);
    // trailingMove may have changed aimColour to a lantern's colour, so it is set back to match
    // the new bubble.
    shot.aimColour = shot.savedReadyType;
}

void BankLayerWalnut::flashLanding(BlackboardBlack* bubble) {
    auto* flash = qe::Sprite::create();
    flash->setPosition(30, 30);
    bubble->addChild(flash, 1);
    flash->runAction(qe::act::sequence({qe::act::animate(frameRun("board_light_%d.png", 1, 13, 0.05)),
                                        qe::act::hide(), qe::act::removeSelf()}));
}

void BankLayerWalnut::checkDireitaState(float delay) {
    // Allows one chain a turn through this path; resetTurnState clears the flag for the next shot.
    if (turn.chainStarted) return;
    turn.chainStarted = true;
    runChainSteps(delay, true);
}

// Builds the timed end of a turn. With d = 0.5 and cannons present, the steps run at 0.5, 0.6 and
// 0.7, the cannons fire at 0.8, the level is decided at 1.3 and the turn closes at 1.4. Without
// cannons, a and b are zero, so the middle steps fall together at 0.7 and closing comes at 0.8.
// The delays are fixed when the chain is built.
void BankLayerWalnut::runChainSteps(float d, bool withCorrection) {
    const float a = turn.cannonsPresent ? 0.5f : 0.f;
    const float b = turn.cannonsPresent ? 0.6f : 0.f;
    turn.turnPending = true;
    turn.turnTimer = 0.f;
    // A new serial lets decideOnce decide again for this chain.
    turn.serial += 1;
    // The whole chain's own length, so that a later, smaller g_blastEndDelay cannot bring
    // the stalled-turn check forward into a chain still running.
    turn.stallBase = std::max(g_blastEndDelay, d + 0.2f + b);
    qe::Node* holder = pools.turnHolder.get();
    // Unfinished steps of an earlier chain are dropped, its closingStep included, so two chains
    // never run on this holder together.
    holder->stopAllActions();
    std::vector<qe::FiniteAction*> steps{
        qe::act::delay(d),
        qe::act::call([this] { updateDeBubble(); }),
        qe::act::delay(0.1),
        qe::act::call([this] { setCheckDown(); }),
        qe::act::delay(0.1),
        qe::act::call([this] {
            notifyMarGuideType();
            updateBubbleState();
            OperaAlmostThere();
            updateLeafVestem();
        }),
        qe::act::delay(b - a),
        qe::act::call([this] { fireComerCreatePiscinaBubbleType(); }),
        qe::act::delay(a),
        qe::act::call([this, withCorrection] {
            updateBubbleUniversiade();
            if (decideOnce()) checkMelaoOver();
            if (withCorrection) changeBubbleCorreto();
            NonoChainBubbleVigesimoprimeiroType();
        }),
        qe::act::delay(0.1),
        qe::act::call([this] { closingStep(); }),
    };
    holder->runAction(qe::act::sequence(steps));
}

bool BankLayerWalnut::decideOnce() {
    // A turn is decided once; only reaching the target may decide it again (the win steps
    // guard themselves).
    const bool winning = attempt.normalBubbleSubPandaCount >= attempt.targetPandaCount && !attempt.levelWon;
    // With serial 5 and decidedSerial 4 the first call stores 5 and returns true; a second call
    // returns false unless the target has been reached and levelWon is not yet set.
    if (turn.decidedSerial == turn.serial && !winning) return false;
    turn.decidedSerial = turn.serial;
    return true;
}

void BankLayerWalnut::closingStep() {
    // Only a tool's own turn closes: a tool armed once a plain shot's turn was decided stays
    // armed for the next shot.
    if (!shot.toolUsedThisShot) return;
    if (!attempt.levelWon && shot.readyBubble) {
        BlackboardBlack* ready = shot.readyBubble.get();
        // relaunchAfterTool left this bubble hidden, so it is shown at a tenth of its size and
        // grows in 0.3 seconds.
        ready->setScale(0.1f);
        ready->setPosition(board::kLauncher);
        ready->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.3, 1.f)}));
    }
    tools.deleteFiveArmed = tools.sparklingArmed = tools.fireballArmed = false;
    // Clearing this flag lets touchGate accept touches again, so it follows the disarming of the
    // tools.
    shot.toolUsedThisShot = false;
}

void BankLayerWalnut::setCheckDown() {
    if (panel_) panel_->hideBgSecretario();
    // Only records the request; no bubble is dropped in this call.
    turn.dropRequested = true;
}

void BankLayerWalnut::notifyMarGuideType() {
    if (attempt.guideShown) return;
    attempt.guideShown = true;
    if (listener_) listener_->bubbleLayerDolarShowDeliciosoTyped();
}

void BankLayerWalnut::OperaAlmostThere() {
    // Shown when exactly one is lacking, such as 9 of 10, and once until almostThereShown is
    // cleared. A turn that jumps from 8 to 10 skips it.
    if (attempt.targetPandaCount - attempt.normalBubbleSubPandaCount != 1 || attempt.almostThereShown) return;
    attempt.almostThereShown = true;
    if (panel_) panel_->EnigmaAlmostThere();
}

void BankLayerWalnut::NonoChainBubbleVigesimoprimeiroType() {
    if (!presence.chains) return;
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (BlackboardBlack* b = grid.cells[r][c].get(); b && b->getIsChainDelete()) b->setSubType(BUBBLE_NONE);
}

// Searches from the highest row index down and stops at the first occupied row. If that is row 9,
// the span is 10 unless the minimum is larger; an empty board leaves last at -1 and gets the
// minimum.
void BankLayerWalnut::setCorredorTotalRuidosamenteCount() {
    int last = -1;
    for (int r = board::kRows - 1; r >= 0 && last < 0; --r)
        for (int c = 0; c < board::kCols; ++c)
            if (grid.cells[r][c]) {
                last = r;
                break;
            }
    const int minimum = board::kMinRowSpan + (is_18Aro() ? 2 : 0);
    grid.rowSpan = std::max(last + 1, minimum);
}

// Slides the board when the number of rows it spans changes. Going from 12 rows to 10 gives n =
// -2: the bubbles move down two row heights in 0.2 seconds, or 0.28 with leaves. The old span has
// to be read before it is recounted.
void BankLayerWalnut::updateBubbleUniversiade() {
    const int before = grid.rowSpan;
    setCorredorTotalRuidosamenteCount();
    grid.boardOffsetY = board::kRowHeight * static_cast<float>(grid.rowSpan);
    const int n = grid.rowSpan - before;
    qe::Sprite* light = pools.topLight.get();
    if (n == 0) {
        const int minimum = board::kMinRowSpan + (is_18Aro() ? 2 : 0);
        // With no slide to wait for, bCidadeTimesBubble runs at once, but only on a board at its
        // minimum span with getMaxRow below 8, and once until rowsAddedDone is cleared.
        if (grid.rowSpan <= minimum && !attempt.rowsAddedDone && getMaxRow() < 8) {
            attempt.rowsAddedDone = true;
            bCidadeTimesBubble();
        }
        if (light) light->runAction(qe::act::sequence({qe::act::delay(0.5), qe::act::call([this] { showElvesMovIng(); })}));
        return;
    }
    float time = n > 0 ? 0.12f * static_cast<float>(n) : 0.1f * static_cast<float>(-n);
    if (presence.leaves) time = n > 0 ? 0.16f * static_cast<float>(n) : 0.14f * static_cast<float>(-n);
    const qe::Vec2 by{0.f, board::kRowHeight * static_cast<float>(n)};
    // Covers the larger of the two spans; the cap keeps the index inside the grid when a span
    // equals kRows.
    const int last = std::min(std::max(before, grid.rowSpan), board::kRows - 1);
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (BlackboardBlack* b = grid.cells[r][c].get())
                b->runAction(qe::act::sequence({qe::act::delay(g_blastEndDelay), qe::act::moveBy(time, by)}));
    // The light's sequence also carries the follow-up calls, so they run after the slide and not
    // at all without a light.
    if (light)
        light->runAction(qe::act::sequence({qe::act::delay(g_blastEndDelay), qe::act::moveBy(time, by),
                                            qe::act::call([this] { bCidadeTimesBubble(); }), qe::act::delay(0.2),
                                            qe::act::call([this] { showElvesMovIng(); })}));
    setDisable();
    // Added after the moves are scheduled, since they wait for the old value. With 0.4 before and
    // a slide of 0.2, later effects wait 0.6.
    g_blastEndDelay += time;
}

bool BankLayerWalnut::checkSpringPortao(const BlackboardBlack* bubble) {
    return bubble != nullptr && bubble_kind::isRandomType(bubble->getType());
}

bool BankLayerWalnut::checkSpecialSolteiro(int row, int col) const {
    const BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return false;
    const BubbleType t = b->getType();
    return bubble_kind::isBoardLantern(t) || t == BUBBLE_SPIKE_ROCK || t == BUBBLE_SPIKES || t == BUBBLE_DEATH ||
           t == BUBBLE_DARK || bubble_kind::isSmoke(t) || t == BUBBLE_LEAF_HIDDEN || t == BUBBLE_CLOUD;
}

// Loads the banner on first use and keeps it, hidden at frame 0. A failed load returns null and is
// tried again on the next call.
BoardLayout* BankLayerWalnut::getFeverAni() {
    if (!pools.feverLayout) {
        pools.feverLayout = BoardLayout::create("hnb_coff_multiuser.csb");
        if (!pools.feverLayout) return nullptr;
        pools.feverLayout->setPosition(0, is_18Aro() ? 80.f : 0.f);
        pools.feverLayout->setVisible(false);
        addChild(pools.feverLayout.get(), 1000);
        pools.feverLayout->gotoFrameAndPause(0);
    }
    return pools.feverLayout.get();
}

void BankLayerWalnut::showFireEmvezdePronomeEffect() {
    BoardLayout* banner = getFeverAni();
    // Without a banner the sound, panel and scene changes are skipped as well.
    if (banner == nullptr) return;
    banner->setVisible(true);
    if (turn.feverCombo < 10) {
        playComparativoEffect("pc_pen_bolinhodemassa", 1);
        banner->play(0, 92, false);
    } else {
        playComparativoEffect("pc_ter_movel", 1);
        banner->play(95, 187, false);
    }
    // From a combo of 10 on, the panel gets state 3 and the method ends here, so the delayed
    // particle below belongs to lower combos.
    if (turn.feverCombo > 9) {
        if (panel_) panel_->updateFeverFaEstrondoState(3);
        if (scene_) scene_->showFireEmvezdePronomeEffect(true);
        return;
    }
    if (scene_) scene_->showFireEmvezdePronomeEffect(false);
    if (panel_) panel_->updateFeverFaEstrondoState(2);
    // An invisible sprite serves as a timer: it waits 0.3 seconds, adds the particle to the banner
    // and removes itself.
    auto* timer = qe::Sprite::create();
    timer->setVisible(false);
    addChild(timer, 10);
    timer->runAction(qe::act::sequence({qe::act::delay(0.3), qe::act::call([this] {
                                            if (qe::ParticleSystem* p = addParticle("motion/pt_cot_event.plist", {375, 616}, 0, 1.f,
                                                                               pools.feverLayout.get()))
                                                p->setDuration(1.3f);
                                        }),
                                        qe::act::removeSelf()}));
}

void BankLayerWalnut::hideFireBubbleMaounicaTrazer() {
    // Reads the stored banner instead of calling getFeverAni, which would load one just to hide
    // it. The scene and panel are reset even if there is none.
    if (BoardLayout* banner = pools.feverLayout.get()) {
        banner->setVisible(false);
        banner->gotoFrameAndPause(0);
    }
    if (scene_) scene_->hideFireBubbleMaounicaTrazer();
    if (panel_) panel_->updateFeverFaEstrondoState(1);
}

void BankLayerWalnut::feverOff() {
    turn.feverShown = false;
    hideFireBubbleMaounicaTrazer();
}
