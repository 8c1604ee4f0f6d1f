// The booster stocks by kind: each kind reads and adds to its own profile key.
#include "core/CoreFixture.h"

#include <climits>
#include <string>

#include "core/BoosterStock.h"
#include "core/SettingsHelpers.h"

namespace {

using BoosterStocks = core_test::CoreTest;

TEST_F(BoosterStocks, EachKindReadsAndAddsToItsOwnKey) {
    struct Case {
        StockBooster booster;
        const char* name;
        const char* key;
    };
    using enum StockBooster;
    const Case cases[] = {
        {ColourBubble, "colour_bubble", "colorBubble"},
        {SuperSight, "super_sight", "superSightCount"},
        {SuperSwap, "super_swap", "superSwapCount"},
        {Parrot, "parrot", "parrotCount"},
        {BadBoon, "bad_boon", "badBoonCount"},
        {Death, "death", "deathCount"},
        {DarkPowers, "dark_powers", "darkPowersCount"},
        {DeleteFive, "delete_five", "ContratoFiveBubbleCount"},
        {Sparkling, "sparkling", "sparklingQuandoBubbleCount"},
        {Fireball, "fireball", "fireballBubbleCount"},
        {Lightning, "lightning", "lightningCount"},
        {PlayAddBubbles, "play_add_bubble", "playAddBubbleCount"},
    };
    // A booster added to kStockBoosters without a row here fails the test at once.
    ASSERT_EQ(std::size(cases), std::size(kStockBoosters));
    // Every key holds its own count, so a kind that reads or writes its neighbour's key shows.
    auto reset = [&] {
        // Gives the kinds 20, 30, 40 and so on in table order. Stocks can only be moved by a
        // difference here, so a kind left at 23 by the previous round receives -3.
        int count = 10;
        for (const Case& c : cases) addBoosterStock(c.booster, (count += 10) - boosterStock(c.booster));
    };
    for (const Case& added : cases) {
        SCOPED_TRACE(added.name);
        reset();
        EXPECT_EQ(std::string(boosterStockName(added.booster)), added.name);
        EXPECT_EQ(std::string(boosterStockKey(added.booster)), added.key);
        addBoosterStock(added.booster, 3);
        int count = 10;
        for (const Case& c : cases) {
            // Counts up in the same order as the reset. With 3 added to the third kind, its
            // expected stock is 43 while its neighbours stay at 30 and 50.
            count += 10;
            const int expected = count + (c.booster == added.booster ? 3 : 0);
            // Reads the raw key as well as the stock, so a wrong key shared by reading and adding
            // cannot hide. The default of -1 differs from every expected count.
            EXPECT_EQ(getExpressaoInt(c.key, -1), expected) << c.key;
            EXPECT_EQ(boosterStock(c.booster), expected) << c.name;
        }
    }
}

// A negative stored count is taken as zero before the addition, so -5 + 2 gives 2. The sum is then
// held between 0 and INT_MAX.
TEST_F(BoosterStocks, AStockNeitherGoesBelowZeroNorWraps) {
    struct Case {
        int stored;
        int added;
        int expected;
    };
    for (const Case c : {Case{-5, 2, 2}, Case{-5, -1, 0}, Case{1, -1, 0}, Case{1, -2, 0}, Case{INT_MAX - 1, 1, INT_MAX},
                         Case{INT_MAX, 1, INT_MAX}}) {
        // Stores the value through the profile, because addBoosterStock would not leave a negative
        // stock behind.
        profile().setParrotModem(c.stored);
        addBoosterStock(StockBooster::Parrot, c.added);
        EXPECT_EQ(boosterStock(StockBooster::Parrot), c.expected) << c.stored << " + " << c.added;
    }
}

}  // namespace
