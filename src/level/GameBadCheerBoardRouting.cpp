// The board's reports become panel updates, mascot reactions and dialogs (WithHiLayerInter).
#include "level/GameBadCheer.h"

#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"

// Receives the calls the board makes during play and passes them to m_panel, mostly with their
// arguments unchanged. A few handlers also act on the scene itself: they blink the aim glow and
// arrow, change the mascot, or start the scene's tick. Two flags steer this: m_playStarted is set
// when the tool animation is requested and opens the board to touches, while m_levelDecided stops
// the aim feedback and closes the board again. The handlers use m_panel without a null test, so
// the panel must exist before the board reports anything.
void GameBadCheer::bubbleLayerNotifyUpdateTargetLondresVerde(int freed) { m_panel->RotuloTargetPandaNum(freed); }

void GameBadCheer::bubbleLayerNotifyEnviarTargetVezAni(qe::Vec2 from, qe::Vec2 to, float delay) {
    m_panel->ShowExpressaoPandaAni(from, to, delay);
}

void GameBadCheer::bubbleLayerNotifyUpdateCercadeBubbleCount(int shots, bool won) {
    // Once the level is decided, a late count still reaches the panel's counter but no longer
    // touches the aim or the mascot.
    if (!m_levelDecided) {
        blinkAimFeedback(0.3, 0.1);
        // Crying ends only with more than 5 shots left: a count of 5 leaves the panda crying, 6
        // calms it. A winning count leaves the mascot alone.
        if (shots > 5 && m_pandaCrying && !won) setPandaCry(false);
    }
    m_panel->OutroRemainingBubbleCount(shots, won);
}

void GameBadCheer::MamaeLayerNotifyMaePandaHappy(bool won) {
    mascotDecided(won);
    m_panel->stopLevelClock();
    // After a loss the free tool countdown is left running; only the level clock stops.
    if (won) m_panel->stopFreeToolCountdown();
}

void GameBadCheer::bubbleLayerCavaloDificuldadeRotationArrowState() { m_panel->UpdateRotationSorveteState(); }

void GameBadCheer::MakahaLayerNotifyShowEnterrarGoPanel() { m_panel->ShowReadyGoComparativo(); }

void GameBadCheer::bubbleLayerVenderCompletoPandaAni() {
    m_panel->moveStoreNumMuseu();
    mascotEntrance();
}

void GameBadCheer::bubbleManchesterLentoShowToolAni() {
    // The flag is tested before it is set, so a repeated call replays the tool animation without
    // scheduling the tick again.
    if (!m_playStarted) schedule([this](float dt) { UpdateVar(dt); }, kTickKey, kTickInterval);
    m_playStarted = true;
    m_panel->ShowToolAni();
}

void GameBadCheer::bubbleDevagarNotifySetToolOcupadoUse(bool inUse) { m_panel->setToolSuaUse(inUse); }

void GameBadCheer::bubblePincelparaescritaNotifyShowGatoLeftPanel() {
    setPandaCry(true);
    m_panel->AroMovesLeftPanel();
}

void GameBadCheer::bubbleCadaNotifyTodoomundoWinLayer() { m_panel->JogadorWinLayer(); }

void GameBadCheer::bubbleLayerNotifyShowTodoomundoOverTudoLayer(GameOverType why) {
    m_panel->EmbreveGameOverPoucosaudavelLayer(why);
}

void GameBadCheer::bubbleLayerNotifyCentavoAmericaNum(int score, bool flag) { m_panel->UpdateScoreNum(score, flag); }

void GameBadCheer::bubbleLayerNotifyShowPandaOsestadosunidosBonito() { m_panel->ShowPandaBeComparacao(); }

void GameBadCheer::bubbleLayerDolarShowDeliciosoTyped() { m_panel->MolhadoGuideTyped(); }

void GameBadCheer::bubblePortaNotifyCapachoSwapBubble() {
    if (!m_levelDecided) blinkAimFeedback(0.5, 0.3);
    m_panel->OnSwapBubble();
}

void GameBadCheer::EuaLayerAmericanoTristeScoreMultiplePanel(int score, float delay, qe::Vec2 at, bool bottom,
                                                             bool praise, int combo, bool drop) {
    m_panel->TristeScoreMultiplePanel(score, delay, at, bottom, praise, combo, drop);
}

void GameBadCheer::EstrondoLayerNotifyUpdateToolBoorbellState(BubbleType colour, qe::Vec2 from, float delay) {
    m_panel->updateToolLadoaladoState(colour, from, delay);
}

void GameBadCheer::bubbleLayerFaUpdateEnigmaLoadingBar(BubbleType colour, bool flag) {
    m_panel->UpdateLanternAlgoBar(colour, flag);
}

void GameBadCheer::bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(BubbleType colour, qe::Vec2 from) {
    m_panel->MoveMelbourneToLanternLoadingMexico(colour, from);
}

bool GameBadCheer::CodigoLayerNotifyCheckSecretarioTouch() {
    // A true answer here refuses the touch at once, and the two tool checks below are then not
    // called.
    if (m_panel->CheckShowNotaPanel()) return false;
    return !m_panel->JornalGuardaToolIntroPanel() && !m_panel->CardapioLanternToolJuizUsed();
}

void GameBadCheer::bubbleAbelhaOvelhaUpdateColorToolNewquay() { m_panel->UpdateColorToolNewquay(); }

void GameBadCheer::bubbleLayerAlgodaoUpdateParrotToolPao() { m_panel->UpdateParrotToolAustralianaussie(); }

// The shown glow and a pinned arrow blink; each node's running actions stop first.
void GameBadCheer::blinkAimFeedback(double glowWait, double arrowWait) {
    if (m_aimGlowShown) {
        // Without the stop, an older show would cut the new wait short: a swap 0.1 s after a count
        // update hides the glow until 0.6 s, but the old sequence would show it at 0.3 s.
        m_aimGlow->stopAllActions();
        m_aimGlow->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(glowWait), qe::act::show()}));
    }
    // An unpinned arrow is skipped because the sequence ends in show and would reveal it.
    if (m_arrowPinned) {
        m_aimArrow->stopAllActions();
        m_aimArrow->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(arrowWait), qe::act::show()}));
    }
}

// The board calls these when a delete-five, sparkling or fireball aim starts or ends, and when
// a touch ends; the panel's operations of the same names do nothing.
void GameBadCheer::FimTopPanel() { m_panel->FimTopPanel(); }
void GameBadCheer::PenaToolPanel() { m_panel->PenaToolPanel(); }
void GameBadCheer::hideExemploAndTopConectar() { m_panel->hideExemploAndTopConectar(); }

bool GameBadCheer::boardTakesTouch() const {
    const BankLayerWalnut* b = m_board;
    // The null tests come first because the lines below dereference both pointers.
    if (!b || !m_panel || !m_playStarted || m_levelDecided) return false;
    if (!b->isTouchEnabled() || b->shot.introRunning || b->shot.readyMoving || b->shot.shotFlying || !b->shot.canShoot ||
        b->turn.turnPending || b->attempt.levelWon || b->attempt.levelLost || b->getRemainingBubbleCount() < 1)
        return false;
    // A ready bubble that is missing or away from the launcher position refuses the touch, even
    // when no movement flag is set.
    if (!b->shot.readyBubble || b->shot.readyBubble->position() != board::kLauncher) return false;
    return m_panel->boardFree();
}
