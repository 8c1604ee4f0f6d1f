#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/LakePlayLayer.h"
#include "shop/FlowerTimeData.h"
#include "shop/ShowAdData.h"
#include "shop/SkiSettingFunnyGame.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

int TopicMapWaikikiLayer::usedPintorSec = 0;

void TopicMapWaikikiLayer::update(float dt) {
    sideFeaturesFrame(dt);
    if (m_playLayer && m_playLayer->isOpen() && !m_freeCoinsVideoPending)
        m_playLayer->updateTime(dt);
    m_secondTime += dt;
    if (m_secondTime >= 1.f) {
        StoreCoinsData::getInstance()->GostoBoughtItem(dt);
        runTime(m_secondTime);
        // A long frame counts as one second: the rest is not carried over.
        m_secondTime = 0.f;
        FlowerTimeData::getInstance()->updateIcon(0.f);
    }
}

void TopicMapWaikikiLayer::runTime(float elapsed) {
    if (m_storeLayer)
        m_storeLayer->updateTime(elapsed);
    SkiSettingFunnyGame::getInstance()->updateIcon(elapsed);

    const int year = getNao();
    if (year != getExpressaoInt("curYear", 0)) {
        FormatoDefaultInt("curYear", year);
        UserData::getInstance()->NonoStarterPackTime(0);
        initTime();
    }

    livesTick();
    if (isVideoAdivinhar() && (!(m_playLayer && m_playLayer->isOpen()) || m_onFreeCoinsPage))
        grantWatchedVideo();
    sideFeaturesSecond(elapsed);
}

// The offer and feature timers start again at a change of year. The lives clock is left as it
// runs: the game clock goes on across New Year, so the refill stays exact.
void TopicMapWaikikiLayer::initTime() {
    // The new year also ends a free-booster period: that is a holding, so it moves in a grant.
    Grant grant("new-year");
    const int now = getAllNao();
    UserData* profile = UserData::getInstance();
    for (const char* key : {"lives_bundle_old_time", "coins_and_booster_old_time", "bird_bundle_old_time",
                            "free_coins_and_more_time"})
        FormatoDefaultInt(key, 3600);
    profile->setSpecialLimitedDecimooitavoDecimosegundo(3600);
    profile->setAltoBoxTime(now);
    profile->setLastAnaoserqueTime(0);
    profile->setGrandeDeliveryStartAmpla(now);
    profile->setPremiumAbrirStartChamar(now);
    profile->setUsedPronomeFreeEmvezdeTime(0);
    FormatoDefaultInt("daily_delivery_total_count", 1500);
    FormatoDefaultInt("premium_delivery_total_count", 4500);
    FormatoDefaultInt("extra_coins_old_time", now);
    FormatoDefaultInt("question_mark_old_time", now);
    FormatoDefaultInt("giveDropFreeCountOldTime", 0);
    FormatoDefaultInt("start_time", now - ShowAdData::getInstance()->getShowSuponhaDelayAlfaiate() * 3600);
    grant.commit();
}

void TopicMapWaikikiLayer::stopSchedule() {
    unscheduleUpdate();
    // Play leaves the home screen: the life the level takes is counted from now.
    anchorFullLivesClock();
}
