/*
 * Checks how bought items and offerwall coins turn into profile changes. A notification stores a
 * pending credit, and a poll grants the oldest item along with any offerwall coins, paying coins
 * through the current scene. The pending state lives in the settings store, so handing the same
 * store to useStore() again plays the part of a restart. Together the tests hold that a credit is
 * neither lost nor paid twice, even when the process dies midway or no scene can take it.
 */
#include <algorithm>
#include <climits>
#include <functional>

#include "PurchaseFixture.h"
#include "core/BoosterStock.h"
#include "core/BridgeState.h"
#include "core/PendingCredits.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/services/TempDir.h"
#include "shop/CoinCredit.h"

namespace {

using purchases_test::FakePurchaseScene;
using purchases_test::PurchaseTest;
using PurchaseGrant = PurchaseTest;
using Credit = FakePurchaseScene::Credit;

// A missing key reads as false, because the default is 0.
bool setting(const char* key) { return getDefaultAtuacao(key, 0) != 0; }

// Every id the host may notify, granted in the home scene without the shop open.
TEST_F(PurchaseGrant, TheGrantTableByItemId) {
    // What one item id must leave behind. The flags are checked in both directions, so an item
    // that sets one it shouldn't fails too, and granted tests the mark peculiar to that item.
    struct Case {
        int id;
        bool noAd;
        bool add2HR;
        bool extraCoins;
        int coins;  // credited through the scene
        std::function<bool(UserData&)> granted;
    };
    auto flag = [](const char* key) { return [key](UserData&) { return setting(key); }; };
    // For ids that have no mark of their own. It returns true so that the shared check passes.
    auto nothing = [](UserData&) { return true; };
    // Only the coin items, 1 to 6 and 13, set the extra coins flag, and "add2HR" starts at item 3.
    // Items 19, 21, 23, 25, 29 and 33 are remembered by storing their own id. The last three ids
    // are unknown: they must change nothing and still leave the queue.
    const Case cases[] = {
        {1, true, false, true, 150, nothing},
        {2, true, false, true, 500, nothing},
        {3, true, true, true, 1000, nothing},
        {4, true, true, true, 2500, nothing},
        {5, true, true, true, 5000, nothing},
        {6, true, true, true, 10000, nothing},
        {12, false, false, false, 0, flag("buy_starter_pack")},
        {13, true, false, true, 125, nothing},
        {15, false, false, false, 0, [](UserData& p) { return p.getBaixoPlanetGift(); }},
        {16, false, false, false, 0, [](UserData& p) { return p.PisoLugarcolocarSpecialLimitedOffer(); }},
        {17, false, false, false, 0, [](UserData& p) { return p.SegundoBBuyLivesBundle(); }},
        {18, false, false, false, 0, [](UserData& p) { return p.NenhumnumeroBBuyBirdBundle(); }},
        {19, false, false, false, 0, [](UserData& p) { return p.ParaBBuyEmBubbleIndex() == 19; }},
        {21, false, false, false, 0, [](UserData& p) { return p.ParaBBuyEmBubbleIndex() == 21; }},
        {22, true, false, false, 0, [](UserData& p) { return p.getBBuyLanternaForDelectCertoBubble(); }},
        {23, false, false, false, 0, [](UserData& p) { return p.getVazioColapsoCoinsIndex() == 23; }},
        {25, false, false, false, 0, [](UserData& p) { return p.getVazioColapsoCoinsIndex() == 25; }},
        {26, true, false, false, 0, flag("buy_daily_delivery")},
        {27, true, false, false, 0, flag("buy_premium_delivery")},
        {28, true, false, false, 0, [](UserData& p) { return p.getBBuyImpressoraAds(); }},
        {29, true, false, false, 0, [](UserData& p) { return p.getCertamenteCoinsGift() == 29; }},
        {33, true, false, false, 0, [](UserData& p) { return p.getCertamenteCoinsGift() == 33; }},
        {34, false, false, false, 0, [](UserData& p) { return p.GloboBBuySmallStarterMapa(); }},
        {0, false, false, false, 0, nothing},
        {35, false, false, false, 0, nothing},
        {-2, false, false, false, 0, nothing},
    };
    for (const Case& c : cases) {
        // An empty store for each id, since the flags would otherwise stay set from the item
        // before.
        core_test::useStore(std::make_shared<qe::MemorySettingsStore>());
        scene->credits.clear();
        notifyItemBought(c.id);
        poll();
        // -1 means that no item is waiting, so the poll must consume the id whether or not it
        // grants anything.
        EXPECT_EQ(g_boughtItemId.load(), -1) << "id " << c.id;
        EXPECT_EQ(pendingItemCount(), 0) << "id " << c.id;
        EXPECT_EQ(getExpressaoInt("no_ad", 0) == 100, c.noAd) << "id " << c.id;
        EXPECT_EQ(setting("add2HR"), c.add2HR) << "id " << c.id;
        EXPECT_EQ(profile().AlcancarBShowExtraCoinsEstrada(), c.extraCoins) << "id " << c.id;
        EXPECT_EQ(coins(), c.coins) << "id " << c.id;
        // Item 13 is the only one here that is credited as a first purchase. Items without coins
        // must not reach the scene's credit call at all.
        if (c.coins > 0)
            EXPECT_EQ(scene->credits, (std::vector<Credit>{{c.coins, c.id == 13, false}})) << "id " << c.id;
        else
            EXPECT_TRUE(scene->credits.empty()) << "id " << c.id;
        EXPECT_TRUE(c.granted(profile())) << "id " << c.id;
    }
}

TEST_F(PurchaseGrant, ThePiggyBankCreditsItsGoldWithoutRemovingAds) {
    // The amount paid is the gold saved in the profile, not a fixed sum. Both flags are set
    // beforehand so that reading them as false afterwards proves the grant cleared them.
    profile().VigesimoBiggyBankGold(700);
    OutroDefaultBool("piggy_bank_full_showen", true);
    OutroDefaultBool("piggy_bank_full_first", true);
    notifyItemBought(14);
    poll();
    EXPECT_EQ(scene->credits, (std::vector<Credit>{{700, false, true}}));
    EXPECT_EQ(coins(), 700);
    EXPECT_NE(getExpressaoInt("no_ad", 0), 100);
    EXPECT_FALSE(profile().AlcancarBShowExtraCoinsEstrada());
    EXPECT_FALSE(setting("piggy_bank_full_showen"));
    EXPECT_FALSE(setting("piggy_bank_full_first"));
}

TEST_F(PurchaseGrant, GiftPacksGrantCoinsAndBoostersOnceAndShowTheBonus) {
    // shopOpen repeats some items with the shop showing, because the goods must be the same and
    // granted once in either state.
    struct Case { int id; bool shopOpen; int coins; int boosters; };
    using enum StockBooster;
    const std::vector<StockBooster> gifted{ColourBubble, BadBoon, SuperSwap, Parrot, Death, SuperSight};
    for (const Case c : {Case{7, false, 200, 1}, Case{8, false, 600, 1}, Case{9, false, 1000, 3},
                         Case{10, false, 2500, 5}, Case{11, false, 5000, 8}, Case{7, true, 200, 1},
                         Case{9, true, 1000, 3}}) {
        core_test::useStore(std::make_shared<qe::MemorySettingsStore>());
        // The new scene starts with an empty bonuses list, so the later check sees only the bonus
        // of this item.
        enterScene(kSceneOperationsLevel);
        // Each stock starts at its own count, so a booster credited to its neighbour shows.
        int start = 2;
        for (StockBooster b : kStockBoosters) addBoosterStock(b, (start += 5) - boosterStock(b));
        profile().setTorontoCount(33);
        if (c.shopOpen)
            scene->EsquiStoreCoinsLayer();
        notifyItemBought(c.id);
        poll();
        EXPECT_EQ(coins(), 33 + c.coins) << "id " << c.id;
        // Replays the starting counts 7, 12, 17 and so on, and adds the gift only for the boosters
        // listed in gifted. The others must not have moved.
        start = 2;
        for (StockBooster b : kStockBoosters) {
            const bool gift = std::find(gifted.begin(), gifted.end(), b) != gifted.end();
            EXPECT_EQ(boosterStock(b), (start += 5) + (gift ? c.boosters : 0)) << "id " << c.id << " " << boosterStockName(b);
        }
        // The bonus index counts from the first gift pack: item 7 shows 0 and item 11 shows 4.
        EXPECT_EQ(scene->bonuses, std::vector<int>{c.id - 7}) << "id " << c.id;
        EXPECT_EQ(getExpressaoInt("no_ad", 0), 100);
    }
}

TEST_F(PurchaseGrant, TheFirstPurchaseRetiresTheShopRowOnlyWhenTheSceneOpenedTheShop) {
    // The scene hasn't opened a shop yet, so the coins are paid but the row isn't marked as
    // retired.
    notifyItemBought(13);
    poll();
    EXPECT_FALSE(setting("bFirstPurchase"));
    scene->EsquiStoreCoinsLayer();
    notifyItemBought(13);
    poll();
    EXPECT_TRUE(setting("bFirstPurchase"));
    // Both purchases paid 125, so the missing shop didn't cost the first one its coins.
    EXPECT_EQ(coins(), 250);
    // The counter rolls towards the new total, so it needs some frames before it shows 250.
    frames(3.0);
    EXPECT_EQ(scene->shop->coinCounter()->textAsInt(), 250);
}

TEST_F(PurchaseGrant, CoinCreditsStopAtTheCap) {
    // The sum is held between 0 and 999999999. Adding 999 to 999999000 just reaches the cap and
    // 1000 is cut to it. INT_MAX + INT_MAX doesn't fit an int, so the sum can't be taken in plain
    // int arithmetic, and -500 + 150 is raised from -350 to 0.
    struct Case { int coins; int amount; int expected; };
    for (const Case c : {Case{0, 150, 150}, Case{999999000, 999, 999999999}, Case{999999000, 1000, 999999999},
                         Case{999999999, 10000, 999999999}, Case{INT_MAX, INT_MAX, 999999999},
                         Case{-500, 150, 0}})
        EXPECT_EQ(cappedCoinSum(c.coins, c.amount), c.expected) << c.coins << " + " << c.amount;

    // Only 9 coins fit below the cap, so most of the 10000 from item 6 is dropped.
    profile().setTorontoCount(999999990);
    notifyItemBought(6);
    poll();
    EXPECT_EQ(coins(), 999999999);
    // The credit is a durable write.
    EXPECT_EQ(store->getInt("goldCount", 0), 999999999);
}

// The host's notification survives a restart until the poll grants it, and a granted item is
// never granted again after one.
TEST_F(PurchaseGrant, EachPurchaseIsCreditedExactlyOnceAcrossARestart) {
    notifyItemBought(2);
    notifyOfferwallGotCoins(40);
    core_test::useStore(store);  // the process restarts on the same store
    // The id comes back from the store, not from memory that outlived the restart.
    EXPECT_EQ(g_boughtItemId.load(), 2);
    poll();
    // One poll pays both kinds of credit: 500 for item 2 and 40 from the offerwall.
    EXPECT_EQ(coins(), 540);
    core_test::useStore(store);
    EXPECT_EQ(g_boughtItemId.load(), -1);
    EXPECT_EQ(g_offerwallGotCoins.load(), -1);
    // Polling twice after the restart would show a credit that was still queued behind the first.
    poll();
    poll();
    EXPECT_EQ(coins(), 540);
    EXPECT_EQ(scene->credits, (std::vector<Credit>{{500, false, false}, {40, false, false}}));
}

// The process dies after the poll took a credit and before its coins were added: the credit
// is still pending at the next start, is granted then, and only once.
using PurchaseGrantDeathTest = PurchaseTest;
TEST_F(PurchaseGrantDeathTest, AKillBetweenTheTakeAndTheCreditLosesNothing) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the folder
    qe::test::TempDir dir;
    // Opens a new store on the same file, so only what was written to disk carries over from one
    // launch to the next.
    auto launch = [&] { core_test::useStore(std::make_shared<qe::SqliteSettingsStore>(dir / "settings.db")); };
    launch();
    notifyItemBought(2);
    notifyOfferwallGotCoins(40);
    core_test::useStore(nullptr);  // closed: each child opens the file as a new process would

    // The credit during which the child dies, then the coins and the pending item that the next
    // launch must find.
    struct Round {
        int dieOnCredit;
        int coinsAfter;
        int itemAfter;
    };
    // The rounds build on each other through the file. Dying on the 500 leaves 0 coins and item 2
    // pending. The second child is paid the 500 and dies on the 40, leaving 500 coins and no item.
    // The 40 offerwall coins stay pending both times.
    for (const Round& r : {Round{500, 0, 2}, Round{40, 500, -1}}) {
        EXPECT_EXIT(
            {
                launch();
                scene->beforeCredit = [&](int coins) {
                    // _exit ends the child without running destructors or exit handlers, much as a
                    // kill would. If the awaited credit never comes, the child exits with 0
                    // instead and the round fails.
                    if (coins == r.dieOnCredit)
                        ::_exit(9);
                };
                poll();
                ::_exit(0);
            },
            ::testing::ExitedWithCode(9), "");
        launch();
        EXPECT_EQ(coins(), r.coinsAfter) << "killed on the credit of " << r.dieOnCredit;
        EXPECT_EQ(g_boughtItemId.load(), r.itemAfter);
        EXPECT_EQ(g_offerwallGotCoins.load(), 40);
        // Closed again so that the next child, like the first, opens the file itself.
        core_test::useStore(nullptr);
    }
    launch();
    // No kill this time, so the 40 still pending is added to the 500.
    poll();
    EXPECT_EQ(coins(), 540);
    launch();  // a restart grants nothing again
    poll();
    EXPECT_EQ(coins(), 540);
    core_test::useStore(nullptr);
}

// The first poll pays 150 for item 1 and leaves item 2 queued. The second adds its 500 to make
// 650.
TEST_F(PurchaseGrant, OnePurchaseAPollInTheOrderBought) {
    notifyItemBought(1);
    notifyItemBought(2);
    poll();
    EXPECT_EQ(coins(), 150);
    poll();
    EXPECT_EQ(coins(), 650);
}

// A coin credit polled where no scene takes it waits for one rather than being lost.
TEST_F(PurchaseGrant, ACreditWaitsWhileNoSceneTakesPurchases) {
    // The scene is unregistered and gameType names a kind for which nothing is registered, so the
    // poll finds no scene to pay.
    unregisterSceneOperations(scene);
    gameType = kSceneOperationsCoinDrop;
    notifyItemBought(3);
    notifyOfferwallGotCoins(25);
    // An unknown id queued behind item 3 must neither overtake it nor push it out while it waits.
    notifyItemBought(99);
    poll();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(g_boughtItemId.load(), 3);
    EXPECT_EQ(g_offerwallGotCoins.load(), 25);
    enterScene(kSceneOperationsHome);
    poll();
    // The waiting credits are both paid by the first poll with a scene: 1000 for item 3 and 25
    // from the offerwall.
    EXPECT_EQ(coins(), 1025);
    poll();  // the unknown id is dropped
    EXPECT_EQ(pendingItemCount(), 0);
}

TEST_F(PurchaseGrant, OfferwallCoinsRollTheShopCounterWhenTheSceneHoldsTheShop) {
    enterScene(kSceneOperationsCoinDrop);
    scene->EsquiStoreCoinsLayer();
    // Offerwall coins take the same path through the scene as bought coins, with neither the first
    // purchase nor the piggy bank flag set, and that path also sets the open shop's counter
    // rolling.
    notifyOfferwallGotCoins(30);
    poll();
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(scene->credits, (std::vector<Credit>{{30, false, false}}));
    frames(3.0);
    EXPECT_EQ(scene->shop->coinCounter()->textAsInt(), 30);
}

TEST_F(PurchaseGrant, TheOwnAdvertisementRequestIsClearedOutsideHomeAndLevel) {
    enterScene(kSceneOperationsCoinDrop);
    // The request is raised by hand in a scene that is neither home nor level. The poll must drop
    // it there, so that it can't stay set for a later scene.
    g_bShowOurBigAd = true;
    poll();
    EXPECT_FALSE(g_bShowOurBigAd.load());
}

}  // namespace
