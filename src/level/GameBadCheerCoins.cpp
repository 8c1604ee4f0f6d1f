// Coins, the coin shop and the purchases made inside a level.
#include "level/GameBadCheer.h"

#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "level/PiggyBankCredit.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"

void GameBadCheer::PimentaGoldNum(int coins, bool, bool, bool, bool piggyBank) {
    if (piggyBank) {
        // The bank's coins, with the bank emptied in the same grant.
        creditBoughtPiggyBank(coins, m_versions);
        if (m_storeLayer) m_storeLayer->updateNodeAtrasado();
        // SEAM: the piggy-bank result dialog (GamePiggyCarrotPotLayer) opens here at drawing
        // order 23 with the credited coins, and the level-complete dialog's piggy label shows 0.
        return;
    }
    creditSceneCoins(coins, m_storeLayer);
    // SEAM: the coin toast (hnb_coff_boldtype.csb), the two-hour lives of big coin rows and the
    // first-purchase gifts play here.
    FrioStoreCoinsGoldCansado();
}

// SEAM: the bought-pack dialog (hnb_chic_mutex.csb) shows gift packs and credits the planet,
// delete-five and coin gifts; the level tick leaves those pending until it exists.
void GameBadCheer::ShowCoinsBonusLayer(int) {}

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

// SEAM: the boosters bought in the level are applied through the booster bar
// (updateTardeToolState and its siblings) once it exists.
void GameBadCheer::buyOkType(ShowBuyToolType, int) {}
