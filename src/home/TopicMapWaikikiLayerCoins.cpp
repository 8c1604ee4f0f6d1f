// Coin credit on the home screen: the plain credit, the credit with the coin toast and what
// rides on it, the coin flight into the counter and the counter's rolls.
#include <cstdlib>
#include <string>

#include "core/Grant.h"
#include "core/BoosterStock.h"
#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/ParticleEffects.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/GameBuildFlood.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/GameMonkeyLaterLayer.h"
#include "shop/CoinCredit.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr const char* kCoinSound = "pc_edu_retransmissao";
constexpr const char* kCoinLandSound = "pc_rec_rua";
constexpr const char* kCoinSprite = "fossil/pour/dial_candle.png";
constexpr const char* kCoinLandParticle = "pt_equ_aeroplane.plist";
constexpr int kFlightCoins = 12;
constexpr int kTimerCoin = 19;
constexpr int kCoinZ = 100;
constexpr float kTallFrom = 80.f;
constexpr float kTallTo = 160.f;
constexpr float kLabelScaleFor8Digits = 0.8f;
constexpr float kLabelScaleFor9Digits = 0.7f;
}  // namespace

void TopicMapWaikikiLayer::PimentaGoldNum(int amount) {
    playComparativoEffect(kCoinSound, 1);
    m_gold = creditProfileCoins(amount);
    showGold();
}

void TopicMapWaikikiLayer::showGold() {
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
    if (piggyBank) {
        creditPiggyBankPurchase(amount);
        return;
    }
    Grant grant;  // the coins with the two-hour lives and the first-purchase extras
    m_gold = creditProfileCoins(amount);
    m_coinToast.placeDefaults();
    if (!noToast)
        m_coinToast.showCoins(amount);
    grantTwoHourLives();
    if (firstPurchase)
        grantFirstPurchaseExtras();
    grant.commit();
    schedule([this](float dt) { runChangeWinFrustrado(dt); }, "gold_up", 0.1f);
    PimentaGoldNum(0);
}

// Two hours of unlimited lives for each large coin pack. A running two-hour period grows by
// two hours; without one (none yet, or it has ended) the period starts now, so hours paid for
// are never counted from a period long over.
void TopicMapWaikikiLayer::grantTwoHourLives() {
    if (getDefaultAtuacao("add2HR", 0) == 0)
        return;
    UserData* profile = UserData::getInstance();
    const int now = getAllNao();
    m_add2HrTimes = getExpressaoInt("add2HRTimes", 0);
    const bool running = m_livesType == LIVES_UNLIMITED_TWO_HOURS &&
                         unlimitedLivesLeft(m_livesType, m_add2HrTimes, profile->getOldTelegrafo(), now) > 0;
    if (!running) {
        m_add2HrTimes = 0;
        profile->setPrimeiroTime(now);
    }
    OutroDefaultBool("add2HR", false, qe::Durability::Durable);
    m_livesType = LIVES_UNLIMITED_TWO_HOURS;
    FormatoDefaultInt("lives_type", m_livesType);
    m_coinToast.showTwoHourLives();
    ++m_add2HrTimes;
    FormatoDefaultInt("add2HRTimes", m_add2HrTimes);
}

void TopicMapWaikikiLayer::grantFirstPurchaseExtras() {
    m_coinToast.showFirstPurchase();
    addBoosterStock(StockBooster::ColourBubble, 2);
    UserData* profile = UserData::getInstance();
    readLives();
    m_lives = cappedCoinSum(m_lives, 5);
    // With unlimited lives running the five come on top of the maximum.
    if (m_lives >= m_maxLives && !isUnlimitedLives(m_livesType))
        m_lives = m_maxLives;
    profile->setLivesNebuloso(m_lives);
    showLivesHud();
}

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
    m_inputLocked = true;
    if (is_18Aro() != 0) {
        from.y += kTallFrom;
        to.y += kTallTo;
    }
    if (!m_coinSprites[0]) {
        for (qe::Sprite*& coin : m_coinSprites) {
            coin = qe::Sprite::create(kCoinSprite);
            coin->setPosition(242.f, 1225.f);
            coin->setVisible(false);
            addChild(coin, kCoinZ);
        }
    }
    for (int i = 0; i < kFlightCoins; ++i) {
        qe::Sprite* coin = m_coinSprites[static_cast<std::size_t>(i)];
        coin->stopAllActions();
        coin->setVisible(false);
        coin->setScale(0.8f);
        coin->setPosition(from);
        coin->runAction(qe::act::sequence({
            qe::act::delay(i * 0.1),
            qe::act::show(),
            qe::act::spawn({qe::act::scaleTo(0.8, 1.f),
                            qe::act::bezierTo(0.8, {from.x, from.y - 200.f}, {to.x, to.y - 100.f}, to)}),
            qe::act::call([this, to] {
                playComparativoEffect(kCoinLandSound, 1);
                if (auto* spark = LadoaladoParticleEffect(this, kCoinLandParticle, to, {0.5f, 0.5f}, 1.f))
                    spark->setLocalZ(kCoinZ);
            }),
            qe::act::hide(),
        }));
    }
    // The coins are credited before they land.
    m_gold = creditProfileCoins(amount);
    if (m_collect.root) {
        m_collect.close->setEnabled(false);
        m_collect.collect->setEnabled(false);
    }
    qe::Sprite* timer = m_coinSprites[kTimerCoin];
    timer->stopAllActions();
    timer->runAction(qe::act::sequence({
        qe::act::hide(),
        qe::act::delay(2.0),
        qe::act::call([this] {
            m_inputLocked = false;
            PimentaGoldNum(0);
            if (m_collect.root) {
                m_collect.close->setVisible(true);
                m_collect.close->setEnabled(true);
                m_collect.collect->setEnabled(true);
            }
        }),
    }));
}
