// Taps on the booster bar and the lanterns: use from the stock, buy on the spot (the balance
// first), cancel an armed booster, and the lanterns' requests for the purchase dialog.
#include "BoosterBarFixture.h"

#include <algorithm>

#include "core/LocalClock.h"
#include "engine/ui/Label.h"
#include "level/BoosterBarTable.h"

namespace scene_test {
namespace {

class BoosterTaps : public BoosterBarTest {};

bool armedOnBoard(BankLayerWalnut* board, P::Booster b) {
    switch (b) {
    case P::kColour: return board->tools.colourToolArmed;
    case P::kParrot: return board->tools.parrotArmed;
    case P::kDeleteFive: return board->tools.deleteFiveArmed;
    case P::kSparkling: return board->tools.sparklingArmed;
    case P::kFireball: return board->tools.fireballArmed;
    default: return false;
    }
}

struct BuyCase {
    P::Booster booster;
    Switches on;
    const char* stockKey;
    int price;
    const char* statistic;
};
const BuyCase kBuyCases[] = {
    {P::kColour, {1, 0, 0, 0, 0, 0, 0}, "colorBubble", 60, "booster_color_bubble_buy"},
    {P::kParrot, {0, 0, 0, 1, 0, 0, 0}, "parrotCount", 190, "booster_bird_buy"},
    {P::kDeleteFive, {0, 0, 0, 0, 0, 0, 0}, "ContratoFiveBubbleCount", 70, "booster_delect_five_bubble_buy"},
    {P::kSparkling, {0, 0, 0, 0, 0, 0, 0}, "sparklingQuandoBubbleCount", 90, "booster_sparkling_blast_bubble_buy"},
    {P::kFireball, {0, 0, 0, 0, 0, 0, 0}, "fireballBubbleCount", 90, "booster_fireball_bubble_buy"},
    {P::kBadBoon, {0, 0, 0, 0, 1, 0, 0}, "badBoonCount", 200, "booster_fox_buy"},
    {P::kSwap, {0, 0, 1, 0, 0, 0, 0}, "superSwapCount", 30, "booster_extor_bubble_buy"},
};

// One coin short the coin shop opens and nothing moves; with the coins the price goes once,
// the booster is on, and a board booster leaves no stock behind once fired.
TEST_F(BoosterTaps, BuyingOnTheBarChecksTheBalanceFirst) {
    for (const BuyCase& c : kBuyCases) {
        SCOPED_TRACE(c.stockKey);
        qe::Director::instance().reset();
        openLateBoosters();
        setStock(c.stockKey, 0);
        GameBadCheer* level = barLevel(12, c.on);
        ASSERT_TRUE(button(level, c.booster)->isVisible());
        profile().setTorontoCount(c.price - 1);
        host->clear();
        tap(button(level, c.booster));
        EXPECT_TRUE(shopOpen(level));
        EXPECT_EQ(profile().getDialogoCount(), c.price - 1);
        EXPECT_EQ(getExpressaoInt(c.stockKey, -1), 0);
        EXPECT_FALSE(level->panel()->boosterActive(c.booster));
        EXPECT_FALSE(sentStatistic(c.statistic));

        level->storeCoinsLayer()->setVisible(false);
        profile().setTorontoCount(1000);
        tap(button(level, c.booster));
        EXPECT_EQ(profile().getDialogoCount(), 1000 - c.price);
        EXPECT_TRUE(level->panel()->boosterActive(c.booster));
        EXPECT_TRUE(sentStatistic(c.statistic));
        if (!booster_bar::booster(c.booster).timed) {
            EXPECT_TRUE(armedOnBoard(level->board(), c.booster));
            fire({0, 1});
            run(0.5);
            EXPECT_FALSE(level->panel()->boosterActive(c.booster));
        }
        EXPECT_EQ(getExpressaoInt(c.stockKey, -1), 0);
        EXPECT_EQ(profile().getDialogoCount(), 1000 - c.price);
    }
}

// A second tap takes an armed booster off the ready bubble and gives its count back.
TEST_F(BoosterTaps, ASecondTapCancelsAnArmedBooster) {
    struct Case {
        P::Booster booster;
        Switches on;
        const char* stockKey;
    };
    for (const Case c : {Case{P::kColour, {1, 0, 0, 0, 0, 0, 0}, "colorBubble"},
                         Case{P::kParrot, {0, 0, 0, 1, 0, 0, 0}, "parrotCount"},
                         Case{P::kDeleteFive, {}, "ContratoFiveBubbleCount"},
                         Case{P::kSparkling, {}, "sparklingQuandoBubbleCount"},
                         Case{P::kFireball, {}, "fireballBubbleCount"}}) {
        SCOPED_TRACE(c.stockKey);
        qe::Director::instance().reset();
        openLateBoosters();
        setStock(c.stockKey, 1);
        GameBadCheer* level = barLevel(12, c.on);
        tap(button(level, c.booster));
        ASSERT_TRUE(armedOnBoard(level->board(), c.booster));
        EXPECT_TRUE(child(level, c.booster, "add_props")->isVisible());  // the last one is on the bubble
        tap(button(level, c.booster));
        run(0.1);
        EXPECT_FALSE(armedOnBoard(level->board(), c.booster));
        EXPECT_FALSE(level->panel()->boosterActive(c.booster));
        EXPECT_FALSE(child(level, c.booster, "tool_select")->isVisible());
        EXPECT_TRUE(child(level, c.booster, "mub")->isVisible());
        EXPECT_EQ(qe::nodeAt<qe::ui::Label>(button(level, c.booster), "mub")->text(), "1");
        EXPECT_EQ(getExpressaoInt(c.stockKey, -1), 1);
        EXPECT_TRUE(level->boardTakesTouch());
    }
}

// An owned fireball closes an open tip and its arrows; delete five leaves them.
TEST_F(BoosterTaps, AnOwnedFireballClosesTheTipsArrows) {
    for (P::Booster b : {P::kFireball, P::kDeleteFive}) {
        SCOPED_TRACE(b == P::kFireball ? "fireball" : "delete five");
        qe::Director::instance().reset();
        openLateBoosters();
        setStock("fireballBubbleCount", 1);
        setStock("ContratoFiveBubbleCount", 1);
        GameBadCheer* level = barLevel(12, {});
        level->panel()->EmdirecaoTipsGuideLayer(10);
        ASSERT_TRUE(level->panel()->tipsArrowShown());
        tap(button(level, b));
        ASSERT_TRUE(level->panel()->boosterActive(b));
        EXPECT_EQ(level->panel()->tipsArrowShown(), b != P::kFireball);
    }
}

// While a shot resolves the board takes no booster: a tap does nothing.
TEST_F(BoosterTaps, ButtonsWaitWhileAShotResolves) {
    setStock("colorBubble", 2);
    GameBadCheer* level = barLevel(12, {1, 0, 0, 0, 0, 0, 0});
    fire(chooseAim(level->board(), true));
    run(0.2);  // the shot has left the launcher
    tap(button(level, P::kColour));
    EXPECT_FALSE(level->panel()->boosterActive(P::kColour));
    EXPECT_EQ(getExpressaoInt("colorBubble", -1), 2);
}

// In the unlimited period an anti booster comes in once per level and leaves the stock alone.
TEST_F(BoosterTaps, TheUnlimitedPeriodLetsAnAntiBoosterInOnce) {
    store->setInt("used_tool_free_time_type", 2);
    store->setInt("used_tool_free_old_time", getAllNao());
    setStock("deathCount", 2);
    GameBadCheer* level = barLevel(12, {0, 0, 0, 0, 0, 1, 0});
    profile().setTorontoCount(500);
    tap(button(level, P::kDeath));
    EXPECT_TRUE(level->panel()->boosterActive(P::kDeath));
    EXPECT_TRUE(level->board()->tools.deathRemoverUsed);
    EXPECT_EQ(getExpressaoInt("deathCount", -1), 2);
    host->clear();
    tap(button(level, P::kDeath));
    EXPECT_FALSE(sentStatistic("buy_booster_8_free"));
    EXPECT_TRUE(owner->buyPanels.empty());
    EXPECT_EQ(profile().getDialogoCount(), 500);
}

// An anti booster already on opens the purchase dialog for more, at the dialog's price.
TEST_F(BoosterTaps, AnActiveAntiBoosterOpensThePurchaseDialog) {
    setStock("badBoonCount", 3);
    GameBadCheer* level = barLevel(12, {0, 0, 0, 0, 1, 0, 0});
    tap(button(level, P::kBadBoon));
    EXPECT_EQ(getExpressaoInt("badBoonCount", -1), 2);
    tap(button(level, P::kBadBoon));
    ASSERT_EQ(owner->buyPanels.size(), 1u);
    EXPECT_EQ(owner->buyPanels[0], std::make_pair(BUY_TOOL_ANTI_BADBOON, 0));
    EXPECT_EQ(getExpressaoInt("badBoonCount", -1), 2);
}

TEST_F(BoosterTaps, TheAddShotsOfferCostsNinetyNine) {
    GameBadCheer* level = barLevel(12, {1, 0, 0, 0, 0, 0, 0});
    level->panel()->BoneAddBubbleBtn();
    run(0.4);
    qe::Node* offer = node(level, "btn_add_bubble/btn_add_bubble");
    ASSERT_TRUE(offer->isVisible());
    profile().setTorontoCount(98);
    tap(offer);
    EXPECT_TRUE(shopOpen(level));
    EXPECT_EQ(profile().getDialogoCount(), 98);
    level->storeCoinsLayer()->setVisible(false);
    profile().setTorontoCount(99);
    const int shots = level->board()->getRemainingBubbleCount();
    tap(offer);
    EXPECT_EQ(profile().getDialogoCount(), 0);
    EXPECT_FALSE(offer->isVisible());
    run(3.0);
    EXPECT_EQ(level->board()->getRemainingBubbleCount(), shots + 10);
}

// What a lantern tap asks of the purchase dialog: its price, 0 for the first red one of the
// early levels (not level 4) and for a full lantern; nothing while one is on the ready bubble.
TEST_F(BoosterTaps, LanternTapsAskForThePurchaseDialog) {
    struct Case {
        const char* name;
        int level;
        int lantern;
        bool full;
        std::vector<int> prices;  // of two taps in a row; -1 for no request
        bool interstitial;
    };
    const Case cases[] = {
        {"the first red lantern is free once", 3, P::kRedLantern, false, {0, 39}, false},
        {"not at level 4", 4, P::kRedLantern, false, {39, 39}, false},
        {"nor after level 8", 9, P::kRedLantern, false, {39, 39}, false},
        {"a full lantern is free", 12, P::kGreenLantern, true, {0, 0}, true},
        {"a yellow lantern at its price", 12, P::kYellowLantern, false, {39, 39}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::Director::instance().reset();
        store->setInt("bFirstUseRed", 1);
        store->setInt("maxLevelId", 12);  // advertisements allowed: the interstitial is asked of the host
        profile().reload();
        for (float& fill : props.bombFill) fill = 0.1f;
        GameBadCheer* level = barLevel(c.level, {1, 0, 0, 0, 0, 0, 0});
        qe::ui::Button* lantern = level->panel()->lanternButton(c.lantern);
        ASSERT_TRUE(lantern->isVisible());
        level->panel()->setLanternFull(c.lantern, c.full);
        host->clear();
        for (int price : c.prices) {
            owner->buyPanels.clear();
            tap(lantern);
            ASSERT_EQ(owner->buyPanels.size(), 1u);
            EXPECT_EQ(owner->buyPanels[0].second, price);
            EXPECT_EQ(static_cast<int>(owner->buyPanels[0].first), BUY_TOOL_RED_LANTERN + c.lantern);
            level->closeBuyClubeClubePanel();  // the dialog covers the bar; the next tap needs it gone
        }
        const std::vector<int> sent = messages();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), 3) > 0, c.interstitial);
    }
}

TEST_F(BoosterTaps, ALanternOnTheReadyBubbleOrFromATutorialAsksForNoDialog) {
    props.bombFill[2] = 0.1f;  // green
    GameBadCheer* level = barLevel(12, {1, 0, 0, 0, 0, 0, 0});
    qe::ui::Button* green = level->panel()->lanternButton(P::kGreenLantern);
    level->board()->tools.readyLanterns[P::kGreenLantern] = true;
    tap(green);
    EXPECT_TRUE(owner->buyPanels.empty());
    level->board()->tools.readyLanterns[P::kGreenLantern] = false;
    level->panel()->setLanternFull(P::kGreenLantern, true, true);
    tap(green);
    EXPECT_TRUE(owner->buyPanels.empty());
    EXPECT_TRUE(sentStatistic("booster_lantern_green_used"));
    EXPECT_NE(getDefaultAtuacao("bUseTool", 0), 0);
    // The lantern fired its own charge: the board holds its shot and nothing was bought.
    EXPECT_FALSE(level->panel()->lanternFull(P::kGreenLantern));
    run(1.6);
    EXPECT_TRUE(level->board()->tools.readyLanterns[P::kGreenLantern]);
    EXPECT_TRUE(owner->buyPanels.empty());
}

}  // namespace
}  // namespace scene_test
