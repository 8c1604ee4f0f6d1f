// What a bought pack adds to the profile.
#include "core/CoreFixture.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/BoosterStock.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "shop/BoughtPacks.h"
#include "shop/CoinCredit.h"

namespace {

using BoughtPacks = core_test::CoreTest;

// A coin gift's unlimited boosters start where a period running this year ends, else now.
TEST_F(BoughtPacks, ACoinGiftFollowsARunningBoosterPeriod) {
    // The running period's start is its end minus its length, so each row is written as "seconds
    // left minus length". startAfter is where the gift's own period must begin: the seconds left,
    // or 0 when the old period no longer counts.
    struct Case {
        const char* what;
        int type;          // of the running period
        int startFromNow;  // the running period's start, relative to now
        int yearOffset;    // "curYear" relative to this year
        int startAfter;    // the stored start, relative to now
    };
    // Twelve hours in seconds, the length of a type 2 period. In the "running" row the start is
    // now - 42200, so the period ends at now + 1000 and the gift starts there. The "one second
    // left" and "ending now" rows hold the two sides of that boundary.
    const int dayHalf = 43200;
    for (const Case& c : {Case{"running", 2, 1000 - dayHalf, 0, 1000}, Case{"one second left", 2, 1 - dayHalf, 0, 1},
                          Case{"ending now", 2, -dayHalf, 0, 0}, Case{"over", 2, -dayHalf - 5, 0, 0},
                          Case{"last year", 2, 1000 - dayHalf, -1, 0}, Case{"an hour", 1, 1000 - 3600, 0, 1000},
                          Case{"a day", 3, 1000 - 86400, 0, 1000}, Case{"three days", 4, 1000 - 259200, 0, 1000},
                          Case{"a week", 5, 1000 - 604800, 0, 1000},
                          Case{"a week, one second left", 5, 1 - 604800, 0, 1}}) {
        SCOPED_TRACE(c.what);
        // Each case gets an empty store, so the coins, boosters and periods granted by the
        // previous case can't leak into this one.
        core_test::useStore(std::make_shared<qe::MemorySettingsStore>());
        const int now = getAllNao();
        profile().PreocupacaoUsedSolteiroFreeTimeType(c.type);
        profile().setUsedPronomeFreeEmvezdeTime(now + c.startFromNow);
        // The period only counts when the stored year is this one. The "last year" row has 1000
        // seconds left like "running", yet its gift starts now.
        FormatoDefaultInt("curYear", getNao() + c.yearOffset);
        // Lives are set to 2 beforehand so that the refill to the maximum can be seen.
        profile().setLivesNebuloso(2);
        const int parrots = boosterStock(StockBooster::Parrot);
        addPackGoods(*boughtPackGoods(PACK_COIN_GIFT_FIRST + 3));
        EXPECT_EQ(profile().MaounicaTrazerToolFreeOldTime(), now + c.startAfter);
        EXPECT_EQ(profile().getUsedMasFreePreocupadoType(), 4);
        EXPECT_EQ(getExpressaoInt("lives_type", 0), 5);
        EXPECT_EQ(profile().getChuvosoNum(), profile().getMaxQuaoNum());
        EXPECT_EQ(profile().getDialogoCount(), 5000);
        EXPECT_EQ(boosterStock(StockBooster::Parrot), parrots + 10);
    }
}

// Every pack's goods, added to stocks that all start at different counts, so goods credited
// to the neighbouring booster show.
TEST_F(BoughtPacks, TheGoodsOfEveryPack) {
    using enum StockBooster;
    // The goods expected of one pack. A 0 in freeToolType or livesType means that the pack must
    // leave that setting at 0.
    struct Case {
        int pack;
        int coins;
        std::vector<std::pair<StockBooster, int>> stocks;  // every other stock stays
        int freeToolType;
        int livesType;
    };
    const std::vector<StockBooster> gift{Parrot, DeleteFive, Fireball, Sparkling, ColourBubble};
    auto each = [](const std::vector<StockBooster>& kinds, int n) {
        std::vector<std::pair<StockBooster, int>> out;
        for (StockBooster b : kinds) out.emplace_back(b, n);
        return out;
    };
    const Case cases[] = {
        {15, 0, each({ColourBubble, BadBoon, DeleteFive, Parrot, Fireball, Sparkling}, 2), 0, 0},
        {16, 200, each({SuperSwap}, 1), 0, 3},
        {17, 100, {}, 0, 0},
        {18, 100, each({Parrot}, 1), 0, 0},
        {19, 80, each({ColourBubble}, 1), 0, 0},
        {20, 100, each({ColourBubble}, 5), 0, 0},
        {21, 150, each({ColourBubble}, 8), 0, 0},
        {22, 500, each({Parrot, ColourBubble, DeleteFive}, 2), 0, 0},
        {29, 500, each(gift, 1), 1, 0},
        {30, 1000, each(gift, 2), 2, 0},
        {31, 2500, each(gift, 4), 3, 3},
        {32, 5000, each(gift, 10), 4, 5},
        {33, 10000, each(gift, 24), 5, 2},
        {34, 300, each({ColourBubble}, 1), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        core_test::useStore(std::make_shared<qe::MemorySettingsStore>());
        int start = 3;
        // addBoosterStock takes a difference, so the current stock is subtracted to land on an
        // exact count. The stocks become 10, 17, 24 and so on, in kStockBoosters order.
        for (StockBooster b : kStockBoosters) addBoosterStock(b, (start += 7) - boosterStock(b));
        profile().setTorontoCount(41);
        profile().setLivesNebuloso(1);
        std::optional<PackGoods> goods = boughtPackGoods(c.pack);
        ASSERT_TRUE(goods.has_value());
        addPackGoods(*goods);
        EXPECT_EQ(profile().getDialogoCount(), 41 + c.coins);
        // Starting again from 3 replays the same sequence of counts, so both loops must walk
        // kStockBoosters with the same step.
        start = 3;
        for (StockBooster b : kStockBoosters) {
            int added = 0;
            for (const auto& [kind, n] : c.stocks)
                if (kind == b) added = n;
            EXPECT_EQ(boosterStock(b), (start += 7) + added) << boosterStockName(b);
        }
        EXPECT_EQ(profile().getUsedMasFreePreocupadoType(), c.freeToolType);
        EXPECT_EQ(getExpressaoInt("lives_type", 0), c.livesType);
        // Lives were set to 1, and only a pack with a lives type refills them. A pack without one
        // must leave the 1 alone.
        EXPECT_EQ(profile().getChuvosoNum(), c.livesType != 0 ? profile().getMaxQuaoNum() : 1);
    }
}

TEST_F(BoughtPacks, OnlyThePacksWithContentsHaveGoods) {
    // These ids sit just outside the ranges that have goods: 14 is below 15, 23 and 28 are the
    // ends of the gap between 22 and 29, and 35 follows 34.
    for (int pack : {-1, 0, 14, 23, 28, 35}) EXPECT_FALSE(boughtPackGoods(pack).has_value()) << pack;
}

}  // namespace
