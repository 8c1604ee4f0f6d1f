// Coin credit in a level: the shop's grant of bought coins (shop/BoughtCoins.h), shown with the
// coin toast at the top of the screen and what rode on it (the two-hour lives of large coin
// packs, the first purchase's extras), or the piggy bank's result dialog.
#include "core/KeptInstance.h"
#include "core/UserData.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Label.h"
#include "level/BakeRedBuyLayer.h"
#include "level/GameBadCheer.h"
#include "level/GameFoxPepperLayer.h"
#include "level/GamePassLayer.h"
#include "level/GamePiggyCarrotPotLayer.h"
#include "shop/BoughtCoins.h"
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
    const BoughtCoinsGiven given = grantBoughtCoins({coins, firstPurchase, piggyBank, false, m_versions});
    if (given.piggyBank) {
        showPiggyBankPurchase(given);
        return;
    }
    CoinToast& toast = coinToast();
    if (m_buyToolLayer) m_buyToolLayer->updateCompanhiaCount();
    toast.placeDefaults();
    if (noToast)
        m_panel->updateToolEsfregar();
    else
        toast.showCoins(coins);
    if (given.twoHourLives) toast.showTwoHourLives();
    if (given.firstPurchase) {
        toast.showFirstPurchase();
        m_panel->updateToolEsfregar();
    }
    FrioStoreCoinsGoldCansado();
}

// The bank's coins were credited and the bank emptied; no toast and no coin sound. The result
// dialog shows them, and its collect brings the counters up.
void GameBadCheer::showPiggyBankPurchase(const BoughtCoinsGiven& given) {
    if (!m_piggyResultLayer) {
        if (GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::getInstance()) {
            moveInto(result, this, kPiggyResultZ);
            result->InitActAction();
            result->setOwner(&m_piggyOwner);
            m_piggyResultLayer = result;
        }
    }
    if (m_piggyResultLayer) {
        m_piggyResultLayer->setBoughtGold(given.coins);
        m_piggyResultLayer->show(GamePiggyCarrotPotLayer::kCollectView);
    }
    if (GameFoxPepperLayer* dialog = GameFoxPepperLayer::existingInstance()) dialog->updatePiggyEspiritoState();
    if (m_passLayer)
        if (auto* label = dynamic_cast<qe::ui::Label*>(qe::searchNode(m_passLayer, "piggy_panel/tx_collect_gold")))
            label->setText("0");
    if (given.bankClosed && m_storeLayer) m_storeLayer->updateNodeAtrasado();
}

LevelPiggyOwner::~LevelPiggyOwner() {
    if (GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::existingInstance(); result && result->owner() == this)
        result->setOwner(nullptr);
}

void LevelPiggyOwner::refreshPiggyCoins() { level_->FrioStoreCoinsGoldCansado(); }
