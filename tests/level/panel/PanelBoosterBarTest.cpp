// Which boosters the bar shows and where, which lanterns come in, and the prices they show.
#include "BoosterBarFixture.h"

#include <algorithm>

#include "core/LocalClock.h"
#include "engine/ui/Label.h"

namespace scene_test {
namespace {

// Each test writes store keys, reloads the profile, builds a level with barLevel and then reads
// visibility, positions and label texts straight from the panel's buttons. The order matters: the
// stored progress, version and free period have to be in place before the level starts, because
// the bar is laid out from them. Tests that loop over cases reset the director and set their keys
// again each round, so no round leans on the one before. The last test is the exception, changing
// the store while the level is already open.
class BoosterBar : public BoosterBarTest {};

// One booster expected to be visible, with the x of its button in its parent's coordinates. A
// booster missing from a case's list is expected to be hidden.
struct Placed {
    P::Booster booster;
    float x;
};

TEST_F(BoosterBar, TheBarShowsTheLevelsBoostersInItsSlots) {
    struct Case {
        const char* name;
        int level;
        Switches on;
        bool late;
        bool parrotBefore;
        const char* preset;
        std::vector<Placed> placed;
        float scale;
    };
    // Slots lie 120.06 apart, starting at -190: the third is -190 + 2 * 120.06 = 50.12 and the
    // fifth 290.24. In the first row six boosters compete for five slots, so the sparkling blast
    // takes the second slot, where a lone super swap would stand, and the full bar shrinks to
    // 0.97.
    const Case cases[] = {
        {"six boosters: the super swap gives up its place", 30, {1, 1, 1, 1, 0, 0, 0}, true, false, nullptr,
         {{P::kColour, -190}, {P::kSparkling, -69.94f}, {P::kParrot, 50.12f}, {P::kDeleteFive, 170.18f}, {P::kFireball, 290.24f}},
         0.97f},
        {"a lone super swap stands in the second slot", 12, {0, 0, 1, 0, 0, 0, 0}, false, false, nullptr,
         {{P::kSwap, -69.94f}}, 1.f},
        {"a lone colour bubble stands in the first slot", 12, {1, 0, 0, 0, 0, 0, 0}, false, false, nullptr,
         {{P::kColour, -190}}, 1.f},
        {"no fireball beside an anti booster", 30, {1, 0, 0, 0, 1, 0, 0}, true, false, nullptr,
         {{P::kColour, -190}, {P::kSparkling, -69.94f}, {P::kBadBoon, 50.12f}, {P::kDeleteFive, 170.18f}}, 1.f},
        {"a parrot once shown stays", 12, {1, 0, 0, 0, 0, 0, 0}, false, true, nullptr,
         {{P::kColour, -190}, {P::kParrot, -69.94f}}, 1.f},
        {"an anti booster chosen before the level stays off", 12, {1, 0, 0, 0, 0, 1, 0}, false, false, "btn_death_free",
         {{P::kColour, -190}}, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::Director::instance().reset();
        // Clears what an earlier case stored. Without this the first case's late boosters would
        // still be open in the second, which expects the super swap alone.
        for (const char* key : {"bOpenFireball", "bOpenSparklingBlast", "bOpenDeleteFiveBubble", "btn_death_free"})
            store->setInt(key, 0);
        store->setInt("maxLevelId", 0);
        store->setInt("bBtnParrotShow", c.parrotBefore ? 1 : 0);
        if (c.preset) store->setInt(c.preset, 1);
        profile().reload();
        // Runs after the clearing above, since it writes the same keys to 1 and raises maxLevelId
        // to 30, then reloads the profile itself.
        if (c.late) openLateBoosters();
        GameBadCheer* level = barLevel(c.level, c.on);
        // Goes through the whole enum rather than the expected list, so a booster that shows up
        // unasked fails the case just as a missing one does.
        for (int b = 0; b < P::kBoosterCount; ++b) {
            const auto booster = static_cast<P::Booster>(b);
            const auto it = std::find_if(c.placed.begin(), c.placed.end(), [&](const Placed& p) { return p.booster == booster; });
            SCOPED_TRACE(testing::Message() << "booster " << b);
            EXPECT_EQ(button(level, booster)->isVisible(), it != c.placed.end());
            if (it == c.placed.end()) continue;
            EXPECT_NEAR(button(level, booster)->position().x, it->x, 0.01f);
            EXPECT_NEAR(button(level, booster)->position().y, -9.18f, 0.01f);
            EXPECT_FLOAT_EQ(button(level, booster)->scale(), c.scale);
        }
        // Index 3 is the parrot's switch. Showing the parrot must leave a stored mark, the same
        // one that parrotBefore sets by hand for the case where the parrot stays without its
        // switch.
        if (c.on[3] != 0) {
            EXPECT_NE(getDefaultAtuacao("bBtnParrotShow", 0), 0);
        }
    }
}

// Below level 20 only the lanterns the level charges come in; from level 20 all four do.
TEST_F(BoosterBar, LanternsComeInByTheirChargeOrFromLevelTwenty) {
    for (const int index : {12, 20}) {
        SCOPED_TRACE(testing::Message() << "level " << index);
        qe::Director::instance().reset();
        // Only red and green get a charge, so blue and yellow show whether the level index alone
        // brings a lantern in: hidden at 12, visible at 20.
        props.bombFill[0] = 0.2f;  // red; then blue, green, yellow
        props.bombFill[2] = 0.1f;
        GameBadCheer* level = barLevel(index, {1, 0, 0, 0, 0, 0, 0});
        const bool all = index >= 20;
        EXPECT_TRUE(level->panel()->lanternButton(P::kRedLantern)->isVisible());
        EXPECT_TRUE(level->panel()->lanternButton(P::kGreenLantern)->isVisible());
        EXPECT_EQ(level->panel()->lanternButton(P::kBlueLantern)->isVisible(), all);
        EXPECT_EQ(level->panel()->lanternButton(P::kYellowLantern)->isVisible(), all);
        // Checked at both levels: the red lantern has to end up at the same place whether two
        // lanterns came in or four.
        EXPECT_NEAR(level->panel()->lanternButton(P::kRedLantern)->toWorld({50, 65}).x, 68.f, 0.5f);
    }
}

// The yellow lantern stays at 60 coins from version 5 on while the others rise to 80 and 100;
// the colour bubble costs 90 from version 5.
TEST_F(BoosterBar, PricesFollowTheProfileVersion) {
    struct Case {
        int version;
        // The columns run red, green, yellow, blue, while the lantern indices run red, blue,
        // green, yellow; the checks below therefore go by named constant, not by position.
        int red, green, yellow, blue, colour;
    };
    for (const Case c : {Case{2, 39, 39, 39, 39, 60}, Case{4, 50, 50, 50, 50, 60}, Case{7, 80, 80, 60, 80, 90},
                         Case{12, 100, 100, 60, 100, 90}}) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        qe::Director::instance().reset();
        store->setInt("versions", c.version);
        profile().reload();
        GameBadCheer* level = barLevel(12, {1, 0, 0, 0, 0, 0, 0});
        auto price = [&](int lantern) {
            return qe::nodeAt<qe::ui::Label>(level->panel()->lanternButton(lantern), "coins_num")->text();
        };
        EXPECT_EQ(price(P::kRedLantern), std::to_string(c.red));
        EXPECT_EQ(price(P::kGreenLantern), std::to_string(c.green));
        EXPECT_EQ(price(P::kYellowLantern), std::to_string(c.yellow));
        EXPECT_EQ(price(P::kBlueLantern), std::to_string(c.blue));
        EXPECT_EQ(qe::nodeAt<qe::ui::Label>(button(level, P::kColour), "add_props/num")->text(), std::to_string(c.colour));
    }
}

// The unlimited period shows the timed boosters' timers in place of their counts and badges.
TEST_F(BoosterBar, TheUnlimitedPeriodShowsTimersUntilItEnds) {
    store->setInt("used_tool_free_time_type", 1);  // one hour
    // The hour began 3540 seconds ago, which leaves 60 seconds of it when the level is set up.
    store->setInt("used_tool_free_old_time", getAllNao() - 3600 + 60);
    profile().reload();
    GameBadCheer* level = barLevel(12, {0, 0, 1, 0, 0, 0, 0});
    EXPECT_TRUE(level->panel()->freeTimeActive());
    EXPECT_TRUE(child(level, P::kSwap, "time_props")->isVisible());
    EXPECT_FALSE(child(level, P::kSwap, "add_props_2")->isVisible());
    // Outlasts the remaining 60 seconds with the level still open, so the bar has to notice the
    // end by itself and bring the badge back.
    run(61.0);
    EXPECT_FALSE(level->panel()->freeTimeActive());
    EXPECT_FALSE(child(level, P::kSwap, "time_props")->isVisible());
    EXPECT_TRUE(child(level, P::kSwap, "add_props_2")->isVisible());
}

// A gift bought in the coin shop starts unlimited boosters: the bar shows them once the shop
// closes, without waiting for the next level.
TEST_F(BoosterBar, ClosingTheShopShowsTheUnlimitedBoostersOfAGiftBoughtInIt) {
    GameBadCheer* level = barLevel(12, {0, 0, 1, 0, 0, 0, 0});
    level->EsquiStoreCoinsLayer();
    StoreCoinsLayer* shop = StoreCoinsLayer::getInstance();
    run(0.7);
    store->setInt("buy_coins_gift", 29);  // the purchase grant's mark for the pack
    profile().reload();
    // Time for the mark to become a free period. The store then holds type 1, yet the panel must
    // still report no free time while the shop is open.
    run(1.1);
    EXPECT_EQ(store->getInt("used_tool_free_time_type", 0), 1);
    EXPECT_FALSE(level->panel()->freeTimeActive());
    // No frames run between this call and the checks, so the bar has to be refreshed within the
    // closing itself.
    shop->onBtnOffTrabalho(shop->closeButton(), qe::ui::TouchEventType::Ended);
    EXPECT_TRUE(level->panel()->freeTimeActive());
    EXPECT_TRUE(child(level, P::kSwap, "time_props")->isVisible());
    EXPECT_FALSE(child(level, P::kSwap, "add_props_2")->isVisible());
}

}  // namespace
}  // namespace scene_test
