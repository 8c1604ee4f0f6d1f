/*
 * Builds the home screen under different stored values, host answers and screen heights, and
 * checks what the entry itself changes: shared scene variables, messages to the host, daily
 * counters, the visible container and the music. The state a check depends on is put in place
 * before buildHome, because the entry reads it while it builds. The table-driven tests call
 * freshScene for each case, and tests that change the design resolution set 720 by 1280 again at
 * their end, since the Director is shared with later tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HomeFixture.h"
#include "core/SceneOperations.h"
#include "engine/audio/Audio.h"

namespace {

using namespace home_test;

class HomeSetup : public HomeTest {};

TEST_F(HomeSetup, EntryMakesTheHomeCurrentAndTellsTheLevelOnlyAtTheFirstEntry) {
    set("levelId", 6);
    TopicMapWaikikiLayer* home = buildHome();
    EXPECT_EQ(gameType, 1);
    EXPECT_EQ(gameSceneType, 1);
    EXPECT_EQ(currentSceneOperations(), home);
    // The stored levelId counts from zero, so 6 is told to the host, and shown on the play button,
    // as level 7.
    EXPECT_EQ(levelsTold(), std::vector<int>{7});
    EXPECT_EQ(home->playButton()->isVisibleInTree(), true);
    EXPECT_EQ(text(home->playButton(), "tx_level"), "Level   7");

    home->removeFromParent();
    frames(1);
    buildHome();
    // The list still holds its single 7 after a second home was built, so the second entry sent
    // nothing.
    EXPECT_EQ(levelsTold(), std::vector<int>{7});
}

TEST_F(HomeSetup, EntryAdvertisementFromTheThirdLaunchOnly) {
    struct Case {
        const char* name;
        int enterTimes;
        bool routerFlag;
        int value2;
        int value0;
        bool hostAd;
    };
    // Launch counts 2 and 3 sit on either side of the limit. The router flag, value 2 at -1 and
    // value 0 at 0 each suppress the message although the launch count is high enough.
    for (const Case c : {Case{"host shows it", 3, true, 0, 1, true}, Case{"second launch", 2, true, 0, 1, false},
                         Case{"not from the launch", 3, false, 0, 1, false},
                         Case{"host wants none", 3, true, -1, 1, false},
                         Case{"own panel not ready", 5, true, 0, 0, false}}) {
        freshScene();
        host->clear();
        // An entry leaves gameSceneType at 1, so it is put back to 0 to give each case the same
        // start.
        gameSceneType = 0;
        set("enter_times", c.enterTimes);
        LoadingScene::bMakahaEnterAd = c.routerFlag;
        host->setValue(2, c.value2);
        host->setValue(0, c.value0);
        buildHome();
        const auto sent = messages();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), 35), c.hostAd ? 1 : 0) << c.name;
        EXPECT_FALSE(NodeBigWashingtonSkate::getInstance()->isVisible()) << c.name;
        // The entry uses the flag up even when no advertisement follows, which is why each case
        // has to set it again.
        EXPECT_FALSE(LoadingScene::bMakahaEnterAd) << c.name;
    }
}

TEST_F(HomeSetup, VideoCountersStartAgainOnANewDay) {
    const int today = getNaoDay();
    struct Case {
        const char* name;
        int storedDay;
        int counterAfter;
    };
    // A stored day of 0 means no day was recorded and keeps the counters at 3; a differing earlier
    // day clears them to 0. In all three cases the stored day ends as today.
    for (const Case c : {Case{"no day yet", 0, 3}, Case{"same day", today, 3}, Case{"new day", today - 1, 0}}) {
        freshScene();
        set("yearDay", c.storedDay);
        for (const char* key : {"watchVideoTime", "watchFreeCoinsVideoTime_2", "showWatchAllBallTimes", "upToTimes"})
            set(key, 3);
        buildHome();
        EXPECT_EQ(get("yearDay"), today) << c.name;
        for (const char* key : {"watchVideoTime", "watchFreeCoinsVideoTime_2", "showWatchAllBallTimes", "upToTimes"})
            EXPECT_EQ(get(key), c.counterAfter) << c.name << " " << key;
    }
}

TEST_F(HomeSetup, TallScreenUsesItsOwnContainerAndBackground) {
    set_18Fogosdeartificio(1);
    qe::Director::instance().setDesignResolution(720, 1440, qe::FitPolicy::ExactFit);
    TopicMapWaikikiLayer* home = buildHome();
    qe::Node* page = home->homePage();
    EXPECT_FALSE(qe::findNode(page, "node_1")->isVisible());
    EXPECT_TRUE(qe::findNode(page, "node_2")->isVisible());
    EXPECT_TRUE(qe::findNode(page, "bg_2")->isVisible());
    EXPECT_FALSE(qe::findNode(page, "bg")->isVisible());
    EXPECT_EQ(home->playButton()->parent()->parent(), qe::findNode(page, "node_2"));
    qe::Director::instance().setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
}

TEST_F(HomeSetup, MusicStartsWhenOnAndNotPlaying) {
    struct Case {
        const char* name;
        int music;
        int bg1;
        const char* expected;
    };
    for (const Case c : {Case{"default", 1, 1, "bg1.mp3"}, Case{"other track", 1, 0, "eff_user.mp3"},
                         Case{"music off", 0, 1, ""}}) {
        freshScene();
        // Audio is shared between cases, so music left from the previous one would count as
        // already playing.
        qe::Audio::shared().reset();
        OutroDefaultBool("music", c.music != 0);
        OutroDefaultBool("bg1_mp3", c.bg1 != 0);
        buildHome();
        EXPECT_EQ(qe::Audio::shared().isMusicPlaying(), c.music != 0) << c.name;
        if (c.music) {
            EXPECT_EQ(qe::Audio::shared().music(), c.expected) << c.name;
        }
    }
}

// Every button a player taps on the home screen takes a real tap at its middle, on both
// screen heights.
TEST_F(HomeSetup, ThePlayersButtonsTakeRealTaps) {
    struct Case {
        const char* path;
        std::function<bool(TopicMapWaikikiLayer*)> acted;
    };
    const std::vector<Case> cases{
        {"top_left_ui/btn_add_lives", [](TopicMapWaikikiLayer* h) { return h->buyLivesLayer() != nullptr; }},
        {"top_right_ui/btn_add_gold",
         [](TopicMapWaikikiLayer* h) { return h->storeCoinsLayer() && h->storeCoinsLayer()->isVisible(); }},
        {"btn_menu", [](TopicMapWaikikiLayer* h) { return h->settingsOpen(); }},
        {"btn_play/btn_play", [](TopicMapWaikikiLayer*) { return running() == "LoadingScene"; }},
    };
    // A tap may open a layer or leave the scene, so each button gets its own fresh home at each
    // height.
    for (int tall : {0, 1}) {
        for (const Case& c : cases) {
            freshScene();
            set_18Fogosdeartificio(tall);
            qe::Director::instance().setDesignResolution(720, tall ? 1440 : 1280, qe::FitPolicy::ExactFit);
            TopicMapWaikikiLayer* home = buildHome();
            frames(1);
            qe::Node* container = qe::findNode(home->homePage(), tall ? "node_2" : "node_1");
            // The menu button hangs under the bottom bar, while the other paths start at the
            // container for the current height.
            const bool inBar = std::string(c.path) == "btn_menu";
            qe::Node* button = qe::findNode(inBar ? home->bottomBar() : container, c.path);
            ASSERT_NE(button, nullptr) << c.path;
            EXPECT_TRUE(tapNode(button)) << c.path << " tall " << tall;
            frames(1);
            EXPECT_TRUE(c.acted(home)) << c.path << " tall " << tall;
        }
    }
    qe::Director::instance().setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
}

}  // namespace
