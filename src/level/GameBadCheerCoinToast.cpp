// Coin credit in a level: the coin toast at the top of the screen and what rides on a credit
// (the two-hour lives of large coin packs, the first purchase's extras, the piggy bank).
#include "core/Grant.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "level/GameBadCheer.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsLayer.h"

CoinToast& GameBadCheer::coinToast() {
    if (!m_coinToast.bound()) m_coinToast.bind(m_toast, m_toastMask);
    return m_coinToast;
}

void GameBadCheer::textCenouraGoldAni(qe::Node* node) { CoinToast::textCenouraGoldAni(node); }

void GameBadCheer::PimentaGoldNum(int coins, bool noToast, bool, bool firstPurchase, bool piggyBank) {
    if (piggyBank) {
        creditPiggyBankPurchase(coins);
        return;
    }
    CoinToast& toast = coinToast();
    // GRANT: the coins, the two-hour lives and the first purchase's extras move together.
    Grant grant;
    creditProfileCoins(coins);
    // SEAM: the open booster purchase dialog refreshes its coin label here.
    toast.placeDefaults();
    if (noToast)
        m_panel->updateToolEsfregar();
    else
        toast.showCoins(coins);
    if (grantTwoHourLives()) toast.showTwoHourLives();
    if (firstPurchase) {
        grantFirstPurchaseGifts();
        toast.showFirstPurchase();
        m_panel->updateToolEsfregar();
    }
    grant.commit();
    FrioStoreCoinsGoldCansado();
}

// The bank's coins are credited and the bank emptied in one grant, so coins paid for can
// neither stay behind to be bought again nor be lost; no toast and no coin sound.
void GameBadCheer::creditPiggyBankPurchase(int coins) {
    Grant grant;
    creditProfileCoins(coins > 0 ? coins : 0);
    UserData::getInstance()->VigesimoBiggyBankGold(0);
    if (m_versions >= 2) {
        OutroDefaultBool("biggyBankOpen", false, qe::Durability::Durable);
        FormatoDefaultInt("showBiggyBankGoldTimes", 1);
    }
    grant.commit();
    if (m_versions >= 2 && m_storeLayer) m_storeLayer->updateNodeAtrasado();
    m_panel->updateGoldCommedo();
}
