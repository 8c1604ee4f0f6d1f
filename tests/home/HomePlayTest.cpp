/*
 * Checks what a tap on the home screen's play button leads to: the level itself, the pre-level
 * dialog or the offer to buy lives. The outcome depends on levelId, the lives in stock or an
 * unlimited period, and on whether input is locked or an opening is already scheduled. homeAt
 * prepares that state and play sends the end of a touch to the button. The later tests cover which
 * pre-level dialog instance is used, the jump to the maximum level and paying for a booster.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"

namespace {

using namespace home_test;

class HomePlay : public HomeTest {
protected:
    // Levels count from 0, so level 4 is the fifth. Without maxLevel the highest level equals the
    // current one. oldTime is set to now so that no life is refilled during the build, which would
    // spoil the cases with 0 lives.
    TopicMapWaikikiLayer* homeAt(int level, int lives, int maxLevel = -1) {
        set("levelId", level);
        set("maxLevelId", maxLevel < 0 ? level : maxLevel);
        set("livesNum", lives);
        set("oldTime", now());
        TopicMapWaikikiLayer* home = buildHome();
        host->clear();
        qe::Audio::shared().recorder()->clear();
        return home;
    }
    static void play(TopicMapWaikikiLayer* home) { home->onSurpresaLevelTouch(home->playButton(), TouchEventType::Ended); }
};

TEST_F(HomePlay, TheFirstFiveLevelsStartAtOnce) {
    TopicMapWaikikiLayer* home = homeAt(4, 3);
    play(home);
    EXPECT_EQ(messages(), std::vector<int>{20005});
    EXPECT_EQ(statistics(), std::vector<std::string>{"game_target_play_taped"});
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_EQ(home->playLayer(), nullptr);
    // The scene changes only with the next frame; before it, the running scene would still be the
    // home.
    frames(1);  // the home scene goes
    auto* loading = dynamic_cast<LoadingScene*>(qe::Director::instance().runningScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target(), TARGET_SCENE_LEVEL);
}

TEST_F(HomePlay, FromTheSixthLevelThePreLevelDialogOpens) {
    // The outcome is the same with 3 lives and with none, unlike on the first five levels, where
    // an empty stock opens the buy dialog straight away.
    for (int lives : {3, 0}) {
        TopicMapWaikikiLayer* home = homeAt(5, lives);
        play(home);
        EXPECT_TRUE(levelStarts().empty()) << lives;
        EXPECT_EQ(running(), "") << lives;
        ASSERT_NE(home->playLayer(), nullptr) << lives;
        EXPECT_EQ(home->playLayer()->parent(), home);
        EXPECT_EQ(home->playLayer()->owner(), home);
        // The dialog checks the lives when its own Play is tapped.
        EXPECT_EQ(home->buyLivesLayer(), nullptr) << lives;
        home->removeFromParent();
        frames(1);
    }
}

TEST_F(HomePlay, WithoutALifeTheFirstLevelsOpenTheBuyLivesDialog) {
    TopicMapWaikikiLayer* home = homeAt(4, 0);
    play(home);
    EXPECT_TRUE(levelStarts().empty());
    EXPECT_EQ(running(), "");
    ASSERT_NE(home->buyLivesLayer(), nullptr);
    EXPECT_TRUE(home->buyLivesLayer()->isShown());

    // Unlimited lives need no life in stock.
    home->removeFromParent();
    frames(1);
    set("lives_type", 5);
    set("oldTime", now());
    // homeAt sets the lives to 0 again but leaves lives_type alone, so type 5, whose period has
    // just begun, is what lets the level start.
    home = homeAt(4, 0);
    play(home);
    EXPECT_EQ(messages(), std::vector<int>{20005});
}

TEST_F(HomePlay, PlayWaitsForAScheduledOpeningAndForTheInputLock) {
    TopicMapWaikikiLayer* home = homeAt(2, 5);
    home->setInputLocked(true);
    play(home);
    home->onSurpresaLevelTouch(home->playButton(), TouchEventType::Began);
    EXPECT_EQ(home->playButton()->color(), (qe::Color3{255, 255, 255}));  // not even the tint
    home->setInputLocked(false);

    // A scheduled opening blocks less than the input lock: the button still takes its tint and
    // loses it again, but the tap has no sound and starts nothing.
    gameBackType = 5;  // arrival schedules an opening
    home->removeFromParent();
    frames(1);
    home = homeAt(7, 5);
    ASSERT_FALSE(home->playEnabled());
    home->onSurpresaLevelTouch(home->playButton(), TouchEventType::Began);
    EXPECT_EQ(home->playButton()->color(), (qe::Color3{213, 213, 213}));
    play(home);
    EXPECT_EQ(home->playButton()->color(), (qe::Color3{255, 255, 255}));
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(HomePlay, ThePreLevelDialogIsTheScenesOwnBelowLevelTwelveThenTheSharedOne) {
    TopicMapWaikikiLayer* home = homeAt(8, 5, 11);
    // Asking for the dialog creates it, and a second request returns the same one. It isn't the
    // shared instance, so it belongs to this scene alone.
    LakePlayLayer* own = home->getPlayLayer();
    EXPECT_NE(own, LakePlayLayer::existingInstance());
    EXPECT_EQ(home->getPlayLayer(), own);
    home->removeFromParent();
    frames(1);

    home = homeAt(12, 5, 12);
    LakePlayLayer* shared = home->getPlayLayer();
    EXPECT_EQ(shared, LakePlayLayer::existingInstance());
    EXPECT_EQ(shared->parent(), home);
    EXPECT_EQ(shared->localZ(), 3);
    EXPECT_FALSE(shared->isVisible());
    home->removeFromParent();
    frames(1);
    home = homeAt(12, 5, 12);
    // The shared dialog outlives the removed home, so a pointer from the first scene is still
    // valid here and gets a new parent.
    EXPECT_EQ(home->getPlayLayer(), shared);  // taken over by the next home scene
    EXPECT_EQ(shared->parent(), home);
}

TEST_F(HomePlay, TheMaximumLevelReplacesTheLevelToPlay) {
    TopicMapWaikikiLayer* home = homeAt(3, 5, 9);
    home->ExatamenteShowMaxMaravilhosoNode();
    EXPECT_EQ(get("levelId"), 9);
    // The label shows levelId + 1, so 9 reads as 10.
    EXPECT_EQ(text(home->playButton(), "tx_level"), "Level   10");
    EXPECT_TRUE(levelStarts().empty());  // level 9 goes through the dialog
}

TEST_F(HomePlay, ABoosterForThePreLevelDialogIsPaidOnlyWithTheCoins) {
    set("goldCount", 1100);
    TopicMapWaikikiLayer* home = homeAt(6, 5);
    home->getPlayLayer();
    // 1200 is more than the 1100 in stock: the call returns false, takes nothing and opens the
    // coin store.
    EXPECT_FALSE(home->updatePlayReunirState(BUY_TOOL_SUPER_SIGHT, 1200, 3));
    EXPECT_EQ(get("goldCount"), 1100);
    ASSERT_NE(home->storeCoinsLayer(), nullptr);
    EXPECT_TRUE(home->storeCoinsLayer()->isVisible());

    EXPECT_TRUE(home->updatePlayReunirState(BUY_TOOL_SUPER_SIGHT, 100, 3));
    EXPECT_EQ(get("goldCount"), 1000);
    auto* label = qe::nodeAt<qe::ui::Label>(home->homePage(), "node_1/top_right_ui/gold_num");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        frames(5);  // one step of 0.08 s each
        shown.push_back(label->text());
    }
    // Each step covers a tenth of the remaining distance, rounded down: 100 gives 10, 90 gives 9,
    // 81 gives 8, 73 gives 7. Below ten coins a tenth rounds to 0, so the final check on 1000
    // makes sure that the counter still arrives.
    EXPECT_EQ(shown, (std::vector<std::string>{"1090", "1081", "1073", "1066"}));
    step(3.0);
    EXPECT_EQ(label->text(), "1000");
}

}  // namespace
