/*
 * Tests the farm's tab button on the home screen: its red dot, its share bar, the guiding hand and
 * the star that flies when experience is folded. A test writes counters to the store, attaches the
 * tab to a hand-made button and asks for a refresh; bar and dot then follow the profile and the
 * farm page. A fold moves pending points from experienceCount into curExperienceCount, up to the
 * build target of 7000, and leaves the rest in remainExperienceCount.
 */
#include "FarmFixture.h"
#include "engine/ui/LoadingBar.h"
#include "home/FarmBuildTab.h"

namespace farm_test {
namespace {

// The home's build tab as its layout holds it: the button with its progress node.
class FarmBuildTabs : public FarmTest {
protected:
    void SetUp() override {
        FarmTest::SetUp();
        button = qe::ui::Button::create("farm/btn_order.png", "", "");
        auto* progress = qe::Node::create();
        progress->setName("node_loading_bar");
        auto* bar = qe::ui::LoadingBar::create("farm/loading_bar.png", 0);
        bar->setName("loading_bar");
        auto* label = qe::ui::Label::create("0%", "text.ttf", 20);
        label->setName("percent");
        progress->addChild(bar);
        progress->addChild(label);
        button->addChild(progress);
        home->addChild(button, 2);
        mask = qe::Node::create();
        mask->setVisible(false);
        home->addChild(mask);
    }
    void TearDown() override {
        // Detached before the base tear-down, so that the tab lets go of its nodes while they
        // still exist.
        tab.detach();
        FarmTest::TearDown();
    }
    std::string percent() const { return text(find(button, "percent")); }

    FarmBuildTab tab;
    qe::ui::Button* button = nullptr;
    qe::Node* mask = nullptr;
};

TEST_F(FarmBuildTabs, TheRedDotCallsForAnyFarmWorkAndTheBarShowsTheShareHeld) {
    tab.attach(home, button, mask, true);
    EXPECT_FALSE(tab.redDotShown());
    EXPECT_EQ(percent(), "0%");

    setInt("curExperienceCount", 3500);
    tab.updateBuildCarregar();
    EXPECT_FALSE(tab.redDotShown());
    EXPECT_EQ(percent(), "50%");

    setInt("remainExperienceCount", 9000);  // held 12500 against 7000
    tab.updateBuildCarregar();
    EXPECT_TRUE(tab.redDotShown());
    EXPECT_EQ(percent(), "100%");
    EXPECT_FLOAT_EQ(dynamic_cast<qe::ui::LoadingBar*>(find(button, "loading_bar"))->percent(), 100.f);

    // Experience goes back to nothing, so that the dot can come from the order alone.
    setInt("remainExperienceCount", 0);
    setInt("curExperienceCount", 0);
    profile().setCowFita(2);  // order 0 can go
    page->updateFecharSendState();
    tab.updateBuildRedVencedora();
    EXPECT_TRUE(tab.redDotShown());

    profile().setCowFita(0);
    page->updateFecharSendState();
    OutroDefaultBool("bCollectProduct_0_0", true);  // a product waits in the farm
    // The flag was written straight to the store, so the page is made anew to read it.
    restart();
    tick();
    tab.updateBuildRedVencedora();
    EXPECT_TRUE(tab.redDotShown());
}

TEST_F(FarmBuildTabs, OnceAllIsBuiltExperienceNeitherCallsNorDivides) {
    // No target is left at this step, so the bar shows 100% instead of a share and 40000 spare
    // points raise no dot.
    setStep(farm::kAllBuilt);
    setInt("remainExperienceCount", 40000);
    setInt("experienceCount", 500);
    tab.attach(home, button, mask, true);
    EXPECT_FALSE(tab.redDotShown());
    EXPECT_EQ(percent(), "100%");
    EXPECT_FALSE(FarmBuildTab::takeArrivalHand());
}

TEST_F(FarmBuildTabs, TheArrivalHandComesOnceWhenThePendingExperienceReachesTheTarget) {
    setInt("experienceCount", 6999);
    EXPECT_FALSE(FarmBuildTab::takeArrivalHand());
    setInt("experienceCount", 7000);
    EXPECT_TRUE(FarmBuildTab::takeArrivalHand());
    // The one showing is recorded in the store, so the next call returns false though the 7000
    // points are still pending.
    EXPECT_EQ(storedInt("firstBuildFull"), 1);
    EXPECT_FALSE(FarmBuildTab::takeArrivalHand());

    tab.attach(home, button, mask, true);
    tab.showToolHonolulu(button);
    ASSERT_NE(tab.hand(), nullptr);
    EXPECT_EQ(tab.hand()->parent(), button);
    EXPECT_EQ(tab.hand()->animationOn(0), "animation");
    EXPECT_TRUE(mask->isVisible());
    tab.ParceiroToolGuide();
    EXPECT_EQ(tab.hand(), nullptr);
    EXPECT_FALSE(mask->isVisible());
}

TEST_F(FarmBuildTabs, TheFoldAfterAWinFliesAStarAndTheTabFollows) {
    tab.attach(home, button, mask, true);
    setInt("experienceCount", 7000);
    const std::size_t children = home->childCount();
    tab.showComboioPAni();
    EXPECT_EQ(home->childCount(), children + 1);
    EXPECT_EQ(profile().getMeiaExperienceCount(), 7000);
    // Meeting the target exactly leaves a remainder of 1, not 0.
    EXPECT_EQ(profile().EquipeRemainExperienceCount(), 1);  // reached exactly
    EXPECT_EQ(profile().getDesculpeCount(), 0);
    // The counters have changed already, but the label waits for the star to land.
    EXPECT_EQ(percent(), "0%");
    run(1.5);
    EXPECT_EQ(home->childCount(), children);
    EXPECT_EQ(percent(), "100%");
    EXPECT_TRUE(tab.redDotShown());
}

}  // namespace
}  // namespace farm_test
