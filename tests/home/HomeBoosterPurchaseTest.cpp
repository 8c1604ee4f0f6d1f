/*
 * These tests follow a booster purchase across three dialogs that the home scene connects: the
 * pre-level dialog asks, the purchase dialog takes the tap on a pack, and a confirmation shows
 * what was bought. Coins and stock are checked in the profile, the selection in the pre-level
 * dialog. The last test covers ownership, since the purchase and confirmation dialogs are shared
 * instances that outlive the home.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"

namespace {

using namespace home_test;

// A booster bought from the pre-level dialog: the home scene attaches the purchase dialog,
// takes the coins with the pack for the pre-level dialog in one go, and confirms it.
class HomeBoosterPurchase : public HomeTest {
protected:
    // Opens the pre-level dialog with coins but no lightning in stock, so a tap on that booster
    // must lead to the purchase. The wait lets the dialog finish opening, and the host's record is
    // then emptied of the messages sent so far.
    TopicMapWaikikiLayer* preLevelAt(int level) {
        set("levelId", level);
        set("maxLevelId", level);
        set("goldCount", 2000);
        set("lightningCount", 0);
        OutroDefaultBool("bOpenLightning", true);
        TopicMapWaikikiLayer* home = buildHome();
        home->onSurpresaLevelTouch(home->playButton(), TouchEventType::Ended);
        step(1.2);
        host->clear();
        return home;
    }
    static qe::Node* in(qe::Node* root, const char* path) { return qe::findNode(root, path); }
};

TEST_F(HomeBoosterPurchase, ABoosterWithoutStockIsBoughtThroughTheDialog) {
    TopicMapWaikikiLayer* home = preLevelAt(30);
    LakePlayLayer* preLevel = home->playLayer();
    ASSERT_TRUE(tapNode(preLevel->boosterButton(LakePlayLayer::kBarLightning)));
    BakeRedBuyLayer* dialog = home->buyToolLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), home);
    EXPECT_EQ(dialog->localZ(), TopicMapWaikikiLayer::kDialogZ);
    EXPECT_EQ(dialog->shownType(), BUY_TOOL_PLAY_LIGHTNING);
    home->showRecusarToolImensoPanel(BUY_TOOL_SUPER_SWAP);  // one at a time
    EXPECT_EQ(dialog->shownType(), BUY_TOOL_PLAY_LIGHTNING);

    step(1);
    ASSERT_TRUE(tapNode(in(dialog, "btn_buy_2")));
    // The pack of three costs 135, leaving 1865 coins. Buying also selects the booster, yet the
    // selection takes nothing from the stock, which still reads 3.
    EXPECT_EQ(get("goldCount"), 2000 - 135);
    EXPECT_EQ(profile().getLightningFilho(), 3);
    EXPECT_TRUE(preLevel->boosterSelected(LakePlayLayer::kBarLightning));
    EXPECT_NE(get("bUseLightning"), 0);
    EXPECT_EQ(text(preLevel->boosterButton(LakePlayLayer::kBarLightning), "mub"), "3");

    AcrossBoostersBuyOkHmn* bought = home->buyOkLayer();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->value(), 3);
    step(1);
    // Emptied just before OK, so the two codes below come from closing the confirmation alone.
    host->clear();
    ASSERT_TRUE(tapNode(in(bought, "btn_ok")));
    step(0.4);
    EXPECT_EQ(home->buyOkLayer(), nullptr);
    EXPECT_EQ(messages(), (std::vector<int>{21, 20}));

    // The back key closes the purchase dialog; it stays, hidden, with the home scene.
    back();
    step(0.4);
    // The accessor gives null once the dialog is closed, although the object still exists; the
    // pointer taken earlier stays usable for the next checks.
    EXPECT_EQ(home->buyToolLayer(), nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->parent(), home);
    EXPECT_TRUE(preLevel->isOpen());
}

TEST_F(HomeBoosterPurchase, AHomeSceneThatEndsLeavesTheDialogsWithoutAnOwner) {
    TopicMapWaikikiLayer* home = preLevelAt(30);
    home->showRecusarToolImensoPanel(BUY_TOOL_SUPER_SWAP);
    home->showBuyOkFesta(BUY_TOOL_SUPER_SWAP, 3);
    // Both dialogs must drop their owner when the home goes, or their kept instances would point
    // at a destroyed scene node. The frame lets the removal complete first.
    home->removeFromParent();
    frames(1);
    EXPECT_EQ(BakeRedBuyLayer::existingInstance()->owner(), nullptr);
    EXPECT_EQ(AcrossBoostersBuyOkHmn::existingInstance()->owner(), nullptr);
}

}  // namespace
