/*
 * Signals purchases, gifts and offers to a running coin-drop scene and checks the balances, lives
 * and panels that follow. A signal is either notifyItemBought or a flag or number set on the
 * profile; it takes effect once the scene polls it, so the scene is opened first and a short run
 * follows. Settings that a case depends on are stored before open(). Tests that loop over cases
 * reset the director at the start of each round, so that every case gets a scene of its own.
 */
#include <string>

#include "CoinDropFixture.h"
#include "core/LocalClock.h"
#include "core/PendingCredits.h"
#include "engine/ui/Label.h"

namespace coin_drop_test {
namespace {

class CoinDropPurchaseTest : public CoinDropTest {
protected:
    // The host reports a purchase; the scene's frame polls it.
    void buy(int item) {
        // This only leaves the report. Without the 0.05 s run, about three frames at 60 a second,
        // the scene would not have credited it yet.
        notifyItemBought(item);
        run(0.05);
    }
    // A missing node or one that is not a label reads as an empty string, so comparing with an
    // expected amount fails the check instead of crashing the test.
    std::string bonusText(const char* path) {
        auto* label = dynamic_cast<qe::ui::Label*>(qe::searchNode(layer->bonusPanel(), path));
        return label ? label->text() : "";
    }
    // Walks up to the root, since a node that is itself visible stays off screen while a parent is
    // hidden.
    bool bonusShows(const char* path) {
        for (const qe::Node* n = qe::searchNode(layer->bonusPanel(), path); n; n = n->parent())
            if (!n->isVisible()) return false;
        return true;
    }
};

TEST_F(CoinDropPurchaseTest, ABigCoinRowCreditsWithTheToastAndTwoHoursOfLives) {
    open();
    buy(3);
    EXPECT_EQ(coins(), 1000);
    auto* gold = dynamic_cast<qe::ui::Label*>(qe::searchNode(layer, "top_ui/gold_num"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->text(), "1000");
    qe::Node* toast = qe::searchNode(layer, "you_have_got_node/add_gold_panel");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parent()->parent(), layer) << "moved into the layer";
    EXPECT_TRUE(toast->isVisible());
    // No add2HR mark is left waiting, while one grant is counted and lives_type is 4, within the 2
    // to 5 range of unlimited lives.
    EXPECT_EQ(getDefaultAtuacao("add2HR", 0), 0);
    EXPECT_EQ(getExpressaoInt("lives_type", 0), 4);
    EXPECT_EQ(getExpressaoInt("add2HRTimes", 0), 1);
    EXPECT_EQ(profile().getOldTelegrafo(), getAllNao());
    run(3.5);
    EXPECT_FALSE(toast->isVisible());
    // The extra-coins offer is taken at once; without a shop opened here it shows nowhere.
    EXPECT_FALSE(profile().AlcancarBShowExtraCoinsEstrada());
    EXPECT_EQ(layer->storeCoinsLayer(), nullptr);
}

TEST_F(CoinDropPurchaseTest, TheFirstPurchasesLivesFollowTheHomesRule) {
    struct Case {
        int livesType;
        int lives;
        int expected;
    };
    // Normal lives stop at the maximum; with unlimited lives running (2 to 5) they go past it.
    for (const Case& c : {Case{0, 4, 5}, Case{3, 4, 9}, Case{5, 2, 7}}) {
        qe::Director::instance().reset();
        set("lives_type", c.livesType);
        set("livesNum", c.lives);
        set("colorBubble", 0);
        set("goldCount", 0);
        open();
        buy(13);
        EXPECT_EQ(coins(), 125) << c.livesType;
        // The purchase brings five lives: 4 + 5 is cut to 5 with type 0, but becomes 9 with type
        // 3, and 2 + 5 becomes 7 with type 5.
        EXPECT_EQ(profile().getChuvosoNum(), c.expected) << c.livesType;
        EXPECT_EQ(profile().SeguroColorBubbleCount(), 2) << c.livesType;
    }
}

TEST_F(CoinDropPurchaseTest, TheDeleteFiveGiftIsGrantedOnceAndShown) {
    set("goldCount", 999999800);
    open();
    const int parrots = boosterStock(StockBooster::Parrot);
    // This gift arrives by a profile flag instead of an item number, so buy() does not serve here.
    // The second, longer run gives a repeated grant time to show if the flag were not cleared.
    profile().AlemaesBBuyGiftForDelectAlemanhaBubble(true);
    run(0.05);
    run(0.5);
    EXPECT_EQ(coins(), 999999999) << "capped";
    EXPECT_EQ(boosterStock(StockBooster::Parrot), parrots + 2);
    EXPECT_EQ(boosterStock(StockBooster::ColourBubble), 2);
    EXPECT_EQ(boosterStock(StockBooster::DeleteFive), 1 + 2) << "a new profile holds one";
    EXPECT_FALSE(profile().getBBuyLanternaForDelectCertoBubble());
    ASSERT_NE(layer->bonusPanel(), nullptr);
    EXPECT_TRUE(bonusShows("menu_panel_7"));
    // The panel names the gift's full 500 coins, although the cap let only 199 of them in:
    // 999999800 + 500 would pass 999999999.
    EXPECT_EQ(bonusText("menu_panel_7/num_6"), "500");
    EXPECT_FALSE(bonusShows("menu_panel"));

    tapNode(qe::searchNode(layer->bonusPanel(), "btn_ok"));
    run(0.4);
    EXPECT_EQ(layer->bonusPanel(), nullptr) << "removed a third of a second after OK";
    // OK just closes the panel. The stock was credited before the tap and must not grow again.
    EXPECT_EQ(boosterStock(StockBooster::Parrot), parrots + 2);
}

TEST_F(CoinDropPurchaseTest, AGiftPackShowsWhatThePurchaseGranted) {
    open();
    buy(8);  // gift pack 2
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(boosterStock(StockBooster::SuperSight), 1);
    ASSERT_NE(layer->bonusPanel(), nullptr);
    EXPECT_TRUE(bonusShows("menu_panel/img_gold"));
    EXPECT_EQ(bonusText("menu_panel/num_0"), "/600");
    for (const char* n : {"menu_panel/num_1", "menu_panel/num_6"}) EXPECT_EQ(bonusText(n), "/1") << n;
}

TEST_F(CoinDropPurchaseTest, ExtraCoinOffersCreditByTheirNumber) {
    struct Case {
        int offer;
        int coins;
    };
    // Offer 26 credits nothing, yet its number goes back to 0 like the others, so it does not stay
    // waiting for the next poll.
    for (const Case& c : {Case{23, 800}, Case{24, 1300}, Case{25, 3700}, Case{26, 0}}) {
        qe::Director::instance().reset();
        set("goldCount", 0);
        open();
        profile().setBBuyDerramarIlhaIndex(c.offer);
        run(0.05);
        EXPECT_EQ(coins(), c.coins) << c.offer;
        EXPECT_EQ(profile().getVazioColapsoCoinsIndex(), 0) << c.offer;
    }
}

TEST_F(CoinDropPurchaseTest, APiggyBankCreditClosesTheBankFromVersionTwo) {
    struct Case {
        int versions;
        bool open;
    };
    // The 300 saved coins are credited in both cases; just the closing depends on the versions
    // setting, which leaves the bank open at 1 and closes it at 12.
    for (const Case& c : {Case{1, true}, Case{12, false}}) {
        qe::Director::instance().reset();
        set("versions", c.versions);
        set("goldCount", 0);
        set("biggyBankGoldNum", 300);
        // The open mark is stored as a bool, so it is written to the store directly and not
        // through set() like the numbers above.
        store->setBool("biggyBankOpen", true);
        open();
        buy(14);
        EXPECT_EQ(coins(), 300) << c.versions;
        EXPECT_EQ(getDefaultAtuacao("biggyBankOpen", 0) != 0, c.open) << c.versions;
        EXPECT_FALSE(qe::searchNode(layer, "add_gold_panel")->isVisible()) << "no toast";
    }
}

}  // namespace
}  // namespace coin_drop_test
