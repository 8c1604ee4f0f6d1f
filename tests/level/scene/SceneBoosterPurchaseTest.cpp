/*
 * Drives a purchase from the scene's request to its effects: a fixture level starts with a set
 * coin balance, the scene opens a dialog for one tool type, and a buy handler is called on it.
 * Coins, armed tools and stock are checked straight after the call, while closing dialogs,
 * arriving shots and the lantern need virtual time to run first. Both dialogs are kept instances
 * that outlive their showing, so the scene's getters return null once they close although the
 * objects can still be read.
 */
#include "SceneFixture.h"
#include "level/AcrossBoostersBuyOkHmn.h"
#include "level/BakeRedBuyLayer.h"

namespace {

using namespace scene_test;
using qe::ui::TouchEventType;

// Boosters bought in a running level through the booster purchase dialog that the panel opens
// (listener slot 12): the price and the booster go together, and the booster works at once.
class SceneBoosterPurchase : public SceneTest {
protected:
    // Launcher colour 1 matches the rows, so shots can burst them. The coins are set after the
    // level has started, so the price sums begin from exactly this balance.
    GameBadCheer* level(int coins) {
        simpleLevel(1, 20, 1);
        GameBadCheer* scene = startFixture(12);
        profile().setTorontoCount(coins);
        return scene;
    }
    static qe::Node* in(qe::Node* dialog, const char* name) { return qe::findNode(dialog, name); }
    // Calls the handler directly with an Ended event, bypassing the input dispatcher, so neither
    // the button's position nor its visibility is tested.
    static void buy(BakeRedBuyLayer* dialog, const char* button) {
        dialog->PublicoBtnBuyTouch(in(dialog, button), TouchEventType::Ended);
    }
    int coins() { return profile().getDialogoCount(); }
};

TEST_F(SceneBoosterPurchase, TheScenePlacesOneDialogAndForgetsItWhenItCloses) {
    GameBadCheer* scene = level(500);
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_DELETE_FIVE_BUBBLES, 0);
    BakeRedBuyLayer* dialog = scene->buyToolLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), scene);
    EXPECT_EQ(dialog->localZ(), GameBadCheer::kDialogZ);
    EXPECT_EQ(dialog->owner(), scene);
    // A request made while a dialog is open is ignored: the type shown stays the first one.
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_SUPER_SIGHT, 0);
    EXPECT_EQ(dialog->shownType(), BUY_TOOL_DELETE_FIVE_BUBBLES);

    // Closing is animated, so the scene lets go of the dialog some frames later. The next request
    // then brings back the same object.
    dialog->offAmbientedetrabalhoBoostersBuyTrabalharAni();
    run(0.4);
    EXPECT_EQ(scene->buyToolLayer(), nullptr);
    EXPECT_EQ(dialog->parent(), nullptr);
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_SUPER_SIGHT, 0);
    EXPECT_EQ(scene->buyToolLayer(), dialog);
}

TEST_F(SceneBoosterPurchase, DeleteFiveIsPaidAndArmedThenConfirmed) {
    GameBadCheer* scene = level(500);
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_DELETE_FIVE_BUBBLES, 0);
    BakeRedBuyLayer* dialog = scene->buyToolLayer();
    buy(dialog, "btn_buy_2");  // three for int(210 x 0.9)
    EXPECT_EQ(coins(), 500 - 189);
    EXPECT_TRUE(scene->board()->tools.deleteFiveArmed);
    EXPECT_TRUE(scene->panel()->boosterActive(DivideLayerPaddle::kDeleteFive));
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog, "gold_num")->text(), "311");

    // The confirmation opens over the purchase dialog, which stays open beneath it and after it.
    // Its value is the pack's number, 2, not the three boosters in the pack.
    AcrossBoostersBuyOkHmn* bought = scene->buyOkLayer();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->shownType(), BUY_TOOL_DELETE_FIVE_BUBBLES);
    EXPECT_EQ(bought->value(), 2);
    EXPECT_TRUE(dialog->isOpen());
    bought->onBtnOkTouch(in(bought, "btn_ok"), TouchEventType::Ended);
    run(0.4);
    EXPECT_EQ(scene->buyOkLayer(), nullptr);
    EXPECT_EQ(bought->parent(), nullptr);
    EXPECT_EQ(coins(), 311);  // the confirmation takes nothing more
    EXPECT_TRUE(dialog->isOpen());
}

// A bought colour bubble is armed as the bar arms it, so the colour button's next tap takes it
// off the ready bubble again and the bought one stays in the stock.
TEST_F(SceneBoosterPurchase, ABoughtColourBubbleIsArmedThroughTheBar) {
    GameBadCheer* scene = level(500);
    FormatoDefaultInt("colorBubble", 0);
    profile().reload();
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_COLOR_BUBBLE, 0);
    // Drops the calls recorded so far, so the statistic found below must come from the purchase.
    host->clear();
    buy(scene->buyToolLayer(), "btn_buy_3");
    EXPECT_TRUE(scene->board()->tools.colourToolArmed);
    EXPECT_TRUE(scene->panel()->boosterActive(DivideLayerPaddle::kColour));
    EXPECT_TRUE(sentStatistic("booster_color_bubble_used"));
    scene->panel()->PassaroColorJovemCallBack();
    EXPECT_FALSE(scene->board()->tools.colourToolArmed);
    EXPECT_FALSE(scene->panel()->boosterActive(DivideLayerPaddle::kColour));
    // The stock went from 0 to 1 with the purchase, and arming took nothing from it. The default
    // of -1 would show a missing key.
    EXPECT_EQ(getExpressaoInt("colorBubble", -1), 1);
}

// A booster running in the level gets the whole pack bought: ten super swaps are ten.
TEST_F(SceneBoosterPurchase, APackForARunningBoosterJoinsTheStockWhole) {
    GameBadCheer* scene = level(1000);
    // Taking the booster into use spends this single swap, leaving 0, so the stock of 10
    // afterwards is the pack alone. Had the purchase counted as a first use, it would be 9.
    profile().setSuperUsadoCount(1);
    OutroDefaultBool("bUseSwap", true);
    scene->panel()->updateTardeToolState(3);
    ASSERT_TRUE(scene->panel()->boosterActive(DivideLayerPaddle::kSwap));
    ASSERT_EQ(profile().DoisSuperSwapCount(), 0);
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_SUPER_SWAP, 0);
    buy(scene->buyToolLayer(), "btn_buy_1");
    EXPECT_EQ(coins(), 1000 - 240);
    EXPECT_EQ(profile().DoisSuperSwapCount(), 10);
    // The request flag must end cleared, or the next tool state update would act on it again.
    EXPECT_FALSE(getDefaultAtuacao("bUseSwap", 0) != 0);
}

TEST_F(SceneBoosterPurchase, ShortOfCoinsTheShopOpensAndNothingMoves) {
    GameBadCheer* scene = level(60);
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_ADD_BUBBLES, 0);
    const int shots = scene->board()->getRemainingBubbleCount();
    // This pack costs 99, as the next test's balance shows, so 60 coins fall short.
    buy(scene->buyToolLayer(), "btn_buy_3");
    EXPECT_EQ(coins(), 60);
    ASSERT_NE(scene->storeCoinsLayer(), nullptr);
    EXPECT_TRUE(scene->storeCoinsLayer()->isVisible());
    EXPECT_EQ(scene->buyOkLayer(), nullptr);
    // As long as a paid delivery is given in the next test, so shots granted late would be
    // noticed.
    run(3);
    EXPECT_EQ(scene->board()->getRemainingBubbleCount(), shots);
}

TEST_F(SceneBoosterPurchase, BoughtShotsArriveOnTheBoard) {
    GameBadCheer* scene = level(100);
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_ADD_BUBBLES, 0);
    // Read before buying, since the shots arrive during the run that follows.
    const int shots = scene->board()->getRemainingBubbleCount();
    buy(scene->buyToolLayer(), "btn_buy_3");
    EXPECT_EQ(coins(), 1);
    run(3);
    EXPECT_GT(scene->board()->getRemainingBubbleCount(), shots);
}

// The lantern's charge flies to the launcher first: the board has it 1.4 s later.
TEST_F(SceneBoosterPurchase, ALanternRefillFiresTheLanternAndClosesTheDialog) {
    GameBadCheer* scene = level(100);
    // The second argument is the refill's price here: 100 - 80 leaves 20.
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_GREEN_LANTERN, 80);
    buy(scene->buyToolLayer(), "btn_buy");
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(scene->buyOkLayer(), nullptr);
    run(0.4);
    EXPECT_EQ(scene->buyToolLayer(), nullptr);
    EXPECT_FALSE(scene->board()->tools.readyLanterns[1]);
    // Together with the 0.4 s above this makes 1.5 s, just past the charge's arrival.
    run(1.1);
    EXPECT_TRUE(scene->board()->tools.readyLanterns[1]);
}

TEST_F(SceneBoosterPurchase, ALevelLeftWithTheDialogsOpenLeavesThemWithoutAnOwner) {
    GameBadCheer* scene = level(500);
    scene->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_DELETE_FIVE_BUBBLES, 0);
    buy(scene->buyToolLayer(), "btn_buy_3");
    // Replacing the scene while both dialogs are open must clear their owner, or the kept
    // instances would go on pointing at a level that has gone.
    director().runScene(qe::Scene::create());
    run(0.1);
    EXPECT_EQ(BakeRedBuyLayer::existingInstance()->owner(), nullptr);
    EXPECT_EQ(AcrossBoostersBuyOkHmn::existingInstance()->owner(), nullptr);
}

}  // namespace
