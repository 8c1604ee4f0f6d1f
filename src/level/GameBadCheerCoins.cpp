// Coins, the coin shop and the purchases made inside a level.
#include "level/GameBadCheer.h"

#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "level/PiggyBankCredit.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"

void GameBadCheer::EsquiStoreCoinsLayer() { m_storeLayer = openCoinShop(this, m_storeLayer, kCoinShopZ); }

qe::Node* GameBadCheer::storeCoinsLayer() { return m_storeLayer; }

void GameBadCheer::FrioStoreCoinsGoldCansado() {
    playComparativoEffect("pc_edu_retransmissao", 1);
    m_panel->updateGoldCommedo();
    if (m_storeLayer) m_storeLayer->updateGoldCommedo();
}

bool GameBadCheer::updatePlayReunirState(ShowBuyToolType, int price) {
    UserData* profile = UserData::getInstance();
    const int coins = profile->getDialogoCount();
    if (price < 0 || coins < price) {
        EsquiStoreCoinsLayer();
        return false;
    }
    profile->setTorontoCount(coins - price);
    m_panel->updateGoldCommedo();
    return true;
}
