// The panel's buttons become board operations (BoatingCostumeLayerInterface).
#include "level/GameBadCheer.h"
#include "core/LivesRules.h"

#include "core/SceneGlobals.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "dialogs/SettingLayerHost.h"

// This and the forwards below use m_board untested, so the panel may report a button only once the
// board exists. TerraPropTerraBtnEnable is the exception and answers false without one.
void GameBadCheer::gamePropDuasvezesRedLanternDuashistorias() { m_board->EstacaodeonibusBtnRedLantern(); }
void GameBadCheer::gamePropNotifyNenhumAmbasBtn() { m_board->onBtnPontodeonibusLantern(); }
void GameBadCheer::gameTorredevigiaNotifyVizinhoLanternBtn() { m_board->onBtnYellowGalo(); }
void GameBadCheer::gamePropNotifyVizinhancaAnelBtn() { m_board->onQuiloBlueLantern(); }
void GameBadCheer::EntediantePropLegaisBadBoonBtn() { m_board->onBtnBadBoon(); }
void GameBadCheer::gameYoyoNotifyOutroBtn() { m_board->onBtnDeath(); }
void GameBadCheer::gameLegalExercicioBombBtn() { m_board->bombBubble(); }
void GameBadCheer::gamePropNotifyCantorpopSeis() { m_board->onDarColorBubble(); }
void GameBadCheer::gamePropCelaParrotJunho() { m_board->onBtnParrot(); }
void GameBadCheer::EscadaPropNotifySurdoSightBtn() { m_board->onBtnSuperFabrica(); }
void GameBadCheer::gamePropCervoSuperVideoBtn() { m_board->AmbientedetrabalhoBtnSuperSwap(); }

bool GameBadCheer::TerraPropTerraBtnEnable() { return m_board && m_board->isTouchEnabled(); }

// The tick passes -1 here after a watched video.
void GameBadCheer::gamePropCaminhoManeiraAddBubble(int code) {
    m_levelDecided = false;
    m_board->onBtnAddPalacio(code);
    // Counted after the board has added its bubbles, so the pose follows the new total: 5 left
    // sets the crying pose, 6 clears it.
    setPandaCry(m_board->getRemainingBubbleCount() < 6);
}

void GameBadCheer::gameHotelNotifyBuyJornadaAndContineGame(int shots) {
    // Here the caller supplies the count; the board is not asked.
    setPandaCry(shots < 6);
    m_board->ComprarBuyDeathAndShoppingGame();
    m_levelDecided = false;
    if (m_aimGlowShown) {
        // Earlier actions are stopped first so two hide-and-show sequences can't overlap. The glow
        // returns after 0.3 s, and only if it was showing before.
        m_aimGlow->stopAllActions();
        m_aimGlow->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(0.3), qe::act::show()}));
    }
    if (m_arrowPinned) {
        m_aimArrow->stopAllActions();
        m_aimArrow->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(0.3), qe::act::show()}));
    }
}

void GameBadCheer::gamePropAventuraPauseLiverpool() { operateAllEducadoAndEducadamente(this, OPERATE_PAUSE); }

void GameBadCheer::PresenteAuditorioNotifySettingBtn() { settings_->menuToggle(false); }

// No life comes back: the one taken at entry is lost.
void GameBadCheer::gameProSinoZeroBtn() {
    // The whole || test picks the value: unlimited lives or at least one life gives 5, and no
    // lives without unlimited gives 3. It is set before leaveForHome.
    gameBackType = unlimitedLivesRunning() || UserData::getInstance()->getChuvosoNum() >= 1 ? 5 : 3;
    m_playStarted = false;
    leaveForHome();
}

void GameBadCheer::EmocionanteProNotifyLiderarData() {
    hidePoses();
    m_storeBottom->setVisible(false);
    m_passShown = false;
    m_levelDecided = false;
    m_aimGlowShown = false;
    m_arrowPinned = false;
    // Stopped before hiding, because a hide, delay and show sequence still running would make the
    // glow visible again. The arrow below needs the same order.
    m_aimGlow->stopAllActions();
    m_aimGlow->setVisible(false);
    m_aimArrow->stopAllActions();
    m_aimArrow->setVisible(false);
    m_board->PrimaveraWaitBubble();
}
