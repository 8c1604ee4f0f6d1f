#include <gtest/gtest.h>

#include <string>

#include "HomeFixture.h"
#include "core/LivesRules.h"
#include "level/LakePlayLayer.h"
#include "shop/StoreCoinsLayer.h"

namespace {

using namespace home_test;

class HomeBonusPack : public HomeTest {
protected:
    TopicMapWaikikiLayer* home(int coins = 0, int lives = 3, int livesType = 0) { return homeWith(coins, lives, livesType); }
    static std::string label(const qe::ui::Label* l) { return l->text(); }
};

// The pending purchases left by the purchase grant are granted by the next one-second tick,
// each once, and their flags cleared.
TEST_F(HomeBonusPack, PendingPurchasesAreGrantedOnceByTheTick) {
    struct Case {
        const char* name;
        const char* key;
        int value;
        int coins, colour, parrot, superSwap, lives;
    };
    for (const Case c : {Case{"special offer", "buy_special_limited_offer", 1, 200, 0, 0, 1, 5},
                         Case{"bird bundle", "buy_bird_bundle", 1, 100, 0, 1, 0, 3},
                         Case{"colour pack", "buy_color_bubble", 20, 100, 5, 0, 0, 3},
                         Case{"delete-five gift", "buy_gift_delect_five_bubble", 1, 500, 2, 2, 0, 3},
                         Case{"small starter pack", "buy_small_starter_pack", 1, 300, 1, 0, 0, 5},
                         Case{"extra coins", "buy_extra_coins", 24, 1300, 0, 0, 0, 3},
                         Case{"extra coins, unknown", "buy_extra_coins", 26, 0, 0, 0, 0, 3},
                         Case{"coin gift, unknown", "buy_coins_gift", 28, 0, 0, 0, 0, 3},
                         Case{"remove ads", "buy_remove_ads", 1, 100, 0, 0, 0, 3}}) {
        home();
        set(c.key, c.value);
        step(1.1);
        step(1.1);
        EXPECT_EQ(get(c.key), 0) << c.name;
        EXPECT_EQ(get("goldCount"), c.coins) << c.name;
        EXPECT_EQ(get("colorBubble"), c.colour) << c.name;
        EXPECT_EQ(get("parrotCount"), c.parrot) << c.name;
        EXPECT_EQ(get("superSwapCount"), c.superSwap) << c.name;
        EXPECT_EQ(get("livesNum"), c.lives) << c.name;
        freshScene();
        store = std::make_shared<qe::MemorySettingsStore>();
        core_test::useStore(store);
    }
}

TEST_F(HomeBonusPack, TwoPacksInOneTickShowTheDialogOnceWithTheLaterPack) {
    TopicMapWaikikiLayer* h = home(0, 2, LIVES_UNLIMITED_SIX_HOURS);
    set("buy_lives_bundle", 1);
    set("buy_bird_bundle", 1);
    step(1.1);
    const HomeBonusDialog& d = h->bonusDialog();
    ASSERT_NE(d.root, nullptr);
    EXPECT_EQ(d.root->parent(), h);
    EXPECT_EQ(d.root->localZ(), 12);
    EXPECT_EQ(get("goldCount"), 200);
    EXPECT_EQ(get("parrotCount"), 1);
    // The lives bundle ends the unlimited lives that ran and fills the lives.
    EXPECT_EQ(get("lives_type"), 0);
    EXPECT_EQ(get("livesNum"), 5);
    EXPECT_TRUE(qe::findNode(h->homePage(), "node_1/top_left_ui/tx_full_lives")->isVisible());
    int dialogs = 0;
    for (qe::Node* child : h->children())
        dialogs += child->name() == "hnb_chic_mutex";
    EXPECT_EQ(dialogs, 1);

    // OK refreshes the counter and the dialog goes a third of a second later.
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(h->homePage(), "node_1/top_right_ui/gold_num")->textAsInt(), 0);
    step(0.7);
    EXPECT_TRUE(tapNode(d.ok));
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(h->homePage(), "node_1/top_right_ui/gold_num")->textAsInt(), 200);
    step(0.4);
    EXPECT_EQ(h->bonusDialog().root, nullptr);
}

TEST_F(HomeBonusPack, ThePlanetGiftAndGiftPacksAreShownWithTheirCounts) {
    TopicMapWaikikiLayer* h = home(0, 3);
    h->ShowCoinsBonusLayer(15);
    const HomeBonusDialog& d = h->bonusDialog();
    EXPECT_TRUE(d.imgLife->isVisible());
    EXPECT_FALSE(d.imgGold->isVisible());
    EXPECT_EQ(label(d.nums[0]), "x5");
    EXPECT_EQ(label(d.nums[6]), "x2");
    EXPECT_EQ(get("livesNum"), 5);
    EXPECT_EQ(get("oldTime"), now());  // the refill clock restarts at the full lives
    EXPECT_EQ(get("fireballBubbleCount"), 3);
    EXPECT_FALSE(d.refreshOnOk);

    // A gift pack was granted by the purchase: the dialog only shows it.
    h->ShowCoinsBonusLayer(2);
    EXPECT_TRUE(d.imgGold->isVisible());
    EXPECT_FALSE(d.imgLife->isVisible());
    EXPECT_EQ(label(d.nums[0]), "/1000");
    EXPECT_EQ(label(d.nums[1]), "/3");
    EXPECT_TRUE(d.showsGiftPack);
    EXPECT_EQ(get("goldCount"), 0);
}

// A coin gift's unlimited boosters follow on from a period still running this year.
TEST_F(HomeBonusPack, ACoinGiftExtendsTheRunningFreeBoosters) {
    set("curYear", 2024);
    set("used_tool_free_time_type", 2);
    set("used_tool_free_old_time", now() - 43200 + 1000);
    home(0, 2);
    set("buy_coins_gift", 32);
    step(1.1);
    EXPECT_EQ(get("used_tool_free_old_time"), now() + 1000);
    EXPECT_EQ(get("used_tool_free_time_type"), 4);
    EXPECT_EQ(get("lives_type"), LIVES_UNLIMITED_HALF_DAY);
    EXPECT_EQ(get("livesNum"), 5);
    EXPECT_EQ(get("goldCount"), 5000);
    EXPECT_EQ(get("ContratoFiveBubbleCount"), 11);

    // A period already over is followed by one starting now.
    freshScene();
    set("used_tool_free_time_type", 2);
    set("used_tool_free_old_time", now() - 43200 - 100);
    home(0, 2);
    set("buy_coins_gift", 29);
    step(1.1);
    EXPECT_EQ(get("used_tool_free_old_time"), now());
    EXPECT_EQ(get("used_tool_free_time_type"), 1);
}

// A gift bought in a shop opened over the pre-level dialog: once the shop closes, the dialog
// shows its boosters free for the gift's period.
TEST_F(HomeBonusPack, ClosingTheShopShowsTheGiftsFreeBoostersInThePreLevelDialog) {
    set("maxLevelId", 30);
    set("levelId", 30);  // a level whose bar offers the swap
    TopicMapWaikikiLayer* h = buildHome();
    h->onSurpresaLevelTouch(h->playButton(), TouchEventType::Ended);
    LakePlayLayer* dialog = h->playLayer();
    ASSERT_NE(dialog, nullptr);
    step(1.0);
    qe::Node* freeSwap = qe::findNode(dialog->boosterButton(LakePlayLayer::kBarSwap), "free_tag_swap");
    ASSERT_NE(freeSwap, nullptr);
    h->EsquiStoreCoinsLayer();
    step(0.7);
    set("buy_coins_gift", 30);
    step(1.1);
    EXPECT_EQ(get("used_tool_free_time_type"), 2);
    EXPECT_FALSE(freeSwap->isVisible());
    ASSERT_NE(h->storeCoinsLayer(), nullptr);
    StoreCoinsLayer* shop = StoreCoinsLayer::getInstance();
    shop->onBtnOffTrabalho(shop->closeButton(), TouchEventType::Ended);
    EXPECT_TRUE(freeSwap->isVisible());
}

}  // namespace
