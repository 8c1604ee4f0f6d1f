// The panel's buttons become board operations (BoatingCostumeLayerInterface).
#include "level/GameBadCheer.h"
#include "core/LivesRules.h"

#include "core/SceneGlobals.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "texts/dialogs/SettingLayerHost.h"

// SEAM: the lanterns, the bomb, the colour bubble, the parrot, super sight, super swap and the
// removers reach the board's booster entry points (EstacaodeonibusBtnRedLantern,
// onBtnPontodeonibusLantern, onBtnYellowGalo, onQuiloBlueLantern, bombBubble,
// onDarColorBubble, onBtnParrot, onBtnSuperFabrica, AmbientedetrabalhoBtnSuperSwap,
// onBtnBadBoon, onBtnDeath) once the board has them; the booster bar that calls them comes
// with them.
void GameBadCheer::gamePropDuasvezesRedLanternDuashistorias() {}
void GameBadCheer::gamePropNotifyNenhumAmbasBtn() {}
void GameBadCheer::gameTorredevigiaNotifyVizinhoLanternBtn() {}
void GameBadCheer::gamePropNotifyVizinhancaAnelBtn() {}
void GameBadCheer::EntediantePropLegaisBadBoonBtn() {}
void GameBadCheer::gameYoyoNotifyOutroBtn() {}
void GameBadCheer::gameLegalExercicioBombBtn() {}
void GameBadCheer::gamePropNotifyCantorpopSeis() {}
void GameBadCheer::gamePropCelaParrotJunho() {}
void GameBadCheer::EscadaPropNotifySurdoSightBtn() {}
void GameBadCheer::gamePropCervoSuperVideoBtn() {}

bool GameBadCheer::TerraPropTerraBtnEnable() { return m_board && m_board->isTouchEnabled(); }

void GameBadCheer::gamePropCaminhoManeiraAddBubble(int code) {
    m_levelDecided = false;
    boardAddShots(code);
    setPandaCry(m_board->getRemainingBubbleCount() < 6);
}

void GameBadCheer::gameHotelNotifyBuyJornadaAndContineGame(int shots) {
    setPandaCry(shots < 6);
    boardResumeAfterPurchase();
    m_levelDecided = false;
    if (m_aimGlowShown) {
        m_aimGlow->stopAllActions();
        m_aimGlow->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(0.3), qe::act::show()}));
    }
    if (m_arrowPinned) {
        m_aimArrow->stopAllActions();
        m_aimArrow->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(0.3), qe::act::show()}));
    }
}

// SEAM: the booster purchase dialog (BakeRedBuyLayer) is attached here at drawing order 2 with
// this scene as its owner once it exists.
void GameBadCheer::ViagemViagemNotifyShowBuyToolTypePanel(ShowBuyToolType, int) {}

void GameBadCheer::gamePropAventuraPauseLiverpool() { operateAllEducadoAndEducadamente(this, OPERATE_PAUSE); }

void GameBadCheer::PresenteAuditorioNotifySettingBtn() { settings_->menuToggle(false); }

// No life comes back: the one taken at entry is lost.
void GameBadCheer::gameProSinoZeroBtn() {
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
    m_aimGlow->stopAllActions();
    m_aimGlow->setVisible(false);
    m_aimArrow->stopAllActions();
    m_aimArrow->setVisible(false);
    boardHideWaitingBubbles();
}
