// The booster bar's tool states: what a request takes from the stock, what a later pack adds,
// the pre-level boosters' introductions, and the stock after the board used or dropped one.
#include "BoosterBarFixture.h"

#include "engine/ui/Label.h"

namespace scene_test {
namespace {

class ToolStates : public BoosterBarTest {
protected:
    std::string countText(GameBadCheer* level, P::Booster b) {
        return qe::nodeAt<qe::ui::Label>(button(level, b), "mub")->text();
    }
};

// A timed booster's first use takes one from the stock (none when it came free, and never
// below 0); once it is on, a bought pack of ten, three or one adds to the stock.
TEST_F(ToolStates, TimedBoostersTakeOneOnceThenPacksAdd) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        const char* stockKey;
        int stock;
        int afterFirst;
        int pack;
        int afterSecond;
    };
    const Case cases[] = {
        {"sight from a stock of one", "bUseSight", "bUseSight", "superSightCount", 1, 0, 1, 10},
        {"sight from none stays at none", "bUseSight", "bUseSight", "superSightCount", 0, 0, 3, 1},
        {"a free super swap, then one more", "btn_super_swap_free", "bUseSwap", "superSwapCount", 2, 2, 2, 3},
        {"anti bad boon, then a pack of three", "bUseBadBoon", "bUseBadBoon", "badBoonCount", 4, 3, 2, 6},
        {"a free anti death, then a pack of one", "btn_death_free", "bUseDeath", "deathCount", 1, 1, 3, 2},
        {"anti dark powers, an unknown pack adds nothing", "bUseDarkPowers", "bUseDarkPowers", "darkPowersCount", 2, 1, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::Director::instance().reset();
        setStock(c.stockKey, c.stock);
        GameBadCheer* level = barLevel(12, {0, 0, 0, 0, 0, 0, 0});
        OutroDefaultBool(c.first, true);
        level->panel()->updateTardeToolState(3);
        EXPECT_EQ(getDefaultAtuacao(c.first, 1), 0);
        EXPECT_EQ(getExpressaoInt(c.stockKey, -1), c.afterFirst);
        OutroDefaultBool(c.second, true);
        level->panel()->updateTardeToolState(c.pack);
        EXPECT_EQ(getExpressaoInt(c.stockKey, -1), c.afterSecond);
    }
}

// The stock of extra shots and of lightning never goes below 0; extra shots chosen as the
// two-shot variant cost nothing.
TEST_F(ToolStates, ExtraShotsAndLightningNeverGoBelowZero) {
    struct Case {
        const char* name;
        int shots, lightning;
        bool add2, add3, freeShots, freeLightning;
        int shotsAfter, lightningAfter;
    };
    const Case cases[] = {
        {"from none", 0, 0, false, false, false, false, 0, 0},
        {"from one", 1, 1, false, false, false, false, 0, 0},
        {"the two-shot variant", 2, 1, true, false, false, true, 2, 1},
        {"both variants", 2, 1, true, true, false, false, 1, 0},
        {"free", 2, 2, false, false, true, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::Director::instance().reset();
        setStock("playAddBubbleCount", c.shots);
        setStock("lightningCount", c.lightning);
        GameBadCheer* level = barLevel(12, {0, 0, 0, 0, 0, 0, 0});
        OutroDefaultBool("bAdd2Bubble", c.add2);
        OutroDefaultBool("bAdd3Bubble", c.add3);
        OutroDefaultBool(c.freeShots ? "btn_add_bubble_free" : "bUsePlayAddBubble", true);
        OutroDefaultBool(c.freeLightning ? "btn_lightning_free" : "bUseLightning", true);
        level->panel()->updateTardeToolState(3);
        EXPECT_EQ(getExpressaoInt("playAddBubbleCount", -1), c.shotsAfter);
        EXPECT_EQ(getExpressaoInt("lightningCount", -1), c.lightningAfter);
    }
}

// Sight, extra shots and lightning chosen together: sight at once, the shots 2 s later, the
// lightning at 4.3 s; the buttons stay still until the lightning's introduction is over.
TEST_F(ToolStates, ThreeIntroductionsFollowOneAnother) {
    GameBadCheer* level = barLevel(12, {1, 0, 0, 0, 0, 0, 0});
    for (const char* key : {"bUseSight", "bUsePlayAddBubble", "bUseLightning"}) OutroDefaultBool(key, true);
    const int shots = level->board()->getRemainingBubbleCount();
    level->panel()->updateTardeToolState(3);
    EXPECT_TRUE(level->panel()->boosterActive(P::kSight));
    EXPECT_TRUE(level->board()->shot.superSightOn);
    run(3.9);  // the shots' introduction started at 2 s and takes 2 s
    EXPECT_EQ(owner->addShotsCalls, 0);
    EXPECT_TRUE(level->panel()->boosterIntroRunning());
    run(0.2);
    EXPECT_EQ(owner->addShotsCalls, 1);
    run(2.3);  // the lightning's started at 4.3 s and strikes 2 s later
    EXPECT_EQ(level->board()->report.kind, "lightning");
    EXPECT_TRUE(level->panel()->boosterIntroRunning());
    EXPECT_FALSE(level->panel()->menuMudancaTouch());
    run(2.1);
    EXPECT_FALSE(level->panel()->boosterIntroRunning());
    EXPECT_GE(level->board()->getRemainingBubbleCount(), shots + 3);
}

// A colour bubble armed from a stock of one shows the buy badge at once; dropped by the board
// its count comes back; in its introduction level using it keeps the stock.
TEST_F(ToolStates, TheColourBubblesStockFollowsTheBoard) {
    setStock("colorBubble", 1);
    GameBadCheer* level = barLevel(12, {1, 0, 0, 0, 0, 0, 0});
    tap(button(level, P::kColour));
    EXPECT_TRUE(child(level, P::kColour, "add_props")->isVisible());
    EXPECT_FALSE(child(level, P::kColour, "mub")->isVisible());
    level->board()->OkUpdateColorBoaState();
    EXPECT_FALSE(level->panel()->boosterActive(P::kColour));
    EXPECT_TRUE(child(level, P::kColour, "mub")->isVisible());
    EXPECT_EQ(countText(level, P::kColour), "1");
    tap(button(level, P::kColour));
    fire({0, 1});
    EXPECT_EQ(getExpressaoInt("colorBubble", -1), 0);

    qe::Director::instance().reset();
    setStock("colorBubble", 0);
    level = barLevel(11, {1, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(child(level, P::kColour, "ico_unlimited")->isVisible());
    profile().setTorontoCount(100);
    tap(button(level, P::kColour));
    EXPECT_TRUE(level->board()->tools.colourToolArmed);
    fire({0, 1});
    EXPECT_EQ(getExpressaoInt("colorBubble", -1), 0);
    EXPECT_EQ(profile().getDialogoCount(), 100);
}

// A watched swap video brings the swap in free, also over a stock; once it is on it adds one.
TEST_F(ToolStates, ASwapVideoGivesAFreeSwap) {
    setStock("superSwapCount", 2);
    GameBadCheer* level = barLevel(12, {0, 0, 1, 0, 0, 0, 0});
    level->panel()->VendedoraAddSwap();
    EXPECT_TRUE(level->panel()->boosterActive(P::kSwap));
    EXPECT_TRUE(level->board()->shot.superSwapOn);
    EXPECT_FALSE(button(level, P::kSwap)->isVisible());
    EXPECT_EQ(getExpressaoInt("superSwapCount", -1), 2);
    level->panel()->VendedoraAddSwap();
    EXPECT_EQ(getExpressaoInt("superSwapCount", -1), 3);
}

}  // namespace
}  // namespace scene_test
