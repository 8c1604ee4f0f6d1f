/*
 * Drives the coin shop through its button handlers and refresh calls, and checks what reaches the
 * recording host and what the shop shows. A test opens the shop through the current scene, clears
 * the host's log where opening would add to it, acts, and then reads back messages, statistics,
 * rows or the counter. Buying here only sends a request, so coins and pending items stay at zero.
 * Animated results need frames() to run before they can be checked.
 */
#include <string>
#include <vector>

#include "PurchaseFixture.h"
#include "core/BridgeState.h"
#include "engine/layout/Timeline.h"

namespace {

using purchases_test::PurchaseTest;
using qe::ui::TouchEventType;

class CoinShop : public PurchaseTest {
protected:
    // The scene keeps the shop it opened in scene->shop, so this returns the same object that the
    // scene's credits roll the counter of.
    StoreCoinsLayer* open() {
        scene->EsquiStoreCoinsLayer();
        return scene->shop;
    }
    // Calls the handler directly with a full touch, Began and then Ended, rather than sending a
    // touch through the scene.
    static void tap(qe::ui::Button* button, void (StoreCoinsLayer::*handler)(qe::Object*, TouchEventType),
                    StoreCoinsLayer* shop) {
        (shop->*handler)(button, TouchEventType::Began);
        (shop->*handler)(button, TouchEventType::Ended);
    }
    // Keeps only the statistics calls, in the order sent, so host messages made by the same tap
    // don't disturb the comparison.
    std::vector<std::string> statistics() {
        std::vector<std::string> out;
        for (const auto& call : host->calls())
            if (call.kind == qe::RecordingHostChannel::Call::Kind::Statistics)
                out.push_back(call.text);
        return out;
    }
    std::vector<int> visibleRows(StoreCoinsLayer* shop) {
        std::vector<int> out;
        for (int i = 0; i < StoreCoinsLayer::kRows; ++i)
            if (shop->row(i)->isVisible())
                out.push_back(i);
        return out;
    }
};

TEST_F(CoinShop, BuyButtonsSendTheirHostCodesAndStatisticsAndGrantNothing) {
    struct Case { int row; int code; const char* event; };
    // Row 6 is left out on purpose, as its button must send nothing, which is checked after the
    // loop.
    const Case cases[] = {
        {0, 51, "coins_store_buy1_taped"}, {1, 52, "coins_store_buy2_taped"},
        {2, 53, "coins_store_buy3_taped"}, {3, 54, "coins_store_buy4_taped"},
        {4, 55, "coins_store_buy5_taped"}, {5, 56, "coins_store_buy6_taped"},
        {7, 63, "coins_store_buy_firstpurchase_taped"}, {8, 64, "coins_store_buy_biggy_bank_taped"},
        {9, 72, "coins_store_buy_delect_five_bubbles_gift_taped"},
    };
    StoreCoinsLayer* shop = open();
    for (const Case& c : cases) {
        // Clearing first drops the statistics sent by opening the shop or by the previous row, so
        // each row is matched against exactly one message and one event.
        host->clear();
        tap(shop->buyButton(c.row), &StoreCoinsLayer::onBtnGPriceSurfando, shop);
        EXPECT_EQ(host->messages(), std::vector<int>{c.code}) << "row " << c.row;
        EXPECT_EQ(statistics(), std::vector<std::string>{c.event}) << "row " << c.row;
    }
    host->clear();
    tap(shop->buyButton(6), &StoreCoinsLayer::onBtnGPriceSurfando, shop);
    EXPECT_TRUE(host->calls().empty());
    // A tap asks the host to start a purchase. Goods come only from a later notification that the
    // item was bought, so nothing may be credited or queued here.
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(pendingItemCount(), 0);
}

TEST_F(CoinShop, OpeningShowsTheCoinsAndSendsItsStatistics) {
    profile().setTorontoCount(4321);
    StoreCoinsLayer* shop = open();
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->parent(), scene);
    EXPECT_EQ(shop->coinCounter()->textAsInt(), 4321);
    EXPECT_EQ(statistics(), std::vector<std::string>{"coins_store_dialog_open"});
    // One second is enough to get past the opening part of the timeline. From then on it keeps
    // playing at frame 35 or later.
    frames(1.0);
    EXPECT_TRUE(shop->timeline()->isPlaying());
    EXPECT_GE(shop->timeline()->currentFrame(), 35);  // the idle loop
}

// The free-coins video button shows only in the scenes that pay a video watched from the shop.
TEST_F(CoinShop, TheVideoButtonShowsWhereAWatchedVideoIsPaid) {
    for (const auto& [kind, shown] : {std::pair{kSceneOperationsHome, true}, std::pair{kSceneOperationsLevel, true},
                                      std::pair{kSceneOperationsCoinDrop, false}}) {
        enterScene(kind);
        EXPECT_EQ(open()->videoButton()->isVisible(), shown) << "scene " << kind;
    }
}

TEST_F(CoinShop, ClosingSendsTheHostCodesOfTheSceneAndHidesTheShop) {
    struct Case { int kind; std::vector<int> codes; };
    // The order of the codes matters: closing in a level sends 21 before 20, the coin drop scene
    // sends 21 alone and home sends none.
    for (const Case& c : {Case{kSceneOperationsHome, {}}, Case{kSceneOperationsLevel, {21, 20}},
                          Case{kSceneOperationsCoinDrop, {21}}}) {
        enterScene(c.kind);
        StoreCoinsLayer* shop = open();
        host->clear();
        tap(shop->closeButton(), &StoreCoinsLayer::onBtnOffTrabalho, shop);
        EXPECT_EQ(host->messages(), c.codes) << "scene " << c.kind;
        // The button is disabled at once, while the shop is still closing, and the shop itself is
        // hidden only after some frames.
        EXPECT_FALSE(shop->closeButton()->isEnabled());
        frames(0.3);
        EXPECT_FALSE(shop->isVisible()) << "scene " << c.kind;
        // Read with a default of 1, so false proves that closing stored the value and that the key
        // isn't merely missing.
        EXPECT_FALSE(getDefaultAtuacao("bStore", 1));
    }
}

TEST_F(CoinShop, TheOfferwallIsOfferedOnEveryFourthCloseButTheTwentieth) {
    profile().setAcharLevelId(5);
    g_bOfferwallReady = true;
    StoreCoinsLayer* shop = open();
    // n counts from zero, so 3, 7, 11, 15 and 23 are the 4th, 8th, 12th, 16th and 24th close. The
    // 20th, n = 19, is a multiple of four but makes no offer.
    std::vector<int> offered;
    for (int n = 0; n < 24; ++n) {
        host->clear();
        shop->StoreLayerSurfar();
        for (int code : host->messages())
            if (code == 10)
                offered.push_back(n);
    }
    EXPECT_EQ(offered, (std::vector<int>{3, 7, 11, 15, 23}));
    g_bOfferwallReady = false;
    host->clear();
    // The 28th close would be due for an offer, but the offerwall is no longer ready, so no
    // message goes out. The closes are still counted, giving 24 + 4 = 28.
    for (int n = 24; n < 28; ++n)
        shop->StoreLayerSurfar();
    EXPECT_TRUE(host->messages().empty());
    EXPECT_EQ(StoreCoinsLayer::closeCount(), 28);
}

TEST_F(CoinShop, TheCounterRollsToTheCoins) {
    StoreCoinsLayer* shop = open();
    profile().setTorontoCount(1000);
    shop->updateGoldCommedo();
    // Each step covers a fifth of what remains: 1000 / 5 gives 200, 800 / 5 adds 160 for 360, and
    // 640 / 5 adds 128 for 488.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        shop->TamanhoChangeGoldNum(0);
        shown.push_back(shop->coinCounter()->textAsInt());
    }
    EXPECT_EQ(shown, (std::vector<int>{200, 360, 488}));
    frames(5.0);
    EXPECT_EQ(shop->coinCounter()->textAsInt(), 1000);
    EXPECT_FLOAT_EQ(shop->coinCounter()->scale(), 1.0f);

    // An eight-digit amount is drawn at 0.8 of the size, where 1000 keeps the full scale.
    profile().setTorontoCount(12000000);
    shop->updateGoldCommedo();
    frames(10.0);
    EXPECT_EQ(shop->coinCounter()->textAsInt(), 12000000);
    EXPECT_FLOAT_EQ(shop->coinCounter()->scale(), 0.8f);
}

TEST_F(CoinShop, RowsOfferedByTheProfilesRules) {
    StoreCoinsLayer* shop = open();  // the first refresh
    EXPECT_EQ(visibleRows(shop), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The default of -1 shows that the first refresh really stored a 0.
    EXPECT_EQ(getExpressaoInt(StoreCoinsLayer::kGiftIndexKey, -1), 0);
    // Opening was refresh one and these make it five, which is still too few for row 7. The next
    // one, the sixth, brings it in.
    for (int i = 0; i < 4; ++i)
        shop->updateNodeAtrasado();
    EXPECT_EQ(visibleRows(shop).size(), 6u);
    shop->updateNodeAtrasado();  // "shopInTimes" was 5
    EXPECT_EQ(visibleRows(shop), (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
    // With row 7 showing, row 0 sits 308 lower than 716.5, at 408.5, which makes room for the
    // extra row.
    EXPECT_FLOAT_EQ(shop->row(0)->position().y, 716.5f - 308);
    EXPECT_FLOAT_EQ(shop->scrollList()->innerContainer()->contentSize().height, 1142);

    // Gold alone doesn't bring up the bank's row. It appears once "biggyBankOpen" is set as well.
    profile().VigesimoBiggyBankGold(600);
    shop->updateNodeAtrasado();
    EXPECT_EQ(visibleRows(shop).back(), 7);  // the bank does not collect
    OutroDefaultBool("biggyBankOpen", true);
    profile().setAcharLevelId(29);
    shop->updateNodeAtrasado();
    EXPECT_EQ(visibleRows(shop), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8}));
    EXPECT_FLOAT_EQ(shop->row(8)->position().y, 1813.93f - 645);
    // Level 29 left row 9 hidden and level 30 shows it, so 30 is the first level that offers it.
    // Rows 8 and 9 together lengthen the list from 1142 to 1742.
    profile().setAcharLevelId(30);
    shop->updateNodeAtrasado();
    EXPECT_EQ(visibleRows(shop), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9}));
    EXPECT_FLOAT_EQ(shop->scrollList()->innerContainer()->contentSize().height, 1742);
}

TEST_F(CoinShop, ThePiggyRowNeedsThreeHundredCoinsToBuy) {
    OutroDefaultBool("biggyBankOpen", true);
    profile().VigesimoBiggyBankGold(299);
    StoreCoinsLayer* shop = open();
    EXPECT_FALSE(shop->buyButton(8)->isEnabled());
    profile().VigesimoBiggyBankGold(300);
    // The gold changed while the shop was open, so the button's state is worked out again by this
    // call. 299 keeps it disabled and 300 is the first amount that enables it.
    shop->ComerBiggyBankMultiplicarState();
    EXPECT_TRUE(shop->buyButton(8)->isEnabled());
}

TEST_F(CoinShop, TheFirstPurchaseRowRetiresOnce) {
    StoreCoinsLayer* shop = open();
    // Five refreshes after the one made by opening are what it takes for row 7 to appear.
    for (int i = 0; i < 5; ++i)
        shop->updateNodeAtrasado();
    ASSERT_TRUE(shop->row(7)->isVisible());
    shop->updatePiscinaNodePos();
    frames(1.0);
    EXPECT_FALSE(shop->row(7)->isVisible());
    // Each refresh raises "shopInTimes", so an unchanged count shows that retiring the row a
    // second time does nothing.
    const int refreshes = getExpressaoInt("shopInTimes", 0);
    shop->updatePiscinaNodePos();
    frames(1.0);
    EXPECT_EQ(getExpressaoInt("shopInTimes", 0), refreshes);
}

}  // namespace
