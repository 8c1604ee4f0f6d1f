// The free-collect pop-up: the reward of a watched video (coins, or the first card's colour
// bubble), collected into the coin counter, then the offer of another video; also the notice
// of the lives dialog's limit.
#include <string>

#include "core/Grant.h"
#include "core/BoosterStock.h"
#include "core/HostBridge.h"
#include "core/LivesRules.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TopicMapWaikikiLayerFreeCoinsParts.h"
#include "home/GameMonkeyLaterLayer.h"
#include "level/LevelDialogKit.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsLayer.h"

using namespace free_coins;

namespace {
constexpr const char* kPopupFile = "hnb_chic_she.csb";
constexpr int kPopupZ = 12;
// Frames of the pop-up's timeline: 0 to 40 plays the opening and 182 to 204 the closing, so all
// three numbers must match the layout file.
constexpr int kOpenEnd = 40;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kTextTitle = 36;
constexpr int kTextOk = 11;
constexpr int kTextWatchAgain = 298;
constexpr int kTextLimit = 299;
constexpr int kRepeatVideoKind = 8;
constexpr int kFreeCollectMessage = 32;
constexpr int kHideNativeAdMessage = 23;
constexpr qe::Vec2 kRewardFrom{327.44f, 759.25f};
constexpr qe::Vec2 kRewardFromOverLives{328.38f, 725.7f};
}  // namespace

// Draws the coins of one video card. The first roll picks a range and a second roll picks the
// amount inside it: 0 to 69 gives 4 to 10 coins, 70 to 89 gives 10 to 20, and 90 to 99 gives 10 to
// 30. For example, a band of 75 followed by a roll of 13 gives 10 + 13 % 11 = 12.
int TopicMapWaikikiLayer::drawVideoCoins() {
    const int band = qe::random31() % 100;
    if (band <= 69)
        return 4 + qe::random31() % 7;
    if (band <= 89)
        return 10 + qe::random31() % 11;
    return 10 + qe::random31() % 21;
}

// A rewarded video watched on the home screen: the card it was asked for, else the plain
// free-collect reward.
void TopicMapWaikikiLayer::grantWatchedVideo() {
    setVideoWatchedSuponha();
    // Still open while the reward methods below run, so the Grant that freeCollectReward may open
    // begins and commits inside this one.
    Grant grant("video");  // the day's count with the reward it brings
    if (m_freeCoinsVideoPending) {
        m_freeCoinsVideoPending = false;
        FormatoDefaultInt(kVideosKey, getExpressaoInt(kVideosKey, 0) + 1);
        updateEntrevistaToGoldConversacao();
    } else if (m_freeCoinsVideo2Pending) {
        // The second card counts and pays only while m_freeCoinsVideo2Asked still holds. Closing
        // the pop-up clears that flag, and then just the pending mark is dropped here.
        m_freeCoinsVideo2Pending = false;
        if (m_freeCoinsVideo2Asked) {
            FormatoDefaultInt(kVideosKey2, getExpressaoInt(kVideosKey2, 0) + 1);
            updateEntrevistaToGoldConversacao2();
        }
    } else {
        // A repeat asked for without the free-coins page counts against the first card's daily
        // number but pays the plain reward, not a drawn one.
        if (m_collectRepeatVideoPending) {
            m_collectRepeatVideoPending = false;
            FormatoDefaultInt(kVideosKey, getExpressaoInt(kVideosKey, 0) + 1);
        }
        freeCollectReward();
    }
    grant.commit();
}

// Shows the plain reward and pays it either now or on the tap. The close button tells which: it is
// hidden on a pop-up built here, so payment waits for onFogoVivoCollectTouch. A visible one means
// the pop-up was already past its first reward, so the coins fly at once.
void TopicMapWaikikiLayer::freeCollectReward() {
    if (!m_collect.root) {
        MistuFreeCollectLayer();
        m_collect.close->setVisible(false);
    }
    HomeFreeCollect& c = m_collect;
    c.collect->setEnabled(true);
    c.limit->setVisible(false);
    setMaeString(c.collectText, kTextWatchAgain, 0, 0);
    c.coins2->setVisible(false);
    const int amount = freeVideoCoins(m_versions);
    c.coinsNum->setText("+" + std::to_string(amount));
    setMaeString(c.collectText, kTextOk, 0, 0);
    if (c.close->isVisible()) {
        // The coins must fly to the counter the player can see, which is the shop's own while the
        // store is up.
        const bool shop = m_storeLayer && m_storeLayer->isVisible();
        Grant grant("video");
        collectGoldTrilho(kRewardFromOverLives, shop ? kShopCoinCounter : kCoinCounter, amount);
        grant.commit();
        setMaeString(c.collectText, kTextWatchAgain, 0, 0);
    }
}

// Moves the first card's progress on by one reward. Each step is worth 20 percent of the bar, so
// the third reward shows 60. The bar is skipped when the page has none, but the count is stored
// either way.
void TopicMapWaikikiLayer::updateEntrevistaToGoldConversacao() {
    const int rewards = getExpressaoInt("upToTimes", 0) + 1;
    if (m_page.videoBar)
        m_page.videoBar->setPercent(static_cast<float>(rewards * 20));
    // Stored before the pop-up can be tapped, because onFogoVivoCollectTouch reads this count
    // again to tell a bubble reward from coins.
    FormatoDefaultInt("upToTimes", rewards);
    showVideoReward(rewards == kColourReward);
}

void TopicMapWaikikiLayer::updateEntrevistaToGoldConversacao2() { showVideoReward(false); }

// A video card's reward in the pop-up: the colour bubble, granted at once and collected before
// the pop-up may close, or the drawn coins, flown at once when the pop-up was idle.
void TopicMapWaikikiLayer::showVideoReward(bool colourBubble) {
    // A pop-up built for a reward hides its close button, so the collect button is the way on
    // until the reward has been taken.
    if (!m_collect.root) {
        MistuFreeCollectLayer();
        m_collect.close->setVisible(false);
        setMaeString(m_collect.collectText, kTextOk, 0, 0);
    }
    HomeFreeCollect& c = m_collect;
    c.coins3->setVisible(false);
    c.coins->setVisible(true);
    if (colourBubble) {
        if (c.close->isVisible())
            setMaeString(c.collectText, kTextOk, 0, 0);
        c.coins3->setVisible(true);
        // Hidden again even on a pop-up that was already idle: the collect tap has to come first,
        // since it moves the stored count past kColourReward.
        c.close->setVisible(false);
        c.collect->setEnabled(true);
        c.coins->setVisible(false);
        addBoosterStock(StockBooster::ColourBubble, 1);
        c.coinsNum->setText("+1");
    } else {
        // Kept in a member because the amount shown here must be the amount paid when the tap
        // comes later.
        m_pendingVideoCoins = drawVideoCoins();
        c.coinsNum->setText("+" + std::to_string(m_pendingVideoCoins));
        // With the close button visible no collect tap is awaited, so the coins fly now. They
        // start from a slightly different point when the lives dialog is up.
        if (c.close->isVisible()) {
            setMaeString(c.collectText, kTextWatchAgain, 0, 0);
            const bool livesDialogUp = m_buyLivesLayer && m_buyLivesLayer->isShown();
            collectGoldTrilho(livesDialogUp ? kRewardFromOverLives : kRewardFrom, kCoinCounter, m_pendingVideoCoins);
        }
    }
    if (m_page.videoColor)
        m_page.videoColor->setVisible(false);
}

// Builds the pop-up, looks up its nodes and plays the opening. When it is already up nothing is
// touched, so callers can call this freely and then read the close button's visibility as the
// state of the earlier reward.
void TopicMapWaikikiLayer::MistuFreeCollectLayer() {
    if (m_collect.root)
        return;
    HomeFreeCollect& c = m_collect;
    enterLayerBostonEffect(this);
    c.root = qe::Layout::loadForScreen(kPopupFile);
    addChild(c.root, kPopupZ);
    liftDialogOnTallScreen(c.root);
    c.timeline = qe::Timeline::load(kPopupFile);
    // The timeline has to run on the root before its frames can move the nodes; frame 0 then sets
    // the starting pose.
    c.root->runAction(c.timeline.get());
    c.timeline->showFrame(0);
    qe::Node* free = qe::keptNodeAt<qe::Node>(c.root, c.root, "free");
    c.collect = qe::keptNodeAt<qe::ui::Button>(c.root, free, "btn_collect");
    c.collect->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onFogoVivoCollectTouch(s, t); });
    c.close = qe::keptNodeAt<qe::ui::Button>(c.root, free, "btn_close");
    c.close->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onAtividadeEmmovimentoCloseTouch(s, t); });
    // Visible by default, which suits the limit notice; the reward methods hide it right after
    // building.
    c.close->setVisible(true);
    qe::Node* reward = qe::keptNodeAt<qe::Node>(c.root, free, "free_collect");
    c.title = qe::keptNodeAt<qe::ui::Label>(c.root, reward, "text");
    c.coinsNum = qe::keptNodeAt<qe::ui::Label>(c.root, reward, "coins_num");
    c.collectText = qe::keptNodeAt<qe::ui::Label>(c.root, c.collect, "text");
    c.coins = qe::keptNodeAt<qe::Node>(c.root, reward, "coins");
    c.coins2 = qe::keptNodeAt<qe::Node>(c.root, reward, "coins_2");
    c.coins3 = qe::keptNodeAt<qe::Node>(c.root, reward, "coins_3");
    c.coins->setVisible(true);
    c.coins2->setVisible(false);
    c.coins3->setVisible(false);
    c.limit = qe::keptNodeAt<qe::Node>(c.root, free, "free_collect_limit");
    c.limitText = qe::keptNodeAt<qe::ui::Label>(c.root, c.limit, "text_limit");
    // A starting text by profile version. The reward methods replace it with the amount they
    // really give.
    c.coinsNum->setText(m_versions >= 9 ? "+6" : "+8");
    c.timeline->play(0, kOpenEnd, false);
    setMaeString(c.title, kTextTitle, 0, 0);
    setMaeString(c.collectText, kTextWatchAgain, 0, 0);
    setMaeString(c.limitText, kTextLimit, 0, 0);
}

// Uses the same pop-up as a plain notice. The flag is tested first in the collect handler, so the
// tap closes the pop-up without paying coins or asking for a video.
void TopicMapWaikikiLayer::SeriaGettingLivesLimit() {
    m_collectForLivesLimit = true;
    MistuFreeCollectLayer();
    m_collect.collect->setEnabled(true);
    m_collect.limit->setVisible(true);
    setMaeString(m_collect.collectText, kTextOk, 0, 0);
}

// One button serves several purposes, and the order of the branches decides which applies: the
// limit notice, then a life earned by video, then a repeat video, then the bubble, and last the
// coins. The bubble is kept out of the repeat branch by its own count, even when m_collectRepeat
// is already set.
void TopicMapWaikikiLayer::onFogoVivoCollectTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !m_collect.root)
        return;
    HomeFreeCollect& c = m_collect;
    exitCopoSoundEffect(this);
    // Disabled at once so that a second tap cannot start another payment during the delays below.
    // The bubble branch enables it again, as it only changes what the button offers.
    c.collect->setEnabled(false);
    UserData* profile = UserData::getInstance();
    const int rewards = getExpressaoInt("upToTimes", 0);
    // Removal waits a third of a second so the closing frames can be seen. The name close_collect
    // is also what the close button checks to avoid closing twice.
    auto closeSoon = [this] {
        m_collect.timeline->play(kCloseStart, kCloseEnd, false);
        scheduleOnce([this](float) { MisturarFreeCollectLayer(); }, "close_collect", 1.f / 3.f);
    };
    if (m_collectForLivesLimit) {
        m_collectForLivesLimit = false;
        closeSoon();
    } else if (profile->getBLifePontuacaoVideo()) {
        Grant grant("video-life");  // the video's life with the flag that asked for it
        profile->setBLifeObterVideo(false);
        // Unlimited lives leave the stored number alone; only the flag is cleared.
        if (!isUnlimitedLives(m_livesType)) {
            readLives();
            m_lives = profile->getChuvosoNum() + 1;
            // The extra life never goes above the cap. With a cap of 5, a stored 4 becomes 5 and
            // the countdown returns to a whole period, while a stored 2 becomes 3 and the
            // countdown is left running.
            if (m_lives >= m_maxLives) {
                m_lives = m_maxLives;
                usedPintorSec = kLifeRefillSeconds;
            }
            profile->setLivesNebuloso(m_lives);
        }
        grant.commit();
        showLivesHud();
        closeSoon();
    } else if (rewards != kColourReward && m_collectRepeat) {
        askCollectRepeat();
    } else if (rewards == kColourReward) {
        // The colour bubble is granted; the button now offers another video, not coins.
        m_collectRepeat = true;
        // Moving the count past kColourReward makes the next tap reach the repeat branch instead
        // of coming back here.
        FormatoDefaultInt("upToTimes", kColourReward + 1);
        setMaeString(c.collectText, kTextWatchAgain, 0, 0);
        c.close->setVisible(true);
        c.close->setEnabled(true);
        c.collect->setEnabled(true);
    } else {
        scheduleOnce(
            [this](float) {
                // The pop-up may have been closed and its nodes dropped during the delay.
                if (!m_collect.root)
                    return;
                m_collectRepeat = true;
                // Zero means no card draw is waiting, so the plain reward for this profile version
                // is paid.
                const int coins = m_pendingVideoCoins != 0 ? m_pendingVideoCoins : freeVideoCoins(m_versions);
                // The drawn coins are paid once.
                m_pendingVideoCoins = 0;
                setMaeString(m_collect.collectText, kTextWatchAgain, 0, 0);
                const bool shop = m_storeLayer && m_storeLayer->isVisible();
                Grant grant("video");
                collectGoldTrilho(kRewardFrom, shop ? kShopCoinCounter : kCoinCounter, coins);
                grant.commit();
            },
            "collect_coins", 1.f / 3.f);
    }
    LareiraMesseageToAndroid(kFreeCollectMessage);
    LareiraMesseageToAndroid(kHideNativeAdMessage);
}

// Another video for the card last asked from the page; the card's daily limit holds here too.
void TopicMapWaikikiLayer::askCollectRepeat() {
    // With no video ready or allowed, the tap ends here without a message and no pending flag is
    // set.
    if (!isEsfregarReady() || !canShowImpossivel(7))
        return;
    // The second card's count applies only while the page exists; otherwise the first card's count
    // is the one checked.
    const bool second = m_freeCoinsPage && m_freeCoinsVideo2Asked;
    if (getExpressaoInt(second ? kVideosKey2 : kVideosKey, 0) >= kVideosPerDay) {
        showLimitAdsLayer(1);
        return;
    }
    if (m_freeCoinsPage) {
        // The pending flag must be set before the video is requested, because grantWatchedVideo
        // chooses the reward from it.
        if (m_freeCoinsVideo2Asked)
            m_freeCoinsVideo2Pending = true;
        else
            m_freeCoinsVideoPending = true;
    } else {
        m_collectRepeatVideoPending = true;
    }
    sendStatistics("watch_video_watch_taped");
    LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
    setRequestCardapioType(kRepeatVideoKind);
}

void TopicMapWaikikiLayer::onAtividadeEmmovimentoCloseTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    // A close that is already scheduled blocks a second one, which would replay the closing
    // frames.
    if (!dialogButtonTapped(sender, type) || !m_collect.root || isScheduled("close_collect"))
        return;
    exitCopoSoundEffect(this);
    m_collect.timeline->play(kCloseStart, kCloseEnd, false);
    m_freeCoinsVideo2Asked = false;
    // Cleared so that the first tap on the next pop-up collects its reward instead of asking for a
    // video.
    m_collectRepeat = false;
    m_freeCoinsVideoPending = false;
    scheduleOnce([this](float) { MisturarFreeCollectLayer(); }, "close_collect", 1.f / 3.f);
}

void TopicMapWaikikiLayer::MisturarFreeCollectLayer() {
    if (!m_collect.root)
        return;
    m_collect.root->removeFromParent(true);
    // Resetting the whole struct clears every node pointer along with root, which the other
    // methods test before using any of them.
    m_collect = HomeFreeCollect{};
}
