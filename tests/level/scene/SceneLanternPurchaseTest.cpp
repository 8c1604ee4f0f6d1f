// Lanterns bought through their purchase dialog in a running level, as a player does it: a tap
// on the lantern, Buy in the dialog, a shot; and the free first red lantern of the early levels.
#include "SceneFixture.h"

#include "level/BakeRedBuyLayer.h"

namespace scene_test {
namespace {

using L = DivideLayerPaddle;

struct Colour {
    const char* name;
    int lantern;
    BubbleType charge;  // the board colour that charges it
    const char* boughtEvent;
};
constexpr Colour kColours[] = {
    {"red", L::kRedLantern, BUBBLE_RED, "buy_booster_17"},
    {"green", L::kGreenLantern, BUBBLE_GREEN, "buy_booster_16"},
    {"yellow", L::kYellowLantern, BUBBLE_YELLOW, "buy_booster_19"},
    {"blue", L::kBlueLantern, BUBBLE_BLUE, "buy_booster_18"},
};

class SceneLanternPurchase : public SceneTest {
protected:
    // A fixture level at that index whose four lanterns take 10 % a step (red as given), played
    // up to the first shot with the bar in.
    GameBadCheer* lanternLevel(int level, float redFill = 0.1f) {
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        simpleLevel(3, 20, 1);
        for (float& fill : props.bombFill) fill = 0.1f;
        props.bombFill[0] = redFill;
        GameBadCheer* scene = startFixture(level);
        run(1.2);
        return scene;
    }
    static void fill(DivideLayerPaddle* panel, const Colour& c) {
        for (int i = 0; i < 10; ++i) {
            panel->UpdateLanternAlgoBar(c.charge, false);
            run(0.2);
        }
        ASSERT_TRUE(runUntil([&] { return panel->lanternFull(c.lantern); }, 1));
    }
    static qe::Node* in(qe::Node* dialog, const char* path) { return qe::findNode(dialog, path); }
    static std::string lanternNode(const Colour& c, const char* child) {
        return std::string(c.name) + "_lantern_tool/" + child;
    }
    static std::string dialogNode(const Colour& c, const char* child) {
        return std::string("booster_") + c.name + "_lantern/" + child;
    }
    // Taps the lantern and waits for its purchase dialog to open.
    static BakeRedBuyLayer* openDialog(GameBadCheer* scene, const Colour& c) {
        tap(scene->panel()->lanternButton(c.lantern));
        BakeRedBuyLayer* dialog = scene->buyToolLayer();
        if (dialog) run(1.0);
        return dialog;
    }
    // Buy in the dialog, then the shot the lantern arrives on.
    static void buyAndFire(GameBadCheer* scene, const Colour& c) {
        tap(in(scene->buyToolLayer(), "btn_buy"));
        ASSERT_TRUE(runUntil([&] { return scene->board()->tools.readyLanterns[c.lantern] && scene->boardTakesTouch(); }, 3));
        fire({0, 1});
        ASSERT_TRUE(runUntil([&] { return !scene->board()->tools.readyLanterns[c.lantern] && scene->boardTakesTouch(); }, 10));
    }
    static bool shows(GameBadCheer* scene, const std::string& path) { return node(scene, path.c_str())->isVisible(); }
    int coins() { return profile().getDialogoCount(); }
};

// A full lantern is offered free; bought, it fires its own charge: the bar empties, the price
// is back and the next dialog asks the price. A lantern bought at its price keeps its charge.
TEST_F(SceneLanternPurchase, ABoughtFullLanternIsEmptiedAndTheNextOneIsPaid) {
    for (const Colour& c : kColours) {
        SCOPED_TRACE(c.name);
        nextAttempt();
        OutroDefaultBool("bFirstUseRed", false);
        GameBadCheer* scene = lanternLevel(12);
        DivideLayerPaddle* panel = scene->panel();
        profile().setTorontoCount(100);
        fill(panel, c);

        BakeRedBuyLayer* dialog = openDialog(scene, c);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(static_cast<int>(dialog->shownType()), BUY_TOOL_RED_LANTERN + c.lantern);
        EXPECT_TRUE(in(dialog, dialogNode(c, "price_free").c_str())->isVisible());
        host->clear();
        buyAndFire(scene, c);
        EXPECT_EQ(coins(), 100);
        EXPECT_FALSE(sentStatistic(c.boughtEvent));
        EXPECT_FALSE(panel->lanternFull(c.lantern));
        EXPECT_EQ(panel->lanternPercent(c.lantern), 0.f);
        EXPECT_TRUE(shows(scene, lanternNode(c, "coins_num")));
        EXPECT_FALSE(shows(scene, lanternNode(c, "text_free")));

        dialog = openDialog(scene, c);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(in(dialog, dialogNode(c, "price_num").c_str())->isVisible());
        EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog, dialogNode(c, "price_num"))->text(), "39");
        panel->UpdateLanternAlgoBar(c.charge, false);
        run(0.5);
        host->clear();
        buyAndFire(scene, c);
        EXPECT_EQ(coins(), 61);
        EXPECT_TRUE(sentStatistic(c.boughtEvent));
        EXPECT_NEAR(panel->lanternPercent(c.lantern), 10.f, 0.01);
    }
}

// The first red lantern of level indexes 0 to 3 and 5 to 8 starts full and is offered free
// until it is bought; then the red lantern costs its price again.
TEST_F(SceneLanternPurchase, TheFirstRedLanternOfTheEarlyLevelsStartsFullAndFree) {
    const Colour& red = kColours[0];
    GameBadCheer* scene = lanternLevel(6);
    DivideLayerPaddle* panel = scene->panel();
    profile().setTorontoCount(100);
    EXPECT_TRUE(runUntil([&] { return panel->lanternFull(L::kRedLantern); }, 2));
    EXPECT_TRUE(shows(scene, lanternNode(red, "text_free")));

    host->clear();
    BakeRedBuyLayer* dialog = openDialog(scene, red);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(in(dialog, "booster_red_lantern/price_free")->isVisible());
    EXPECT_FALSE(sentStatistic("bottom_red_lantern_dialog_open"));
    EXPECT_TRUE(getDefaultAtuacao("bFirstUseRed", 1) != 0);
    tap(in(dialog, "btn_close"));
    run(0.5);
    ASSERT_EQ(scene->buyToolLayer(), nullptr);

    // Turned down, it stays free.
    EXPECT_TRUE(shows(scene, lanternNode(red, "text_free")));
    dialog = openDialog(scene, red);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(in(dialog, "booster_red_lantern/price_free")->isVisible());
    buyAndFire(scene, red);
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(getDefaultAtuacao("bFirstUseRed", 1) != 0);
    EXPECT_TRUE(shows(scene, lanternNode(red, "coins_num")));
    EXPECT_FALSE(shows(scene, lanternNode(red, "text_free")));

    host->clear();
    dialog = openDialog(scene, red);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(in(dialog, "booster_red_lantern/price_free")->isVisible());
    EXPECT_TRUE(sentStatistic("bottom_red_lantern_dialog_open"));
    buyAndFire(scene, red);
    EXPECT_EQ(coins(), 61);
}

TEST_F(SceneLanternPurchase, NoFreeRedLanternAtLevelFourLaterWithoutACharge) {
    struct Case {
        const char* name;
        int level;
        float redFill;
        bool firstUse;
    };
    const Case cases[] = {
        {"level 4", 4, 0.1f, true},
        {"level 9", 9, 0.1f, true},
        {"a level without red charge", 6, 0.f, true},
        {"once taken", 6, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextAttempt();
        OutroDefaultBool("bFirstUseRed", c.firstUse);
        GameBadCheer* scene = lanternLevel(c.level, c.redFill);
        run(1.5);
        EXPECT_FALSE(scene->panel()->lanternFull(L::kRedLantern));
        EXPECT_EQ(scene->panel()->lanternPercent(L::kRedLantern), 0.f);
        EXPECT_FALSE(shows(scene, lanternNode(kColours[0], "text_free")));
    }
}

}  // namespace
}  // namespace scene_test
