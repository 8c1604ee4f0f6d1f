// The farm page inside the home scene: adopted at entry, brought in by the build tab, ticked
// once a second, and its coins, red dot and tutorial hand on the home's side.
#include "../HomeFixture.h"
#include "engine/media/Skeleton.h"
#include "engine/node/SpriteFrameCache.h"
#include "home/GameBuildFlood.h"

namespace {

using namespace home_test;

class FarmHome : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        qe::SpriteFrameCache::instance().addSheet("pt_ass_tofu.plist");  // as the launch does
    }
    // The keys must be stored before buildHome(), because the tests check what the scene does
    // while it is being built.
    TopicMapWaikikiLayer* homeAt(int maxLevel) {
        set("maxLevelId", maxLevel);
        set("levelId", maxLevel);
        return buildHome();
    }
    static GameBuildFlood* page() { return GameBuildFlood::existingInstance(); }
    // Calls the tab's handler directly with Ended instead of sending a tap, so the tests depend
    // neither on the button's place on the screen nor on a settled scene.
    static void buildTab(TopicMapWaikikiLayer* home) {
        home->CidadenatalBtnBuildTouch(home->tabButton(TopicMapWaikikiLayer::TAB_BUILD), TouchEventType::Ended);
    }
};

TEST_F(FarmHome, TheBuildTabBringsTheFarmInSetUpAndTheHomeTabTakesItAway) {
    set("buildCount3", 1);
    set("goldCount", 345);
    TopicMapWaikikiLayer* home = homeAt(6);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(home->buildPage(), page());
    EXPECT_EQ(page()->host(), home);
    EXPECT_FALSE(page()->isVisible());
    // The page is attached at entry but waits hidden at x = -720; the build tab slides it to 0,
    // and 0.6 s is enough for that slide and for the one that hides it again.
    EXPECT_EQ(page()->position(), (qe::Vec2{-720, 0}));

    buildTab(home);
    step(0.6);
    EXPECT_TRUE(page()->isVisible());
    EXPECT_EQ(page()->position(), (qe::Vec2{0, 0}));
    EXPECT_EQ(text(page(), "gold_num"), "345");
    EXPECT_TRUE(page()->feedButton(0)->isVisible());
    // The cow waits to be fed: the build tab calls for it.
    step(1.0);
    EXPECT_TRUE(home->buildTab().redDotShown());

    // Coins added on the home reach the page's counter within the same call, with no step in
    // between: 345 + 55 = 400.
    home->PimentaGoldNum(55);
    EXPECT_EQ(text(page(), "gold_num"), "400");

    home->onBtnMapOvo(home->tabButton(TopicMapWaikikiLayer::TAB_HOME), TouchEventType::Ended);
    step(0.6);
    EXPECT_FALSE(page()->isVisible());
}

TEST_F(FarmHome, TheFirstFullBuildGreetsTheArrivalWithTheHandOnTheBuildTab) {
    set("experienceCount", 7000);
    // Has to be set before the home is built, since building uses it up: it reads 0 right
    // afterwards, and no level has been started.
    gameBackType = 1;
    TopicMapWaikikiLayer* home = homeAt(3);
    ASSERT_NE(home->buildTab().hand(), nullptr);
    EXPECT_EQ(home->buildTab().hand()->parent(), home->tabButton(TopicMapWaikikiLayer::TAB_BUILD));
    EXPECT_EQ(gameBackType, 0);
    EXPECT_EQ(get("firstBuildFull"), 1);
    EXPECT_TRUE(levelStarts().empty());

    buildTab(home);
    EXPECT_EQ(home->buildTab().hand(), nullptr);
    EXPECT_TRUE(page()->okButton()->isEnabled());
}

TEST_F(FarmHome, AnOrderSentFromTheFarmPaysTheHomeAndHoldsTheBackKeyWhileOpen) {
    set("cow_count", 2);
    TopicMapWaikikiLayer* home = homeAt(6);
    step(1.1);
    EXPECT_TRUE(home->buildTab().redDotShown());
    buildTab(home);
    step(0.6);
    page()->EmpregadoBtnHistoriaOrderTouch(nullptr, TouchEventType::Ended);
    ASSERT_NE(page()->ordersDialog(), nullptr);
    EXPECT_EQ(page()->ordersDialog()->parent(), home);
    back();
    EXPECT_FALSE(home->settingsOpen());

    step(0.5);
    page()->onBtnAcompanharSendRegular(qe::findNode(page()->ordersDialog(), "order_list_1/btn_send"), TouchEventType::Ended);
    EXPECT_EQ(profile().getPrimaveraCount(), 0);
    EXPECT_EQ(profile().getDialogoCount(), 30);
    EXPECT_EQ(home->shownGold(), 30);
    // The page's counter takes the total when the flown coins have landed.
    step(2.1);
    EXPECT_EQ(text(page(), "gold_num"), "30");
    EXPECT_FALSE(home->buildTab().redDotShown());
}

TEST_F(FarmHome, AMealBegunInOneHomeSceneIsReadyInTheNextAfterItsTime) {
    set("buildCount3", 1);
    set("firstFeed", 0);
    TopicMapWaikikiLayer* home = homeAt(6);
    buildTab(home);
    step(0.6);
    page()->onSozinhoFeedTouch(page()->feedButton(0), TouchEventType::Ended);
    step(4.1);
    EXPECT_TRUE(page()->slotTimer(0)->isVisible());

    freshScene();
    // Slot 0 takes 10800 s outside its short first meal, which is exactly 3 * 3600. The clock
    // jumps without any step, so the meal's end must follow from the time and not from ticks
    // counted by a scene.
    clock->advanceSeconds(3 * 3600);
    home = buildHome();
    EXPECT_EQ(page()->host(), home);
    step(1.1);
    EXPECT_TRUE(page()->collectButton(0)->isVisible());
    EXPECT_TRUE(home->buildTab().redDotShown());
}

}  // namespace
