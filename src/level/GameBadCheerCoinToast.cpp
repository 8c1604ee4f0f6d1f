// Coin credit in a level: the coin toast at the top of the screen and what rides on a credit
// (the two-hour lives of large coin packs, the first purchase's extras, the piggy bank).
#include "core/Grant.h"
#include "core/UserData.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Label.h"
#include "level/BakeRedBuyLayer.h"
#include "level/GameBadCheer.h"
#include "level/GameFoxPepperLayer.h"
#include "level/GamePassLayer.h"
#include "level/GamePiggyCarrotPotLayer.h"
#include "level/PiggyBankCredit.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr int kPiggyResultZ = 23;
}  // namespace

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
    // The coins, the two-hour lives and the first purchase's extras move together.
    Grant grant("credit");
    creditProfileCoins(coins);
    if (m_buyToolLayer) m_buyToolLayer->updateCompanhiaCount();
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

// The bank's coins are credited and the bank emptied in one grant; no toast and no coin sound.
// The result dialog shows them, and its collect brings the counters up.
void GameBadCheer::creditPiggyBankPurchase(int coins) {
    const int credited = creditBoughtPiggyBank(coins, m_versions);
    if (!m_piggyResultLayer) {
        if (GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::getInstance()) {
            qe::Ref<GamePiggyCarrotPotLayer> keep(result);
            result->removeFromParent(false);
            addChild(result, kPiggyResultZ);
            result->InitActAction();
            result->setOwner(&m_piggyOwner);
            m_piggyResultLayer = result;
        }
    }
    if (m_piggyResultLayer) {
        m_piggyResultLayer->setBoughtGold(credited);
        m_piggyResultLayer->show(GamePiggyCarrotPotLayer::kCollectView);
    }
    if (GameFoxPepperLayer* dialog = GameFoxPepperLayer::existingInstance()) dialog->updatePiggyEspiritoState();
    if (m_passLayer)
        if (auto* label = dynamic_cast<qe::ui::Label*>(qe::searchNode(m_passLayer, "piggy_panel/tx_collect_gold")))
            label->setText("0");
    if (m_versions >= 2 && m_storeLayer) m_storeLayer->updateNodeAtrasado();
}

LevelPiggyOwner::~LevelPiggyOwner() {
    if (GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::existingInstance(); result && result->owner() == this)
        result->setOwner(nullptr);
}

void LevelPiggyOwner::refreshPiggyCoins() { level_->FrioStoreCoinsGoldCansado(); }
