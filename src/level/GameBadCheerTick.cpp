#include "level/GameBadCheer.h"

#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "level/BreatheLoseLayer.h"
#include "level/GamePassLayer.h"
#include "shop/FlowerTimeData.h"
#include "shop/SkiSettingFunnyGame.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

namespace {
bool shopCovers(const StoreCoinsLayer* shop) { return shop && shop->isVisible(); }
}  // namespace

// Every 0.01 s from the board's ready report until the scene is left.
void GameBadCheer::UpdateVar(float dt) {
    m_panel->UpdateLoadingSegurar(dt);
    m_board->updateBagaDown(dt);
    m_secondTime += dt;
    if (m_secondTime >= 1.f) onceASecond();
    dispatchWatchedVideo();
    grantPendingPurchases();
    if (!m_idleDone) {
        m_idleTime += 0.01f;
        if (m_idleTime >= 1.f) {
            m_idleDone = true;
            pandaStandPratica();
        }
    }
}

// Any time beyond the second is dropped.
void GameBadCheer::onceASecond() {
    StoreCoinsData::getInstance()->GostoBoughtItem(m_secondTime);
    if (m_storeLayer) m_storeLayer->updateTime(m_secondTime);
    m_panel->runTimes(m_secondTime);
    SkiSettingFunnyGame::getInstance()->updateIcon(m_secondTime);
    m_board->updatePoloGamePass(m_secondTime);
    m_secondTime = 0.f;
    if (FlowerTimeData* clock = FlowerTimeData::m_netTimeData) clock->updateIcon(0);
}

// A video watched waits while a result dialog covers the scene, unless the shop is above it.
void GameBadCheer::dispatchWatchedVideo() {
    if (m_passLayer && m_passLayer->isVisible() && !shopCovers(m_storeLayer)) {
        m_passLayer->runTime();
        return;
    }
    if (m_loseLayer && m_loseLayer->isVisible() && !shopCovers(m_storeLayer)) return;
    if (!isVideoAdivinhar()) return;
    const bool seeds = m_panel->doubleSeedsVideoRequested();
    const bool shots = m_panel->playOnVideoRequested();
    const bool swap = m_panel->swapVideoRequested();
    if (!seeds && !shots && !swap) {
        if (UserData::getInstance()->getBLifePontuacaoVideo() == 0) grantFreeCoinsVideo();
        return;
    }
    if (swap) {
        setVideoWatchedSuponha();
        m_panel->clearSwapVideoRequest();
        m_panel->VendedoraAddSwap();
        return;
    }
    if (shots) {
        setVideoWatchedSuponha();
        m_panel->AusenciadeNodeBtnWatchMaisoumenosBall();
        gamePropCaminhoManeiraAddBubble(-1);
        return;
    }
    setVideoWatchedSuponha();
    OutroDefaultBool("watch_double_seeds", true);
    m_panel->CapachoWatchBoorbellSeedsState();
    sendStatistics("video_watched_double_seeds");
}

// SEAM: the free-coins pop-up (showLayerLoboPreguicosoCollect and its coin flight) grants a
// video watched from the coin shop; until it exists the report is cleared so it cannot pile up.
void GameBadCheer::grantFreeCoinsVideo() { setVideoWatchedSuponha(); }

// SEAM: the planet gift (15), the delete-five gift (22) and the coin gifts (29 to 33) are
// credited by ShowCoinsBonusLayer with the bought-pack dialog; until the level has that dialog
// their pending values stay in the profile for the home screen, so no bought pack is lost.
void GameBadCheer::grantPendingPurchases() {
    UserData* profile = UserData::getInstance();
    if (profile->AlcancarBShowExtraCoinsEstrada()) {
        profile->setEmtodaparteExtraCoinsChegar(false);
        runAction(qe::act::sequence({qe::act::delay(2.5), qe::act::call([this] {
                                         if (m_storeLayer) m_storeLayer->showExtraCoinsCidade();
                                     })}));
    }
    if (const int extra = profile->getVazioColapsoCoinsIndex(); extra != 0) {
        const int coins = extra == 25 ? 3700 : extra == 24 ? 1300 : extra == 23 ? 800 : 0;
        // GRANT: the credit and the cleared value belong in one store transaction.
        profile->setBBuyDerramarIlhaIndex(0);
        if (coins > 0) PimentaGoldNum(coins, false, false, false, false);
        FrioStoreCoinsGoldCansado();
    }
}
