#include <gtest/gtest.h>

#include "home/FarmExperience.h"
#include "home/FarmTables.h"

namespace {

TEST(FarmTables, OrdersGrowThirtyPercentOnEachPassThroughTheTable) {
    struct Case {
        int index, column, value;
    };
    const Case cases[] = {{0, farm::PRODUCT_COW, 2},          {0, farm::kOrderRankColumn, 25},
                          {39, farm::PRODUCT_COW, 2},         {39, farm::kOrderCoinsColumn, 39},
                          {78, farm::PRODUCT_COW, 3},         {78, farm::kOrderCoinsColumn, 48},
                          {38 + 39, farm::PRODUCT_CHICKEN, 11}, {0, farm::kOrderColumns, 0}};
    for (const Case& c : cases) EXPECT_EQ(farm::orderValue(c.index, c.column), c.value) << c.index << "/" << c.column;
}

TEST(FarmTables, EachBuildStepAndFlowerStageHasItsTargetAndTheEndHasNone) {
    struct Case {
        int step, stage, target;
    };
    const Case cases[] = {{0, 0, 7000},   {3, 0, 20000},  {4, 0, 5000},   {8, 5, 20000},  {9, 0, 20000},
                          {13, 0, 30000}, {14, 3, 16000}, {18, 5, 30000}, {19, 0, 30000}, {22, 0, 38000},
                          {23, 0, 0},     {24, 0, 0},     {4, 6, 0}};
    for (const Case& c : cases) EXPECT_EQ(farm::farmBuildExpTable(c.step, c.stage), c.target) << c.step << "/" << c.stage;
}

TEST(FarmTables, SlotsBelongToTheirAnimalsAndFeedThreeHoursPerColumn) {
    for (int animal = 0; animal < farm::kAnimals; ++animal) EXPECT_EQ(farm::animalOfSlot(farm::slotOfAnimal(animal)), animal);
    EXPECT_FALSE(farm::slotExists(4));
    EXPECT_FALSE(farm::slotExists(24));
    EXPECT_EQ(farm::unlockedSlotCount(4), 4);
    EXPECT_EQ(farm::unlockedSlotCount(5), 6);  // the missing slot 4 is skipped
    EXPECT_EQ(farm::feedingSeconds(0, true), 10);
    EXPECT_EQ(farm::feedingSeconds(0, false), 10800);
    EXPECT_EQ(farm::feedingSeconds(1, true), 21600);
    EXPECT_EQ(farm::feedingSeconds(9, false), 54000);
}

TEST(FarmTables, AFoldFillsTheTargetAndKeepsTheRestAtLeastOne) {
    struct Case {
        int pending, cur, remain, target, wantCur, wantRemain;
    };
    const Case cases[] = {{8000, 0, 0, 7000, 7000, 1000}, {7000, 0, 0, 7000, 7000, 1}, {500, 3000, 200, 7000, 3700, 0},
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
