// The out-of-moves dialog: what each step offers and charges, the give-up confirmation, and the
// continues that let play go on.
#include "../scene/SceneFixture.h"

#include "core/BridgeState.h"
#include "core/HostNatives.h"
#include "core/TextSetter.h"

namespace scene_test {
namespace {

// Opens the out-of-moves dialog directly, without shooting the board empty, and checks its prices,
// gifts, refusals and ways out. The stored add_step_times picks the tier, price and gifts; a test
// then taps the coin, video or give-up button and compares coins, stock and shots with what they
// were. Coins and the step's own gifts change at the tap, while the shots arrive seconds later,
// hence the long runs. The store and g_bVideoReady are shared between cases, so the loops set what
// they depend on again.
class OutOfMoves : public SceneTest {
protected:
    // A fixture level with three pandas, entered, with the dialog opened for running out.
    GameBadCheer* openDialog(int coins, int steps, GameOverType why = GAME_OVER_OUT_OF_BUBBLES) {
        // A fresh record for each dialog lets the loops open several levels in one test.
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        simpleLevel(3, 10, 2);
        GameBadCheer* level = startFixture(12);
        // Coins and step are set after the level has started but before the dialog opens, so that
        // it opens on exactly these values.
        profile().setTorontoCount(coins);
        FormatoDefaultInt("add_step_times", steps);
        level->panel()->EmbreveGameOverPoucosaudavelLayer(why);
        run(0.5);
        return level;
    }
    // Two nested nodes carry the name btn_buy_bubble; the inner one is the button that takes the
    // tap.
    qe::ui::Button* coinButton(GameBadCheer* level) {
        return qe::nodeAt<qe::ui::Button>(node(level, "node_btn_buy_bubble"), "btn_buy_bubble/btn_buy_bubble");
    }
};

// The price the button shows is the price it takes, at every step, with or without a video;
// paying gives at once the step's gifts: a colour bubble at step 1, a lightning from step 2, a
// free super swap from step 4 on.
TEST_F(OutOfMoves, EachStepShowsAndChargesOnePrice) {
    struct Case {
        int steps;
        bool video;
        const char* tier;
        int price;
        const char* statistic;
        int colour, lightning;
        bool swapFree;
    };
    // The steps value counts continues already bought, so 0 is the first offer. Both 7, past the
    // last tier, and the negative -2 fall on the fifth tier with its 299 coins and free swap. The
    // last row repeats step 2 with a video to show that the price stays the same.
    const Case cases[] = {
        {0, false, "more_bubbles", 99, "out_of_move1_dialog_open", 0, 0, false},
        {1, false, "more_bubbles_2", 199, "out_of_move2_dialog_open", 1, 0, false},
        {2, false, "more_bubbles_3", 299, "out_of_move3_dialog_open", 0, 1, false},
        {3, false, "more_bubbles_4", 299, "out_of_move4_dialog_open", 0, 1, false},
        {7, false, "more_bubbles_5", 299, "out_of_move5_dialog_open", 0, 1, true},
        {-2, false, "more_bubbles_5", 299, "out_of_move5_dialog_open", 0, 1, true},
        {2, true, "more_bubbles_3", 299, "out_of_move3_dialog_open", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.steps << (c.video ? " with a video" : ""));
        qe::Director::instance().reset();
        store->setInt("maxLevelId", c.video ? 10 : 0);
        // The level was written straight to the store, so the profile has to be reloaded to take
        // it up.
        profile().reload();
        g_bVideoReady = c.video;
        // Forgets what earlier cases sent, so the statistic found below belongs to this dialog.
        host->clear();
        store->setBool("btn_super_swap_free", false);
        store->setBool("bUseLightning", false);  // a lightning chosen for the level would be taken from the stock
        // Known stocks of 4 and 7 show a gift as exactly 5 or 8, whatever the case before left
        // behind.
        profile().ErColorBubbleCount(4);
        profile().OrelhaLightningCount(7);
        GameBadCheer* level = openDialog(1000, c.steps);
        EXPECT_EQ(node(level, "btn_watch_play_on")->isVisible(), c.video);
        EXPECT_TRUE(node(level, c.tier)->isVisible());
        EXPECT_EQ(text(level, "cost_num"), std::to_string(c.price));
        EXPECT_TRUE(sentStatistic(c.statistic));

        tap(coinButton(level));
        EXPECT_EQ(profile().getDialogoCount(), 1000 - c.price);
        // Paying raises the count by one even beyond the last tier, from 7 to 8. The stored -2
        // becomes 5, as if it had been step 4.
        EXPECT_EQ(getExpressaoInt("add_step_times", 0), c.steps >= 0 ? c.steps + 1 : 5);
        EXPECT_EQ(profile().SeguroColorBubbleCount(), 4 + c.colour);
        EXPECT_EQ(profile().getLightningFilho(), 7 + c.lightning);
        EXPECT_EQ(getDefaultAtuacao("btn_super_swap_free", 0) != 0, c.swapFree);
        EXPECT_TRUE(level->panel()->outOfMovesClosing());
    }
}

TEST_F(OutOfMoves, TooFewCoinsOpenTheShopAndTakeNothing) {
    // Step 2 costs 299, so 298 is the closest amount that must still be refused.
    GameBadCheer* level = openDialog(298, 2);
    tap(coinButton(level));
    EXPECT_EQ(profile().getDialogoCount(), 298);
    EXPECT_EQ(getExpressaoInt("add_step_times", 0), 2);
    auto* shop = dynamic_cast<StoreCoinsLayer*>(level->storeCoinsLayer());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible());
    // The dialog stays open behind the shop and the step is not used up, so the player can come
    // back and pay.
    EXPECT_FALSE(level->panel()->outOfMovesClosing());
    EXPECT_TRUE(level->panel()->outOfMovesDialog()->isVisible());
}

TEST_F(OutOfMoves, APaidContinueGivesItsGiftsAndTheShots) {
    FormatoDefaultInt("versions", 12);  // a profile of today: the standard continue is 5 shots
    GameBadCheer* level = openDialog(500, 3);
    EXPECT_EQ(text(level, "bubble_count"), "+5");
    BankLayerWalnut* board = level->board();
    // Shots and stocks are read before the tap, because the stocks already change within it.
    const int before = board->getRemainingBubbleCount();
    const int lightning = profile().getLightningFilho();
    const int colour = profile().SeguroColorBubbleCount();
    tap(coinButton(level));
    EXPECT_EQ(profile().getLightningFilho(), lightning + 1);
    EXPECT_TRUE(getDefaultAtuacao("bUseLightning", 0) != 0);
    EXPECT_TRUE(sentStatistic("out_of_move4_play_on"));
    run(0.5);
    EXPECT_FALSE(level->panel()->outOfMovesDialog()->isVisible());
    EXPECT_TRUE(node(level, "tx_good_luck")->isVisible());
    // 2.1 s to the shots' request, the board's 2 s, then the shots and touches back.
    run(5.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), before + 5);
    // Step 3 gives no colour bubble at the tap, as the table of prices above shows with its 0;
    // this one has come by the time the shots are in.
    EXPECT_EQ(profile().SeguroColorBubbleCount(), colour + 1);
    EXPECT_FALSE(level->levelDecided());
    EXPECT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 5));
}

// The colour step's bubble is marked armed on the panel only once the step is paid: not when
// the coins fall short, not for the video; the board arms it on the ready bubble with the shots.
TEST_F(OutOfMoves, TheColourStepMarksTheColourBubbleOnlyWhenPaid) {
    enum Way { kShort, kVideo, kPaid };
    for (const Way way : {kShort, kVideo, kPaid}) {
        SCOPED_TRACE(testing::Message() << "way " << way);
        qe::Director::instance().reset();
        store->setInt("maxLevelId", 10);
        profile().reload();
        g_bVideoReady = true;
        // Step 1 costs 199, so 150 coins fall short and 500 leave 301.
        GameBadCheer* level = openDialog(way == kPaid ? 500 : 150, 1);
        const int colour = profile().SeguroColorBubbleCount();
        // The video is only requested here and never reported as watched, so neither coins nor
        // stock may move.
        if (way == kVideo) tap(qe::nodeAt<qe::ui::Button>(node(level, "btn_watch_play_on"), "btn_watch_play_on"));
        else tap(coinButton(level));
        EXPECT_EQ(level->panel()->boosterActive(DivideLayerPaddle::kColour), way == kPaid);
        EXPECT_EQ(profile().SeguroColorBubbleCount(), colour + (way == kPaid ? 1 : 0));
        EXPECT_EQ(profile().getDialogoCount(), way == kPaid ? 301 : 150);
        // The panel's mark is set at the tap, but the board arms the bubble only with the shots.
        // For the two unpaid ways the wait shows that nothing is armed late.
        run(5.0);
        EXPECT_EQ(level->board()->tools.colourToolArmed, way == kPaid);
    }
}

TEST_F(OutOfMoves, ADeathBubbleContinueCostsNinetyNineAtEveryStep) {
    // Step 3 would cost 299 after running out of bubbles, more than the 150 coins here. The death
    // bubble's fixed 99 leaves 51, and the step count stays at 3.
    GameBadCheer* level = openDialog(150, 3, GAME_OVER_DEATH_BUBBLE);
    EXPECT_EQ(text(level, "cost_num"), "99");
    EXPECT_TRUE(node(level, "death_mark")->isVisible());
    EXPECT_FALSE(node(level, "btn_watch_play_on")->isVisible());
    tap(coinButton(level));
    EXPECT_EQ(profile().getDialogoCount(), 51);
    EXPECT_EQ(getExpressaoInt("add_step_times", 0), 3);
    // Taps while it closes do nothing.
    tap(coinButton(level));
    EXPECT_EQ(profile().getDialogoCount(), 51);
}

TEST_F(OutOfMoves, GivingUpAsksOnceMoreOnlyWithOneOrTwoPandasLeft) {
    struct Case {
        int freed;
        GameOverType why;
        bool asks;
        int tipText;
    };
    // The level has three pandas, so one freed leaves two and two freed leave one, each with its
    // own text. With none freed, or after a death bubble, giving up closes the dialog at the first
    // tap.
    for (const Case c : {Case{0, GAME_OVER_OUT_OF_BUBBLES, false, 0}, Case{1, GAME_OVER_OUT_OF_BUBBLES, true, 214},
                         Case{2, GAME_OVER_OUT_OF_BUBBLES, true, 216}, Case{2, GAME_OVER_DEATH_BUBBLE, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.freed << " freed, reason " << c.why);
        qe::Director::instance().reset();
        GameBadCheer* level = openDialog(0, 0, c.why);
        DivideLayerPaddle* panel = level->panel();
        // Sets the panel's count directly, so no panda has to be freed on the board.
        panel->RotuloTargetPandaNum(c.freed);
        qe::Node* giveUp = node(level, "btn_give_up");
        tap(giveUp);
        EXPECT_EQ(panel->giveUpConfirmShown(), c.asks);
        EXPECT_EQ(panel->outOfMovesClosing(), !c.asks);
        if (c.asks) {
            EXPECT_TRUE(node(level, "mask")->isVisible());
            auto* tip = qe::nodeAt<qe::ui::Label>(panel->root(), "tx_tips_2");
            auto* expected = qe::ui::Label::create();
            // The expected text comes from the same setter by its id, so the test does not depend
            // on the wording.
            setMaeString(expected, c.tipText);
            EXPECT_EQ(tip->text(), expected->text());
            run(1.0);
            // The same button also confirms: its second tap gives up for good.
            tap(giveUp);
            EXPECT_TRUE(panel->outOfMovesClosing());
        }
        // Both ways, asked or not, have to end in the failed dialog.
        EXPECT_TRUE(runUntil([&] { return level->loseLayer() != nullptr; }, 10));
    }
}

TEST_F(OutOfMoves, AWatchedVideoClosesTheDialogAndGivesThreeShots) {
    store->setInt("maxLevelId", 10);
    profile().reload();
    g_bVideoReady = true;
    GameBadCheer* level = openDialog(0, 0);
    BankLayerWalnut* board = level->board();
    const int before = board->getRemainingBubbleCount();
    // Read before the tap, since a watched video takes one off the allowance.
    const int allowance = level->panel()->playOnVideoAllowance();
    tap(qe::nodeAt<qe::ui::Button>(node(level, "btn_watch_play_on"), "btn_watch_play_on"));
    // The tap only sends the request; the dialog waits for the answer, which sendVideoWatched
    // supplies further down.
    EXPECT_TRUE(level->panel()->playOnVideoRequested());
    EXPECT_EQ(messages().back(), 8);
    EXPECT_EQ(g_requestVideoType.load(), 17);
    run(1.0);
    EXPECT_TRUE(level->panel()->outOfMovesDialog()->isVisible());  // waits for the video

    sendVideoWatched();
    // The answer is picked up as time runs on, so a short step comes before the checks.
    run(0.1);
    EXPECT_FALSE(level->panel()->playOnVideoRequested());
    EXPECT_EQ(getExpressaoInt("showWatchAllBallTimes", 0), 1);
    EXPECT_EQ(level->panel()->playOnVideoAllowance(), allowance - 1);
    run(3.0);
    EXPECT_FALSE(level->panel()->outOfMovesDialog()->isVisible());
    // A video gives three shots, fewer than the five of the paid continue, and works with no coins
    // at all.
    EXPECT_EQ(board->getRemainingBubbleCount(), before + 3);
}

}  // namespace
}  // namespace scene_test
