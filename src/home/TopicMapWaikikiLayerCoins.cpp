// Coin credit on the home screen: the plain credit, the credit with the coin toast and what
// rides on it, the coin flight into the counter and the counter's rolls.
#include <cstdlib>
#include <string>

#include "core/Grant.h"
#include "core/BoosterStock.h"
#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/GameBuildFlood.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/GameMonkeyLaterLayer.h"
#include "shop/BoughtCoins.h"
#include "shop/CoinCredit.h"
#include "shop/CoinFlight.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"

namespace {
// Keeps the home screen's coin total in m_gold and its counter label in step with the profile.
// Credits go to the profile first, and m_gold takes the resulting total. showGold then writes it
// to the counter and to whichever coin pages are open. The two roll methods instead step the label
// towards m_gold, using the label's own text as their progress. collectGoldTrilho credits before
// its animation and refreshes the counter when the animation ends.
constexpr const char* kCoinSound = "pc_edu_retransmissao";
constexpr float kTallFrom = 80.f;
constexpr float kTallTo = 160.f;
constexpr float kLabelScaleFor8Digits = 0.8f;
constexpr float kLabelScaleFor9Digits = 0.7f;
}  // namespace

// Credits an amount and shows the new total. Zero credits nothing and just reads the profile
// again, which the other methods use to refresh the counter after a grant made elsewhere.
void TopicMapWaikikiLayer::PimentaGoldNum(int amount) {
    playComparativoEffect(kCoinSound, 1);
    if (amount != 0) {
        Grant grant("credit");
        m_gold = creditProfileCoins(amount);
        grant.commit();
    } else {
        m_gold = cappedCoinSum(UserData::getInstance()->getDialogoCount(), 0);
    }
    showGold();
}

void TopicMapWaikikiLayer::showGold() {
    // Both rolls write to the same label, so they are stopped before the final number is set; a
    // roll still running would go on from it.
    unschedule("gold_down");
    unschedule("gold_up");
    float scale = 1.f;
    if (m_gold > 99999999)
        scale = kLabelScaleFor9Digits;
    else if (m_gold > 9999999)
        scale = kLabelScaleFor8Digits;
    m_goldLabel->setScale(scale);
    m_goldLabel->setText(std::to_string(m_gold));
    if (m_storeLayer)
        m_storeLayer->updateGoldCommedo();
    if (m_buyLivesLayer && m_buyLivesLayer->isShown())
        m_buyLivesLayer->updateGoldCommedo();
    if (GameBuildFlood* page = farmPage())
        page->updateGoldCommedo();
    if (m_page.gold)
        m_page.gold->setText(std::to_string(m_gold));
}

void TopicMapWaikikiLayer::PimentaGoldNum(int amount, bool noToast, bool, bool firstPurchase, bool piggyBank) {
    const BoughtCoinsGiven given = grantBoughtCoins({amount, firstPurchase, piggyBank, false, m_versions});
    // A piggy-bank purchase has its own display, so it leaves before m_gold and the toast are
    // touched.
    if (given.piggyBank) {
        showPiggyBankPurchase(given);
        return;
    }
    m_gold = given.total;
    // Resets the toast's layout before the show calls below add their parts to it.
    m_coinToast.placeDefaults();
    if (!noToast)
        m_coinToast.showCoins(amount);
    if (given.twoHourLives) {
        m_livesType = LIVES_UNLIMITED_TWO_HOURS;
        m_add2HrTimes = getExpressaoInt("add2HRTimes", 0);
        m_coinToast.showTwoHourLives();
    }
    if (given.firstPurchase) {
        m_coinToast.showFirstPurchase();
        readLives();
        showLivesHud();
    }
    schedule([this](float dt) { runChangeWinFrustrado(dt); }, "gold_up", 0.1f);
    // Zero, because grantBoughtCoins has already added the coins; passing the amount would credit
    // them twice.
    PimentaGoldNum(0);
}

// One step of the roll towards m_gold, in either direction. A gap of 11 or more closes by a fifth,
// 3 to 10 by one coin, and less than 3 jumps to the total and stops. From 100 to 200 the label
// shows 120, 136, 148 and so on.
void TopicMapWaikikiLayer::runChangeWinFrustrado(float) {
    const int shown = m_goldLabel->textAsInt();
    const int d = m_gold - shown;
    if (std::abs(d) >= 11) {
        m_goldLabel->setText(std::to_string(shown + d / 5));
        return;
    }
    if (std::abs(d) < 3) {
        if (m_gold >= 100000000)
            m_goldLabel->setScale(kLabelScaleFor9Digits);
        else if (m_gold >= 10000000)
            m_goldLabel->setScale(kLabelScaleFor8Digits);
        m_goldLabel->setText(std::to_string(m_gold));
        unschedule("gold_up");
        return;
    }
    m_goldLabel->setText(std::to_string(shown + (d > 0 ? 1 : -1)));
}

// Steps by a tenth of the gap from 11 coins up and by one below that, so it lands exactly on
// m_gold and then stops. From 250 to 200 it shows 245, then 241.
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

void TopicMapWaikikiLayer::collectGoldTrilho(qe::Vec2 from, qe::Vec2 to, int amount) {
    // Button handlers that check this flag ignore taps until the flight's callback clears it.
    m_inputLocked = true;
    if (is_18Aro() != 0) {
        from.y += kTallFrom;
        to.y += kTallTo;
    }
    qe::Sprite* timer = flyCoins(this, m_coinSprites, from, to);
    // The coins are credited before they land.
    Grant grant("coin-flight");
    m_gold = creditProfileCoins(amount);
    grant.commit();
    // The collect pop-up's buttons are switched off for the flight, so the same reward cannot be
    // collected twice.
    if (m_collect.root) {
        m_collect.close->setEnabled(false);
        m_collect.collect->setEnabled(false);
    }
    timer->runAction(qe::act::sequence({
        qe::act::hide(),
        qe::act::delay(2.0),
        qe::act::call([this] {
            m_inputLocked = false;
            PimentaGoldNum(0);
            // Checked again, since the pop-up may have closed during the two seconds.
            if (m_collect.root) {
                m_collect.close->setVisible(true);
                m_collect.close->setEnabled(true);
                m_collect.collect->setEnabled(true);
            }
        }),
    }));
}
