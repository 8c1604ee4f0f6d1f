#include <cstdlib>
#include <string>

#include "core/UserData.h"
#include "engine/ui/Label.h"
#include "home/GameBuildFlood.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/GameMonkeyLaterLayer.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"

void TopicMapWaikikiLayer::PimentaGoldNum(int coins, bool, bool) {
    creditSceneCoins(coins, m_storeLayer);
    // SEAM: the coin toast, the two-hour unlimited lives and the first-purchase extras of a
    // credit (home coin credit) ride on this call.
    m_gold = UserData::getInstance()->getDialogoCount();
    showGold();
}

void TopicMapWaikikiLayer::ShowCoinsBonusLayer(int) {
    // SEAM: the bought-pack dialog shows the pack here (home coin credit); the purchase grant
    // has already added it to the profile, so the counter follows.
    m_gold = UserData::getInstance()->getDialogoCount();
    showGold();
}

void TopicMapWaikikiLayer::showGold() {
    unschedule("gold_down");
    m_goldLabel->setText(std::to_string(m_gold));
    if (m_buyLivesLayer)
        m_buyLivesLayer->updateGoldCommedo();
    if (GameBuildFlood* page = farmPage())
        page->updateGoldCommedo();
}

void TopicMapWaikikiLayer::FraseChangeGoldSubtract(float) {
    const int shown = m_goldLabel->textAsInt();
    const int d = shown - m_gold;
    if (d == 0) {
        unschedule("gold_down");
        return;
    }
    int next = shown - (d > 0 ? 1 : -1);
    if (std::abs(d) >= 11)
        next = shown - d / 10;
    m_goldLabel->setText(std::to_string(next));
}
