/*
 * Checks the per-level rules by probing both sides of each boundary: which cannon types work on a
 * level, which placeholders share a colour, which gift bags a level uses, and which colours a
 * board lists. The table sizes are pinned too, so adding or dropping a row means changing the
 * count here.
 */
#include "board/LevelRules.h"
#include "board/LevelValidator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(LevelRules, CannonExceptions) {
    for (int type = 79; type <= 84; ++type) {
        EXPECT_FALSE(levels::cannonEnabled(838, type)) << type;
        EXPECT_TRUE(levels::cannonEnabled(839, type)) << type;
    }
    // Exceptions go by level and type together: level 360 blocks type 80 but not 81.
    EXPECT_FALSE(levels::cannonEnabled(360, 80));
    EXPECT_TRUE(levels::cannonEnabled(360, 81));
    EXPECT_FALSE(levels::cannonEnabled(477, 82));
    EXPECT_TRUE(levels::cannonEnabled(477, 83));
    EXPECT_FALSE(levels::cannonEnabled(0, 78));  // not a cannon
    int count = 0;
    levels::cannonExceptionLevels(count);
    EXPECT_EQ(24, count);
}

TEST(LevelRules, GroupPlaceholdersShareTheirColourBelowTheirLimits) {
    struct Case {
        int level, value;
        bool shares;
    };
    // The limit is exclusive and belongs to the value: 53 shares up to level 99, 62 up to level
    // 199, while 54 still shares at 100.
    for (const Case& c : {Case{99, 53, true}, Case{100, 53, false}, Case{100, 54, true}, Case{199, 62, true},
                          Case{200, 62, false}, Case{0, 59, false}, Case{0, 23, false}})
        EXPECT_EQ(c.shares, levels::groupPlaceholderShares(c.level, c.value)) << c.level << " " << c.value;
}

TEST(LevelRules, GiftBagRowsNameTheBagsInUse) {
    int count = 0;
    levels::giftBagLevels(count);
    EXPECT_EQ(66, count);
    const levels::GiftBagLevel* g = levels::giftBagLevel(231);
    ASSERT_NE(nullptr, g);
    // kinds is a bit mask in which bag 68 is bit 2; equality with that single bit rules out any
    // other bag.
    EXPECT_EQ(1u << 2, g->kinds);  // only bag 68
    EXPECT_TRUE(g->needsChargedColour);
    const levels::GiftBagLevel* blue = levels::giftBagLevel(299);
    ASSERT_NE(nullptr, blue);
    EXPECT_EQ(1u << 1, blue->fixedChargeColours);
    EXPECT_EQ(nullptr, levels::giftBagLevel(240));
}

TEST(LevelRules, ColourListFollowsLiteralColoursInReadingOrder) {
    auto d = std::make_unique<LevelBoardData>();
    d->bubbleType[0][3] = 70;
    d->bubbleType[0][5] = 23;  // placeholders and specials do not count
    d->bubbleType[0][6] = 11;
    d->bubbleType[1][0] = 2;
    d->bubbleType[1][1] = 70;
    d->bubbleType[9][4] = 4;
    // Read row by row, each colour is listed where it first appears, so the second 70 adds
    // nothing.
    EXPECT_EQ((std::vector<int>{70, 2, 4}), levels::levelColours(*d));
}

}  // namespace
