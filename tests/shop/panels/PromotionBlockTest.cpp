/*
 * Exercises the small promotion block, which appears as a single icon or as a panel of icons once
 * five pictures have arrived. A delivery replaces HttpHelper's static list and triggers the
 * refresh; the block picks its games, and bShowPincelparaescrita decides which form, if any,
 * becomes visible. Taps open the game through the recording host and raise a stored count that
 * hides the badge. The block and its static flags outlive a test, so the fixture resets both
 * before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "core/SettingsHelpers.h"
#include "engine/media/Skeleton.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "shop/NewSpendGardenNode.h"

namespace {

using qe::ui::TouchEventType;

class PromotionBlockTest : public panels_test::PanelTest {
protected:
    // Brings the shared block to a known state: not ready, placement 0 (the single icon), and all
    // three visibility flags off. Without this a test could pass on what an earlier one left
    // visible.
    void SetUp() override {
        PanelTest::SetUp();
        block = NewSpendGardenNode::getInstance();
        http().cancelAll();
        NewSpendGardenNode::isReady = false;
        NewSpendGardenNode::bShowPincelparaescrita = 0;
        // The block may still hang in a scene another test gave it, and a node can have only one
        // parent.
        block->removeFromParent(false);
        block->setVisible(false);
        block->iconContainer()->setVisible(false);
        block->panelLayout()->setVisible(false);
        scene->addChild(block, 1000);
    }
    void TearDown() override {
        // Stops the repeating refresh first, so that it cannot run on the shared block after this
        // test.
        block->stopRefresh();
        block->removeFromParent(false);
        NewSpendGardenNode::isReady = false;
        PanelTest::TearDown();
    }

    // Delivers a full set of pictures from the cache.
    void deliver(int count = 5) {
        // Five is the full set, one main game and the extra ones; with the pictures already
        // cached, the block is complete when the post returns.
        HttpHelper::GamesInfo = cachedEntries(count, "g");
        qe::NotificationCenter::shared().post(HttpHelper::kGamesRefresh);
    }
    // Sends a press and a release straight to the handler; the red channel must drop to 213 and
    // return to 255 even when the block has no game to open.
    void tap(qe::Node* button) {
        block->onBtnNewGameTouch(button, TouchEventType::Began);
        EXPECT_EQ(button->color().r, 213);
        block->onBtnNewGameTouch(button, TouchEventType::Ended);
        EXPECT_EQ(button->color().r, 255);
    }

    NewSpendGardenNode* block = nullptr;
};

TEST_F(PromotionBlockTest, NothingIsShownBeforeTheFivePicturesArrive) {
    block->show();
    EXPECT_FALSE(block->isVisible());
    // Pictures that cannot be fetched (no server): the pick never completes.
    for (int i = 0; i < 5; ++i) {
        GameInfo missing;
        missing.imageUrl = "http://pictures.invalid/p/missing" + std::to_string(i) + ".png";
        HttpHelper::GamesInfo.push_back(missing);
    }
    block->NinguemGamesInfoRefresh(nullptr);
    // Each pump makes the waiting requests fail, so the loop ends when nothing is left that could
    // still deliver a picture.
    while (http().pendingCount() > 0)
        http().pump();
    EXPECT_EQ(block->deliveredCount(), 0);
    EXPECT_FALSE(NewSpendGardenNode::isReady);
    block->show();
    EXPECT_FALSE(block->isVisible());
    EXPECT_TRUE(statistics().empty());
}

TEST_F(PromotionBlockTest, TheFifthPictureShowsTheSingleIcon) {
    deliver();
    EXPECT_TRUE(block->isVisible());
    EXPECT_TRUE(block->iconContainer()->isVisible());
    EXPECT_TRUE(block->mainButton()->isVisible());
    EXPECT_FALSE(block->panelLayout()->isVisible());
    EXPECT_TRUE(block->mainBadge()->isVisible());
    EXPECT_EQ(block->mainBadge()->animationOn(0), "free");
    // No tap is made in this test: showing the single icon is what records this entry.
    EXPECT_EQ(statistics(), std::vector<std::string>{"mew_game_taped"});
}

TEST_F(PromotionBlockTest, NoAdsOrAHiddenPlacementOrTheGateShowNothing) {
    struct Case {
        const char* what;
        int placement;
        int noAd;
        int maxLevel;
    };
    // The case without advertisements comes first, while isReady is still false from SetUp; the
    // loop does not reset it between cases.
    for (const Case& c : {Case{"no ads bought", 0, 100, 5}, Case{"hidden placement", -1, 0, 5},
                          Case{"ads not yet allowed", 2, 0, 1}}) {
        NewSpendGardenNode::bShowPincelparaescrita = c.placement;
        FormatoDefaultInt("no_ad", c.noAd);
        FormatoDefaultInt("maxLevelId", c.maxLevel);
        // The profile holds values read earlier, so it must be reloaded after the settings are
        // written.
        profile().reload();
        // Hidden again before each delivery, so that the check sees only what this case does.
        block->setVisible(false);
        deliver();
        block->show();
        EXPECT_FALSE(block->isVisible()) << c.what;
        if (c.noAd == 100) {
            EXPECT_FALSE(block->newGameIsRead());
            EXPECT_FALSE(NewSpendGardenNode::isReady);
        }
    }
    EXPECT_TRUE(statistics().empty());
}

TEST_F(PromotionBlockTest, TheFourIconPanelHidesTheBadgesOfTappedGames) {
    NewSpendGardenNode::bShowPincelparaescrita = 2;
    HttpHelper::GamesInfo = cachedEntries(5, "p");
    block->NinguemGamesInfoRefresh(nullptr);
    EXPECT_TRUE(block->panelLayout()->isVisible());
    EXPECT_FALSE(block->iconContainer()->isVisible());
    // The tap is counted without touching the button, so the badge of icon 2 can change only
    // through the show() that follows; the other badges must stay.
    NewSpendGardenNode::countTouch(block->extraEntry(2));
    block->show();
    for (int i = 0; i < NewSpendGardenNode::kExtraCount; ++i) {
        EXPECT_EQ(block->panelBadge(i)->isVisible(), i != 2) << i;
        EXPECT_FLOAT_EQ(block->panelButton(i)->scaleX(), 1.0f);
    }
    EXPECT_TRUE(statistics().empty());  // counted only for the single icon
}

TEST_F(PromotionBlockTest, ATapOpensTheGameCountsItAndHidesItsBadge) {
    NewSpendGardenNode::bShowPincelparaescrita = 3;
    deliver();
    // Copied before the tap, so that the expected link does not depend on what the block holds
    // afterwards.
    const GameInfo extra = block->extraEntry(1);
    tap(block->panelButton(1));
    tap(block->mainButton());
    EXPECT_EQ(urls(), (std::vector<std::string>{extra.linkUrl, block->mainEntry().linkUrl}));
    EXPECT_EQ(statistics(), (std::vector<std::string>{"_ad_icon_taped", "_ad_icon_taped"}));
    EXPECT_FALSE(block->panelBadge(1)->isVisible());
    EXPECT_FALSE(block->mainBadge()->isVisible());
    EXPECT_GE(NewSpendGardenNode::touchTimes(extra), 1);
    EXPECT_GE(NewSpendGardenNode::touchTimes(block->mainEntry()), 1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"pc_exp_maravilha.wav", "pc_exp_maravilha.wav"}));
}

// Nothing was delivered, so both taps give the colour change and one sound each, but no address
// and no statistics.
TEST_F(PromotionBlockTest, ATapWhileNotReadyOnlyClicks) {
    tap(block->mainButton());
    tap(block->panelButton(0));
    EXPECT_TRUE(urls().empty());
    EXPECT_TRUE(statistics().empty());
    EXPECT_EQ(effects().size(), 2u);
}

TEST_F(PromotionBlockTest, TheLaunchCounterGrowsOncePerProcessAndLowersTheIcon) {
    FormatoDefaultInt("bShowNewGameTimes", 3);
    deliver();
    // The value is 4 if this process counts its launch here and 3 if an earlier test already did,
    // so later checks compare with what was read.
    const int afterFirst = getExpressaoInt("bShowNewGameTimes", 0);
    EXPECT_LE(afterFirst, 4);  // this process may have counted already
    EXPECT_FLOAT_EQ(block->mainIcon()->position().y, -5.f);
    block->show();
    block->show();
    EXPECT_EQ(getExpressaoInt("bShowNewGameTimes", 0), afterFirst);
    // With the launch already counted, a stored 4 must stay 4 through another showing.
    FormatoDefaultInt("bShowNewGameTimes", 4);
    block->show();
    EXPECT_EQ(getExpressaoInt("bShowNewGameTimes", 0), 4);
}

// The samples fall at 8.95, 9.40, 9.70, 10.10 and 10.50 seconds after the start: at rest, first
// peak, back, second peak, at rest. The scale is compared loosely while it moves, because a frame
// need not land exactly on a peak.
TEST_F(PromotionBlockTest, EveryTenthSecondThePulseRuns) {
    block->startRefresh();
    step(8.95);
    EXPECT_FLOAT_EQ(block->iconContainer()->scaleX(), 1.0f);
    step(0.45);
    EXPECT_NEAR(block->iconContainer()->scaleX(), 1.05f, 0.01f);
    step(0.3);
    EXPECT_NEAR(block->iconContainer()->scaleX(), 1.0f, 0.01f);
    step(0.4);
    EXPECT_NEAR(block->iconContainer()->scaleX(), 1.05f, 0.01f);
    step(0.4);
    EXPECT_FLOAT_EQ(block->iconContainer()->scaleX(), 1.0f);
    block->stopRefresh();
}

}  // namespace
