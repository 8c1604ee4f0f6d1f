/*
 * Checks the farm's figures without a scene: what orders ask and pay, the experience each build
 * step needs, how slots map to animals and feeding times, and how gathered experience is folded
 * into a build step. The functions are called directly with tables of inputs and expected values.
 * The cases sit on both sides of each boundary and include indices outside the tables, which yield
 * 0.
 */
#include <gtest/gtest.h>

#include <array>

#include "home/FarmExperience.h"
#include "home/FarmTables.h"

namespace {

TEST(FarmTables, OrdersGrowThirtyPercentOnEachPassThroughTheTable) {
    struct Case {
        int index, column, value;
    };
    // The growth is counted on the first pass's value and the fraction is dropped. Row 0 pays 30
    // coins, then 30 * 1.3 = 39 at index 39 and 30 * 1.6 = 48 at index 78; its 2 cows become 2.6,
    // so 2, and then 3.2, so 3.
    const Case cases[] = {{0, farm::PRODUCT_COW, 2},          {0, farm::kOrderRankColumn, 25},
                          {39, farm::PRODUCT_COW, 2},         {39, farm::kOrderCoinsColumn, 39},
                          {78, farm::PRODUCT_COW, 3},         {78, farm::kOrderCoinsColumn, 48},
                          {38 + 39, farm::PRODUCT_CHICKEN, 11}, {0, farm::kOrderColumns, 0}};
    for (const Case& c : cases) EXPECT_EQ(farm::orderValue(c.index, c.column), c.value) << c.index << "/" << c.column;

    // Every cell of the first pass, by column sums and sums weighted by row: one changed or
    // moved cell shows.
    const std::array<int, farm::kOrderColumns> sums{119, 178, 79, 41, 768, 853};
    const std::array<int, farm::kOrderColumns> weighted{3073, 3818, 2212, 1342, 14700, 16123};
    for (int column = 0; column < farm::kOrderColumns; ++column) {
        int sum = 0, byRow = 0;
        for (int row = 0; row < farm::kOrderRows; ++row) {
            sum += farm::orderValue(row, column);
            byRow += row * farm::orderValue(row, column);
        }
        EXPECT_EQ(sum, sums[static_cast<std::size_t>(column)]) << column;
        EXPECT_EQ(byRow, weighted[static_cast<std::size_t>(column)]) << column;
    }
}

TEST(FarmTables, EachBuildStepAndFlowerStageHasItsTargetAndTheEndHasNone) {
    struct Case {
        int step, stage, target;
    };
    // Every cell: the cows, the first bed's stages, the chickens, the second bed's, the sheep.
    const Case cases[] = {{0, 0, 7000},   {1, 0, 12000},  {2, 0, 14000},  {3, 0, 20000},  {4, 0, 5000},
                          {5, 1, 7000},   {6, 2, 9000},   {7, 3, 11000},  {8, 4, 13000},  {8, 5, 20000},
                          {9, 0, 20000},  {10, 0, 22000}, {11, 0, 24000}, {12, 0, 28000}, {13, 0, 30000},
                          {14, 0, 12000}, {15, 1, 14000}, {16, 2, 16000}, {14, 3, 16000}, {17, 4, 21000},
                          {18, 5, 30000}, {19, 0, 30000}, {20, 0, 32000}, {21, 0, 36000}, {22, 0, 38000},
                          {23, 0, 0},     {24, 0, 0},     {4, 6, 0},      {-1, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(farm::farmBuildExpTable(c.step, c.stage), c.target) << c.step << "/" << c.stage;
}

TEST(FarmTables, SlotsBelongToTheirAnimalsAndFeedThreeHoursPerColumn) {
    for (int animal = 0; animal < farm::kAnimals; ++animal) EXPECT_EQ(farm::animalOfSlot(farm::slotOfAnimal(animal)), animal);
    EXPECT_FALSE(farm::slotExists(4));
    EXPECT_FALSE(farm::slotExists(24));
    EXPECT_EQ(farm::unlockedSlotCount(4), 4);
    EXPECT_EQ(farm::unlockedSlotCount(5), 6);  // the missing slot 4 is skipped
    // The short first meal of 10 s applies to slot 0 but not to slot 1, which takes its full 6
    // hours even with the flag set. Slot 9 takes 5 * 3 hours, as the fifth column.
    EXPECT_EQ(farm::feedingSeconds(0, true), 10);
    EXPECT_EQ(farm::feedingSeconds(0, false), 10800);
    EXPECT_EQ(farm::feedingSeconds(1, true), 21600);
    EXPECT_EQ(farm::feedingSeconds(9, false), 54000);
}

TEST(FarmTables, AFoldFillsTheTargetAndKeepsTheRestAtLeastOne) {
    struct Case {
        int pending, cur, remain, target, wantCur, wantRemain;
    };
    // Pending, current and remaining experience are added up first: 500 + 3000 + 200 = 3700 stays
    // below 7000 and leaves nothing over. 1 + 6000 + 999 = 7000 fills the step, and the rest
    // becomes 1 instead of 0. With a target of 0 the 10 points all stay in the rest.
    const Case cases[] = {{8000, 0, 0, 7000, 7000, 1000}, {7000, 0, 0, 7000, 7000, 1}, {6999, 0, 0, 7000, 6999, 0},
                          {7001, 0, 0, 7000, 7000, 1}, {7002, 0, 0, 7000, 7000, 2}, {500, 3000, 200, 7000, 3700, 0},
                          {1, 6000, 999, 7000, 7000, 1},
                          {10, 0, 0, 0, 0, 10}};
    for (const Case& c : cases) {
        const ExperienceFold fold = foldExperience(c.pending, c.cur, c.remain, c.target);
        EXPECT_EQ(fold.cur, c.wantCur) << c.pending;
        EXPECT_EQ(fold.remain, c.wantRemain) << c.pending;
    }
    EXPECT_FLOAT_EQ(buildProgressPercent(1000, 12000), 1000.f / 120.f);
    EXPECT_FLOAT_EQ(buildProgressPercent(5, 0), 100.f);
}

}  // namespace
