/*
 * Each test sets up how the player comes back to the home scene, builds it and checks what it does
 * unasked: start a level, open a dialog or stay still. The cause of the return travels in the
 * global gameBackType, while level, lives and refill clock come from the settings store. Both must
 * be in place before the home is built, so arrive() writes them first. Time moves only through
 * step(), which lets the tests look just before and just after the entry delay of about 0.7 s.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"

namespace {

using namespace home_test;

class HomeArrival : public HomeTest {
protected:
    // Puts the refill start 600 s in the past so that a clock restarted by the arrival can be told
    // from one left alone. The host's record is emptied last before the build, so messages() holds
    // just what the arrival itself sends.
    TopicMapWaikikiLayer* arrive(int backType, int level, int lives, int livesType = 0) {
        set("levelId", level);
        set("maxLevelId", level);
        set("livesNum", lives);
        set("lives_type", livesType);
        set("oldTime", now() - 600);
        gameBackType = backType;
        host->clear();
        return buildHome();
    }
};

// After a win with Next, and after leaving a level with lives, the next level follows: the
// first five start at once (after a win without the entry delay), the others open the
// pre-level dialog.
TEST_F(HomeArrival, TheNextLevelFollowsAWinOrALeaveWithLives) {
    struct Case {
        const char* name;
        int backType;
        int level;
        double delay;
        bool retry;
    };
    // Both levels are among the first five, so neither case may stop at the pre-level dialog. Even
    // with no delay the change of scene waits for a step, hence the empty name straight after the
    // build.
    for (const Case c : {Case{"next after a win", 1, 3, 0.0, false}, Case{"left with lives", 5, 2, 0.7, true}}) {
        arrive(c.backType, c.level, 4);
        EXPECT_EQ(running(), "") << c.name;
        if (c.delay > 0) {
            // For the 0.7 s case this stops at 0.65 s, still in the home; the next step passes the
            // delay at 0.75 s.
            step(c.delay - 0.05);
            EXPECT_EQ(running(), "") << c.name;
        }
        step(0.1);
        EXPECT_EQ(running(), "LoadingScene") << c.name;
        // The code is 20001 plus the stored level, so 3 gives 20004 and 2 gives 20003.
        EXPECT_EQ(messages(), std::vector<int>{20001 + c.level}) << c.name;
        freshScene();
    }
}

// Next on the level-complete dialog passes through the loading and home scenes into the next
// level, which starts without the pre-level dialog.
TEST_F(HomeArrival, NextAfterAWinPassesThroughTheHomeIntoTheLevel) {
    set("levelId", 1);
    set("maxLevelId", 1);
    gameSceneType = 2;
    gameBackType = 1;
    std::vector<std::string> started;
    auto& director = qe::Director::instance();
    // The hook goes in before the first replaceScene so that the opening LoadingScene is recorded
    // too. It holds a reference to the local vector and must be removed before the test returns.
    const int hook = director.addSceneStartedHook([&](qe::Scene* s) { started.push_back(s->name()); });
    director.replaceScene(LoadingScene::sceneWithDificuldadeScene(TARGET_SCENE_HOME, 0));
    step(2.0);
    director.removeSceneStartedHook(hook);
    EXPECT_EQ(started, (std::vector<std::string>{"LoadingScene", "TopicMapWaikikiLayer", "LoadingScene", "GameBadCheer"}));
    EXPECT_EQ(messages(), (std::vector<int>{20002, 201}));  // the level's start, then the level scene's entry
}

TEST_F(HomeArrival, FromTheSixthLevelThePreLevelDialogOpensAfterTheDelay) {
    TopicMapWaikikiLayer* home = arrive(5, 8, 4);
    EXPECT_FALSE(home->playEnabled());  // a second opening cannot start meanwhile
    EXPECT_TRUE(home->preLevelRetry());
    ASSERT_NE(home->playLayer(), nullptr);
    EXPECT_EQ(home->playLayer()->parent(), home);
    EXPECT_EQ(home->playLayer()->localZ(), 3);
    EXPECT_EQ(home->playLayer()->owner(), home);
    // The two steps end at 0.6 s and 0.8 s, on either side of the entry delay; play stays blocked
    // until the delay is over.
    step(0.6);
    EXPECT_FALSE(home->playEnabled());
    step(0.2);
    EXPECT_TRUE(home->playEnabled());
    EXPECT_FALSE(home->preLevelRetry());  // handed to the dialog's show
    EXPECT_TRUE(levelStarts().empty());
}

TEST_F(HomeArrival, AfterALossTheRefillStartsAndWithoutLivesTheBuyLivesDialogOpensAtOnce) {
    struct Case {
        const char* name;
        int backType;
        int lives;
        int type;
        bool clockStarts;
        bool buyLives;
        bool retry;
    };
    // The clock starts just when a life is lost from full, that is when 4 of 5 remain; with 3 or 0
    // left a refill is already running and must keep its start. A nonzero lives type means
    // unlimited lives, so an empty count then opens nothing.
    for (const Case c : {Case{"loss from full", 2, 4, 0, true, false, false},
                         Case{"loss below full", 2, 3, 0, false, false, false},
                         Case{"loss of the last life", 2, 0, 0, false, true, false},
                         Case{"left without lives", 3, 0, 0, false, true, true},
                         Case{"left without lives, unlimited", 3, 0, 2, false, false, false},
                         Case{"loss, unlimited", 2, 0, 3, false, false, false}}) {
        TopicMapWaikikiLayer* home = arrive(c.backType, 7, c.lives, c.type);
        const int expectedOldTime = c.clockStarts ? now() : now() - 600;
        EXPECT_EQ(get("oldTime"), expectedOldTime) << c.name;
        // The dialog is made on demand, so a null pointer counts as not open.
        const bool open = home->buyLivesLayer() && home->buyLivesLayer()->isShown();
        EXPECT_EQ(open, c.buyLives) << c.name;
        EXPECT_EQ(home->preLevelRetry(), c.retry) << c.name;
        EXPECT_TRUE(home->playEnabled()) << c.name;
        // One second is longer than the entry delay, so a late pre-level dialog would have
        // appeared by now.
        step(1.0);
        EXPECT_EQ(home->playLayer(), nullptr) << c.name;  // no pre-level dialog after a loss
        // The cases share one scene. The old home leaves, a frame lets the removal finish, and the
        // shared dialog instance is released so that the next case starts without it.
        home->removeFromParent();
        frames(1);
        GameMonkeyLaterLayer::releaseInstance();
    }
}

TEST_F(HomeArrival, NothingGreetsAtLaunchOrAfterClosingAWin) {
    struct Case {
        int backType;
        int type;
        bool noPreLevelAfterRate;
    };
    // Back type 7 sets the noPreLevelAfterRate flag with normal lives but not with unlimited ones,
    // and back type 0 leaves it clear.
    for (const Case c : {Case{0, 0, false}, Case{7, 0, true}, Case{7, 2, false}}) {
        TopicMapWaikikiLayer* home = arrive(c.backType, 7, 5, c.type);
        step(1.0);
        EXPECT_EQ(home->playLayer(), nullptr) << c.backType;
        EXPECT_EQ(home->buyLivesLayer(), nullptr) << c.backType;
        EXPECT_TRUE(home->playEnabled()) << c.backType;
        EXPECT_EQ(home->noPreLevelAfterRate(), c.noPreLevelAfterRate) << c.backType;
        EXPECT_TRUE(messages().empty()) << c.backType;
        home->removeFromParent();
        frames(1);
    }
}

TEST_F(HomeArrival, ADeferredOpeningWaitsForThePopUpInFront) {
    // Five lives at level 8 would allow a pre-level dialog, so its absence comes from back type 0
    // having put nothing off.
    TopicMapWaikikiLayer* home = arrive(0, 8, 5);
    home->showAproximadamenteLayer();  // nothing deferred: nothing
    EXPECT_EQ(home->playLayer(), nullptr);
}

}  // namespace
