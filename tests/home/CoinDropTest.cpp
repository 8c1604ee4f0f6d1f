/*
 * Plays drops on the running scene and checks payment, prize, buttons and what is stored, and also
 * calls the prize and pocket functions directly. A drop runs from the tap to the release, where it
 * is paid for, then falls until a prize or the watchdog ends it, and the scene returns to idle.
 * Tests follow these stages with the fixture's waiting methods, and where a certain end is needed
 * they move the ball by hand once it has been released. Balances are compared as differences of
 * Holdings, so a drop can be checked whichever pocket the ball takes.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "CoinDropFixture.h"
#include "core/LoadingScene.h"
#include "engine/ui/Label.h"

namespace coin_drop_test {
namespace {

using jackpot::PrizeKind;

// What the prize of the last drop added to the holdings.
Holdings prizeDelta(const jackpot::Prize& prize) {
    // Mirrors the order of the Holdings fields: coins, free drops, stored lives, boosters.
    switch (prize.kind) {
    case PrizeKind::FreeDrop:
        return {0, 1, 0, 0};
    case PrizeKind::Life:
        // A won life is counted in jackpotLives, which holdings() reads as storedLives, and not in
        // the player's current lives.
        return {0, 0, 1, 0};
    case PrizeKind::Coins:
        return {jackpot::kCoinPrize, 0, 0, 0};
    case PrizeKind::Booster:
        break;
    }
    // Boosters are summed over all kinds, so this shows that one was added but not which;
    // ThePocketsPrizes checks the kind.
    return {0, 0, 0, 1};
}

// Fields may go negative: paying 35 coins from 100 gives a coins difference of -35.
Holdings operator-(const Holdings& a, const Holdings& b) {
    return {a.coins - b.coins, a.freeDrops - b.freeDrops, a.storedLives - b.storedLives, a.boosters - b.boosters};
}

Holdings operator+(const Holdings& a, const Holdings& b) {
    return {a.coins + b.coins, a.freeDrops + b.freeDrops, a.storedLives + b.storedLives, a.boosters + b.boosters};
}

TEST_F(CoinDropTest, TwoFreeDropsThenThirtyFiveCoinsAndOnePrizePerDrop) {
    set("goldCount", 100);
    open();
    auto* freeLabel = dynamic_cast<qe::ui::Label*>(qe::searchNode(layer->board(), "dorp_type_2/mub"));
    ASSERT_NE(freeLabel, nullptr);
    EXPECT_EQ(freeLabel->text(), "2");
    qe::Node* freeShown = qe::searchNode(layer->board(), "dorp_type_2");
    qe::Node* paidShown = qe::searchNode(layer->board(), "dorp_type_1");
    EXPECT_TRUE(freeShown->isVisible());
    EXPECT_FALSE(paidShown->isVisible());

    // Free drops are used up before coins, even with 100 coins at hand. The third drop costs coins
    // only if neither of the first two wins another free drop, which the fixed seeds keep the same
    // from run to run.
    const std::vector<std::pair<GameJackpotScene::Payment, int>> expected{
        {GameJackpotScene::Payment::FreeDrop, 0}, {GameJackpotScene::Payment::FreeDrop, 0},
        {GameJackpotScene::Payment::Coins, jackpot::kDropPrice}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_TRUE(runUntilIdle()) << k;
        const Holdings before = holdings();
        tapDrop();
        // The release falls within this time, so the payment is already taken and no prize has
        // been added yet.
        run(0.35);
        ASSERT_EQ(layer->dropState(), State::Falling) << k;
        // Both buttons stay off during the fall, so a second drop cannot be paid for and the scene
        // cannot be left halfway.
        EXPECT_FALSE(layer->dropButton()->isEnabled());
        EXPECT_FALSE(layer->closeButton()->isEnabled());
        EXPECT_EQ(coins(), before.coins - expected[k].second) << k;
        if (k == 1) {
            // The last free drop is released: the price shows from now on.
            EXPECT_TRUE(paidShown->isVisible());
            EXPECT_FALSE(freeShown->isVisible());
        }
        ASSERT_TRUE(runUntilEnded()) << k;
        const GameJackpotScene::DropOutcome out = layer->lastOutcome();
        EXPECT_EQ(out.payment, expected[k].first) << k;
        // A pocket of -1 would mean that the watchdog ended the drop and gave the payment back,
        // and the sum below would not hold.
        ASSERT_GE(out.pocket, 0) << "the board finished drop " << k;
        const Holdings paid = {-expected[k].second, expected[k].first == GameJackpotScene::Payment::FreeDrop ? -1 : 0, 0, 0};
        // Payment and prize are checked in one sum: a paid drop that wins coins must change them
        // by -35 + 28 = -7, and a free drop that wins a free drop by -1 + 1 = 0.
        EXPECT_EQ(holdings() - before, paid + prizeDelta(out.prize)) << k << " pocket " << out.pocket;
        // Nothing more is won by the ball lying in its pocket.
        const Holdings won = holdings();
        run(8.0);
        EXPECT_EQ(holdings(), won) << k;
        EXPECT_EQ(layer->dropsEnded(), static_cast<int>(k) + 1);
    }
}

TEST_F(CoinDropTest, WithoutAFreeDropOrThirtyFiveCoinsTheDropOpensTheShop) {
    set("dropFreeCount", 0);
    set("goldCount", 34);
    open();
    tapDrop();
    run(1.0);
    StoreCoinsLayer* shop = dynamic_cast<StoreCoinsLayer*>(layer->storeCoinsLayer());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible());
    // With 34 coins, one short of the price, the tap never starts a drop: the ball stays home,
    // nothing is taken and the button remains usable.
    EXPECT_EQ(layer->dropState(), State::Idle);
    EXPECT_EQ(layer->ball()->position(), jackpot::kBallHome);
    EXPECT_EQ(coins(), 34);
    EXPECT_EQ(freeDrops(), 0);
    EXPECT_TRUE(layer->dropButton()->isEnabled());
    EXPECT_EQ(layer->dropsEnded(), 0);
}

TEST_F(CoinDropTest, ThePocketsPrizes) {
    struct Case {
        int pocket;
        int draw;
        const char* name;
        int icon;
    };
    // Pockets pair up around the centre: 0 with 8, 1 with 7, 2 with 6, 3 with 5. The draw matters
    // just for 3 and 5, where 16 gives the same booster as 6, and -1 the same as 9. Pocket 4 gives
    // the colour bubble even with draw 3.
    for (const Case& c : {Case{0, 0, "free_drop", 1}, Case{8, 0, "free_drop", 9}, Case{1, 0, "life", 2},
                          Case{7, 0, "life", 8}, Case{2, 0, "coins:28", 3}, Case{6, 0, "coins:28", 7},
                          Case{3, 0, "booster:colour_bubble", 5}, Case{3, 1, "booster:super_sight", 4},
                          Case{5, 2, "booster:super_swap", 6}, Case{3, 3, "booster:parrot", 11},
                          Case{5, 4, "booster:bad_boon", 12}, Case{3, 5, "booster:death", 13},
                          Case{3, 6, "booster:dark_powers", 14}, Case{5, 16, "booster:dark_powers", 14},
                          Case{5, 7, "booster:delete_five", 15}, Case{3, 8, "booster:sparkling", 16},
                          Case{5, 9, "booster:fireball", 17}, Case{3, -1, "booster:fireball", 17},
                          Case{4, 3, "booster:colour_bubble", 5}}) {
        const jackpot::Prize prize = jackpot::prizeOf(c.pocket, c.draw);
        EXPECT_EQ(jackpot::prizeName(prize), c.name) << c.pocket << " draw " << c.draw;
        EXPECT_EQ(prize.icon, c.icon) << c.pocket << " draw " << c.draw;
    }
    // One prize of each kind is granted without opening a scene, so the counts below come from
    // grantPrize alone.
    jackpot::grantPrize(jackpot::prizeOf(0, 0));
    jackpot::grantPrize(jackpot::prizeOf(1, 0));
    jackpot::grantPrize(jackpot::prizeOf(2, 0));
    jackpot::grantPrize(jackpot::prizeOf(3, 6));
    EXPECT_EQ(freeDrops(), 3) << "a new profile's two and one more";
    EXPECT_EQ(getExpressaoInt("jackpotLives", 0), 1);
    EXPECT_EQ(coins(), 28);
    EXPECT_EQ(boosterStock(StockBooster::DarkPowers), 1);

    // A booster prize adds one to its own stock only: every stock starts at its own count.
    for (int draw = 0; draw < 10; ++draw) {
        int start = 0;
        // addBoosterStock takes a difference, so the wanted count less the present one is passed:
        // a stock of 1 that should become 4 gets 3. The targets 4, 8, 12 and so on differ, which
        // exposes a prize added to the wrong stock.
        for (StockBooster b : kStockBoosters) addBoosterStock(b, (start += 4) - boosterStock(b));
        jackpot::grantPrize(jackpot::prizeOf(5, draw));
        // The count restarts so that the second loop walks through the same targets; the stock
        // whose enum value equals the draw must hold one more.
        start = 0;
        for (StockBooster b : kStockBoosters)
            EXPECT_EQ(boosterStock(b), (start += 4) + (static_cast<int>(b) == draw ? 1 : 0))
                << "draw " << draw << " " << boosterStockName(b);
    }

    // The rectangles award every pocket but the centre, which only its own rule awards.
    for (int p = 0; p < jackpot::kPockets; ++p) {
        const qe::Rect r = jackpot::pocketRects()[static_cast<std::size_t>(p)];
        EXPECT_EQ(jackpot::pocketAt({r.midX(), r.midY()}), p == 4 ? -1 : p);
    }
    EXPECT_EQ(jackpot::pocketAt({360, 900}), -1);
}

TEST_F(CoinDropTest, TheCentreTubeWinsPocketFourWithTheBucketsTiming) {
    // Direction and distance both count. At 30 coming from 20 and at 100 coming from 110 the ball
    // is 35 from x = 65 and approaching it, which gives 0.64 s. The same places reached while
    // moving away give 0.3 s, and so do the approaches at 50 and 140.
    struct Case {
        float x, prevX;
        double seconds;
    };
    // Coming towards the centre and near it the bucket takes the ball later.
    for (const Case& c : {Case{30, 20, 0.64}, Case{30, 40, 0.3}, Case{50, 40, 0.3}, Case{100, 110, 0.64},
                          Case{140, 150, 0.3}, Case{100, 90, 0.3}})
        EXPECT_DOUBLE_EQ(jackpot::centreFallSeconds(c.x, c.prevX), c.seconds) << c.x << " from " << c.prevX;

    open();
    const int colour = boosterStock(StockBooster::ColourBubble);
    tapDrop();
    run(0.35);
    placeBall({65, -380});
    run(0.4);
    // With gravity off, the ball no longer falls by physics. The award waits for the end of the
    // catch, so it must not have been given yet.
    EXPECT_FALSE(layer->ball()->physicsBody()->isGravityEnabled()) << "caught by the tube";
    EXPECT_FALSE(layer->awardGiven());
    ASSERT_TRUE(runUntilEnded(1.0));
    EXPECT_EQ(layer->lastOutcome().pocket, jackpot::kCentrePocket);
    EXPECT_EQ(boosterStock(StockBooster::ColourBubble), colour + 1);
    EXPECT_FALSE(layer->ball()->isVisible());
    // Read at the step that ends the drop, because the later reset moves the ball back to its
    // home.
    EXPECT_NEAR(layer->ball()->positionY(), -595, 1e-3);
}

TEST_F(CoinDropTest, AStalledBallIsResetAndItsDropGivenBack) {
    struct Case {
        const char* what;
        int freeDrops;
        qe::Vec2 at;  // where the ball is put after the release
        bool gravity;
    };
    // At rest above the board, with a free drop and with a paid one; and thrown off the board.
    for (const Case& c : {Case{"free, at rest", 2, {300, 300}, false}, Case{"paid, at rest", 0, {300, 300}, false},
                          Case{"paid, off the board", 0, {600, -200}, true}}) {
        // Each case needs a new scene, since the free drops and coins set below have to be in
        // place before it opens.
        qe::Director::instance().reset();
        set("dropFreeCount", c.freeDrops);
        set("goldCount", 50);
        open();
        const Holdings before = holdings();
        tapDrop();
        run(0.35);
        ASSERT_EQ(layer->dropState(), State::Falling) << c.what;
        // Shows that the drop was really charged; otherwise the equal holdings at the end could
        // also come from a drop that never cost anything. A paid one goes from 50 to 15 and back
        // to 50.
        EXPECT_NE(holdings(), before) << c.what << ": paid";
        placeBall(c.at, c.gravity);
        // A ball without gravity or speed will not reach a pocket by itself, so only the watchdog
        // can end this drop, within half a second of its rest limit.
        ASSERT_TRUE(runUntilEnded(GameJackpotScene::kRestSeconds + 0.5)) << c.what;
        EXPECT_EQ(layer->lastOutcome().pocket, -1) << c.what;
        EXPECT_EQ(holdings(), before) << c.what << ": given back";
        // The pending mark has to be cleared along with the refund, or the next visit would give
        // the same payment back again.
        EXPECT_EQ(getExpressaoInt("jackpotDropPending", 0), 0) << c.what;
        // No wait is needed here: a drop given back is idle at once, while one with a prize is
        // reset about 3 s later.
        EXPECT_EQ(layer->dropState(), State::Idle) << c.what;
        EXPECT_TRUE(layer->dropButton()->isEnabled()) << c.what;
        EXPECT_TRUE(layer->closeButton()->isEnabled()) << c.what;
        EXPECT_EQ(layer->ball()->position(), jackpot::kBallHome) << c.what;
    }
}

TEST_F(CoinDropTest, ADropCutShortIsGivenBackOnceAtTheNextVisit) {
    set("dropFreeCount", 0);
    set("goldCount", 50);
    open();
    tapDrop();
    run(0.5);
    ASSERT_EQ(coins(), 15);
    // The process ends with the ball in flight.
    qe::Director::instance().reset();
    // The balance is still 15 after the reload, so the payment was stored at the release and
    // nothing is given back before the scene opens.
    profile().reload();
    EXPECT_EQ(coins(), 15);
    open();
    // Opening the scene finds the unfinished drop and returns its 35 coins: 15 + 35 = 50.
    EXPECT_EQ(coins(), 50);
    // A second visit tells a single refund from one repeated at every opening, which would bring
    // the coins to 85.
    qe::Director::instance().reset();
    open();
    EXPECT_EQ(coins(), 50) << "given back once";
}

TEST_F(CoinDropTest, PegLightsStayLitForTheDropAndGoOutAtTheNextRelease) {
    open();
    tapDrop();
    run(0.35);
    qe::Node* peg = qe::searchNode(layer->board(), "dot/dot_30");
    qe::Node* light = qe::searchNode(layer->board(), "dot_light/dot_30");
    ASSERT_TRUE(peg && light);
    // Starts the ball above the peg and 4 to its right, so that it falls onto the peg and glances
    // off instead of balancing on top.
    placeBall(peg->position() + qe::Vec2{4, 16});
    run(0.3);
    EXPECT_TRUE(light->isVisible());
    EXPECT_GE(effectCount("pc_sug_conselho.ogg"), 1);
    ASSERT_TRUE(runUntilEnded());
    EXPECT_TRUE(light->isVisible());
    // Being idle is not enough for the next tap, because the prize panel may still cover the drop
    // button.
    ASSERT_TRUE(runUntilReady());
    tapDrop();
    run(0.35);
    EXPECT_FALSE(light->isVisible());
}

TEST_F(CoinDropTest, TheTouchMaskTakesTapsFromTheResetOnAndFadesThePanel) {
    open();
    qe::Node* mask = qe::searchNode(layer->successPanel(), "btn_touch_mask");
    ASSERT_NE(mask, nullptr);
    tapDrop();
    run(0.35);
    placeBall({-123, -150});  // above the leftmost pocket
    ASSERT_TRUE(runUntilEnded(5.0));
    EXPECT_EQ(layer->lastOutcome().pocket, 0);
    // While the mask is disabled a tap cannot dismiss the panel, so the prize stays on show until
    // the reset.
    EXPECT_FALSE(dynamic_cast<qe::ui::Button*>(mask)->isEnabled());
    run(1.6);
    EXPECT_TRUE(layer->successPanel()->isVisible());
    EXPECT_FALSE(layer->dropButton()->isEnabled());
    // Together with the 1.6 s above this makes 3.1 s, just past the reset.
    run(1.5);  // 3 s after the prize: the reset
    EXPECT_EQ(layer->dropState(), State::Idle);
    EXPECT_TRUE(layer->dropButton()->isEnabled());
    EXPECT_TRUE(dynamic_cast<qe::ui::Button*>(mask)->isEnabled());
    tapNode(mask);
    run(0.55);
    EXPECT_FALSE(layer->successPanel()->isVisible()) << "faded in 0.5 s, not at 6.5 s";
}

TEST_F(CoinDropTest, CloseLeavesForHomeOnlyBetweenDrops) {
    open();
    tapDrop();
    run(0.35);
    // The close button is disabled during the fall, so the handler is called directly to show that
    // it refuses by itself as well.
    layer->onBtnCloseWashington(nullptr, qe::ui::TouchEventType::Ended);
    run(0.1);
    EXPECT_EQ(qe::Director::instance().runningScene()->name(), "GameJackpotScene");
    ASSERT_TRUE(runUntilEnded());
    ASSERT_TRUE(runUntilReady());
    tapNode(layer->closeButton());
    run(0.05);
    // Home is not entered directly: a loading scene runs first and carries the target.
    auto* loading = dynamic_cast<LoadingScene*>(qe::Director::instance().runningScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target(), TARGET_SCENE_HOME);
}

TEST_F(CoinDropTest, TheSameSeedDropsTheSameWay) {
    std::vector<std::pair<int, double>> runs[2];
    for (auto& outcomes : runs) {
        qe::Director::instance().reset();
        // Seeds alone are not enough. The first round spends free drops and wins prizes, so the
        // second needs an empty store as well to start from the same state.
        store = std::make_shared<qe::MemorySettingsStore>();
        core_test::useStore(store);
        qe::seedRandom48(11);
        qe::srand31(11);
        open();
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(runUntilReady());
            // The first drop follows at once and the second after 0.7 s of idling, so time spent
            // waiting between drops is part of what must repeat.
            run(0.7 * k);
            tapDrop();
            ASSERT_TRUE(runUntilEnded());
            outcomes.emplace_back(layer->lastOutcome().pocket, layer->lastOutcome().seconds);
        }
    }
    // Pocket and duration are compared exactly, with no tolerance on the seconds. This can hold
    // because the tests advance the director by given amounts of time, not by the real clock.
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace coin_drop_test
