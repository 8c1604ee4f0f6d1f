#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "core/HostNatives.h"
#include "core/TextSetter.h"
#include "engine/services/Random.h"
#include "engine/ui/AtlasLabel.h"
#include "home/TopicMapWaikikiLayerFreeCoinsParts.h"

namespace {

using namespace home_test;

class HomeFreeCoins : public HomeTest {
protected:
    // The home screen with the free-coins page slid in by its tab.
    TopicMapWaikikiLayer* pageOpen(int coins = 0) {
        set("curYear", getNao());  // no new year at entry: the timers stay as set
        set("maxLevelId", 8);
        set("levelId", 8);
        set("goldCount", coins);
        TopicMapWaikikiLayer* h = buildHome();
        h->ChuvaBtnFarmTouch(h->tabButton(TopicMapWaikikiLayer::TAB_FREE_COINS), TouchEventType::Ended);
        step(0.6);
        host->clear();
        return h;
    }
    static qe::ui::Button* item(TopicMapWaikikiLayer* h, int i) {
        return h->freeCoinsNodes().items[static_cast<std::size_t>(i)].button;
    }
    static bool eggFull(TopicMapWaikikiLayer* h) {
        return h->freeCoinsNodes().items[0].go->isVisible() && item(h, 0)->isEnabled();
    }
    int videoRequests() {
        const auto m = messages();
        return static_cast<int>(std::count(m.begin(), m.end(), 8));
    }
    // The host plays the requested video to its end; the home's tick grants it.
    void watchVideo() {
        sendVideoWatched();
        step(1.1);
    }
    std::string intro(TopicMapWaikikiLayer* h) { return text(h->noticeDialog(), "action_node/tx_intro"); }
    static std::string localized(int id) {
        auto* label = qe::ui::Label::create();
        setMaeString(label, id, 0, 0);
        return label->text();
    }
};

TEST_F(HomeFreeCoins, TheEggCanShowsItsEggsByTheTimeLeft) {
    struct Case {
        int left, eggs;
    };
    for (const Case c : {Case{1200, 0}, Case{1080, 0}, Case{960, 1}, Case{120, 8}, Case{0, 10}}) {
        set("free_coins_and_more_time", now() - free_coins::kEggRefillSeconds + c.left);
        TopicMapWaikikiLayer* h = pageOpen();
        EXPECT_EQ(h->freeCoinsNodes().eggCount->text(), std::to_string(c.eggs)) << c.left << " s left";
        EXPECT_EQ(eggFull(h), c.left == 0) << c.left << " s left";
        freshScene();
    }
}

// A full can pays 10 coins; it is full again a whole period, 7200 s, after the tap.
TEST_F(HomeFreeCoins, TheEggCanFillsAgainTwoHoursAfterItsTap) {
    TopicMapWaikikiLayer* h = pageOpen(5);
    ASSERT_TRUE(eggFull(h));  // a new profile's can starts full
    EXPECT_TRUE(tapNode(item(h, 0)));
    EXPECT_EQ(get("goldCount"), 15);
    EXPECT_EQ(get("free_coins_and_more_time"), now());
    step(2.5);
    EXPECT_FALSE(eggFull(h));
    tapNode(item(h, 0));  // a filling can takes no tap
    EXPECT_EQ(get("goldCount"), 15);

    clock->advanceSeconds(7199);
    step(1.1);
    EXPECT_FALSE(eggFull(h));
    EXPECT_EQ(h->eggCount(), 9);
    clock->advanceSeconds(1);
    step(1.1);
    EXPECT_TRUE(eggFull(h));
    EXPECT_EQ(h->eggCount(), 10);
    EXPECT_TRUE(tapNode(item(h, 0)));
    EXPECT_EQ(get("goldCount"), 25);
}

TEST_F(HomeFreeCoins, TheVideoCoinDrawStaysWithinItsBands) {
    std::vector<int> seen(31, 0);
    for (int seed = 1; seed <= 40; ++seed) {
        qe::seedRandom48(seed);
        for (int i = 0; i < 100; ++i) {
            const int coins = TopicMapWaikikiLayer::drawVideoCoins();
            ASSERT_GE(coins, 4) << "seed " << seed;
            ASSERT_LE(coins, 30) << "seed " << seed;
            ++seen[static_cast<std::size_t>(coins)];
        }
    }
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[30], 0);
    int low = 0;
    for (int c = 4; c <= 9; ++c)
        low += seen[static_cast<std::size_t>(c)];
    EXPECT_NEAR(low / 4000.0, 0.7 * 6 / 7, 0.04);  // six of the first band's seven values
}

// Each card takes 20 videos a day: at the limit the card (even with a video ready) and the
// pop-up's offer of another video open the notice in its limit form instead.
TEST_F(HomeFreeCoins, EachCardTakesTwentyVideosADay) {
    set("watchFreeCoinsVideoTime", 19);
    TopicMapWaikikiLayer* h = pageOpen(0);
    sendVideoStatus(1);
    EXPECT_TRUE(tapNode(item(h, 2)));
    EXPECT_EQ(videoRequests(), 1);
    watchVideo();
    EXPECT_EQ(get("watchFreeCoinsVideoTime"), 20);
    ASSERT_NE(h->freeCollect().root, nullptr);
    const int drawn = h->pendingVideoCoins();
    EXPECT_GE(drawn, 4);
    EXPECT_EQ(h->freeCollect().coinsNum->text(), "+" + std::to_string(drawn));

    step(0.7);
    EXPECT_TRUE(tapNode(h->freeCollect().collect));  // the drawn coins
    step(2.5);
    EXPECT_EQ(get("goldCount"), drawn);
    EXPECT_TRUE(tapNode(h->freeCollect().collect));  // another video: over the day's limit
    EXPECT_EQ(videoRequests(), 1);
    ASSERT_TRUE(h->noticeOpen());
    EXPECT_EQ(intro(h), localized(299));
    h->closePlanoAdsLayer();

    tapNode(h->freeCollect().close);
    step(0.5);
    EXPECT_TRUE(tapNode(item(h, 2)));
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_TRUE(h->noticeOpen());
    EXPECT_EQ(get("watchFreeCoinsVideoTime"), 20);

    // The second card counts apart; with no video ready its notice is the plain one.
    h->closePlanoAdsLayer();
    sendVideoStatus(0);
    EXPECT_TRUE(tapNode(item(h, 3)));
    EXPECT_EQ(intro(h), localized(343));
}

// The first card's fifth reward of the day is a colour bubble, collected before the pop-up
// can close; the button then offers another video, not coins.
TEST_F(HomeFreeCoins, TheFifthRewardOfTheDayIsAColourBubble) {
    set("upToTimes", 4);
    set("colorBubble", 0);
    TopicMapWaikikiLayer* h = pageOpen(0);
    sendVideoStatus(1);
    tapNode(item(h, 2));
    watchVideo();
    const HomeFreeCollect& c = h->freeCollect();
    EXPECT_EQ(get("upToTimes"), 5);
    EXPECT_EQ(get("colorBubble"), 1);
    EXPECT_EQ(c.coinsNum->text(), "+1");
    EXPECT_TRUE(c.coins3->isVisible());
    EXPECT_FALSE(c.close->isVisible());
    step(0.7);
    EXPECT_TRUE(tapNode(c.collect));
    EXPECT_EQ(get("upToTimes"), 6);
    EXPECT_TRUE(c.close->isVisible());
    EXPECT_TRUE(tapNode(c.collect));
    step(2.5);
    EXPECT_EQ(get("goldCount"), 0);
    EXPECT_EQ(videoRequests(), 2);

    watchVideo();  // the next reward: coins again, flown at once into the counter
    EXPECT_EQ(get("upToTimes"), 7);
    EXPECT_GE(get("goldCount"), 4);
}

TEST_F(HomeFreeCoins, APlainWatchedVideoPaysEightCoinsOrSixFromVersionNine) {
    struct Case {
        int versions, coins;
    };
    for (const Case c : {Case{8, 8}, Case{9, 6}}) {
        set("versions", c.versions);
        set("maxLevelId", 8);
        set("goldCount", 0);
        TopicMapWaikikiLayer* h = buildHome();
        watchVideo();
        ASSERT_NE(h->freeCollect().root, nullptr) << c.versions;
        EXPECT_EQ(h->freeCollect().coinsNum->text(), "+" + std::to_string(c.coins)) << c.versions;
        step(0.7);
        EXPECT_TRUE(tapNode(h->freeCollect().collect)) << c.versions;
        step(2.6);
        EXPECT_EQ(get("goldCount"), c.coins) << c.versions;
        EXPECT_EQ(messages(), (std::vector<int>{32, 23})) << c.versions;
        freshScene();
        host->clear();
    }
}

// A new profile holds two free drops; the refill starts at an entry that finds none, on the
// server's clock, and adds one every 48 hours without a bound.
TEST_F(HomeFreeCoins, FreeDropsRefillEveryTwoDaysOfTheServerClock) {
    TopicMapWaikikiLayer* h = pageOpen();
    EXPECT_EQ(h->dropFreeCount(), 2);
    EXPECT_EQ(h->freeCoinsNodes().dropDotNum->text(), "2");
    EXPECT_EQ(get("giveDropFreeCountOldTime"), 0);

    freshScene();
    set("dropFreeCount", 0);
    FlowerTimeData::getInstance();
    FlowerTimeData::isReady = true;
    h = pageOpen();
    const int start = FlowerTimeData::getNetTimeAllSecs();
    EXPECT_EQ(get("giveDropFreeCountOldTime"), start);
    EXPECT_FALSE(h->freeCoinsNodes().dropDot->isVisible());
    for (int drops = 1; drops <= 3; ++drops) {
        FlowerTimeData::m_time += 172800 - 10;
        step(1.1);
        EXPECT_EQ(get("dropFreeCount"), drops - 1);
        FlowerTimeData::m_time += 10;
        step(1.1);
        EXPECT_EQ(get("dropFreeCount"), drops);
    }
    EXPECT_TRUE(h->freeCoinsNodes().dropDot->isVisible());
}

// The lives dialog's video for a life is collected as a life, not coins; its limit notice
// only closes.
TEST_F(HomeFreeCoins, TheLivesDialogsRewardsAreCollectedAsLives) {
    struct Case {
        const char* name;
        int livesType, lives;
    };
    for (const Case c : {Case{"normal lives", 0, 4}, Case{"unlimited lives", 2, 3}}) {
        set("maxLevelId", 8);
        set("livesNum", 3);
        set("lives_type", c.livesType);
        set("oldTime", now());
        set("goldCount", 0);
        profile().setBLifeObterVideo(true);
        TopicMapWaikikiLayer* h = buildHome();
        watchVideo();
        ASSERT_NE(h->freeCollect().root, nullptr) << c.name;
        step(0.7);
        EXPECT_TRUE(tapNode(h->freeCollect().collect)) << c.name;
        EXPECT_EQ(get("livesNum"), c.lives) << c.name;
        EXPECT_FALSE(profile().getBLifePontuacaoVideo()) << c.name;
        step(2.5);
        EXPECT_EQ(get("goldCount"), 0) << c.name;
        EXPECT_EQ(h->freeCollect().root, nullptr) << c.name;
        freshScene();
    }

    TopicMapWaikikiLayer* h = buildHome();
    h->SeriaGettingLivesLimit();
    EXPECT_TRUE(h->freeCollect().limit->isVisible());
    EXPECT_EQ(h->freeCollect().limitText->text(), localized(299));
    step(0.7);
    EXPECT_TRUE(tapNode(h->freeCollect().collect));
    step(0.4);
    EXPECT_EQ(h->freeCollect().root, nullptr);
    EXPECT_EQ(get("goldCount"), 0);
}

TEST_F(HomeFreeCoins, TheCoinDropCardLeadsToTheCoinDropScene) {
    TopicMapWaikikiLayer* h = pageOpen();
    EXPECT_TRUE(tapNode(item(h, 1)));
    step(0.05);
    EXPECT_EQ(running(), "LoadingScene");
    step(1.0);
    EXPECT_EQ(running(), "GameJackpotScene");
}

TEST_F(HomeFreeCoins, OpenedInPlaceThePageHoldsTheBackKeyUntilItCloses) {
    set("maxLevelId", 8);
    TopicMapWaikikiLayer* h = buildHome();
    h->onBtnShowCasamentoCoinsEscuroMoreLayerTouch(nullptr, static_cast<int>(TouchEventType::Ended));
    ASSERT_NE(h->freeCoinsPage(), nullptr);
    EXPECT_FLOAT_EQ(h->freeCoinsPage()->positionX(), 0.f);
    EXPECT_EQ(h->freeCoinsPage()->localZ(), 3);
    EXPECT_EQ(statistics(), std::vector<std::string>{"free_coins_3ways_taped"});
    step(0.7);
    back();
    EXPECT_FALSE(h->settingsOpen());
    EXPECT_TRUE(tapNode(h->freeCoinsNodes().close));
    step(0.4);
    EXPECT_EQ(h->freeCoinsPage(), nullptr);
    back();
    EXPECT_TRUE(h->settingsOpen());
}

}  // namespace
