/*
 * Checks the free settings functions on a fresh store: reads give the caller's default until a
 * write, null keys are refused, durable writes are counted apart, and a test group is drawn once
 * and then kept. Each test has its own clean profile, so the entries it counts are its own writes.
 */
#include "core/SettingsHelpers.h"

#include "CoreFixture.h"
#include "engine/base/Faults.h"

namespace {

using core_test::CoreTest;
using SettingsHelpers = CoreTest;

TEST_F(SettingsHelpers, IntAndBoolSettingsReadTheCallersDefaultUntilWritten) {
    EXPECT_EQ(getExpressaoInt("enter_times", 0), 0);
    EXPECT_EQ(getExpressaoInt("enter_times", -4), -4);
    FormatoDefaultInt("enter_times", 3);
    EXPECT_EQ(getExpressaoInt("enter_times", 0), 3);
    EXPECT_EQ(PlacaIntFromDefault("enter_times"), 3);
    setRotuloToDefault("enter_times", -7);
    EXPECT_EQ(PlacaIntFromDefault("enter_times"), -7);

    EXPECT_EQ(getDefaultAtuacao("show_load_bg_2", 7), 1);  // any non-zero default is true
    EXPECT_EQ(getDefaultAtuacao("show_load_bg_2", 0), 0);
    OutroDefaultBool("show_load_bg_2", true);
    EXPECT_EQ(getDefaultAtuacao("show_load_bg_2", 0), 1);
    // Two keys were written, enter_times twice, so rewriting a key adds no entry and the reads
    // stored none of their defaults.
    EXPECT_EQ(store->entries().size(), 2u);

    // One expected fault is announced for each of the four null-key calls below, before they run.
    for (int i = 0; i < 4; ++i) qe::Faults::instance().expect("settings: null key");
    EXPECT_EQ(getExpressaoInt(nullptr, 9), 9);  // no key: a fault, the default, nothing written
    EXPECT_EQ(getDefaultAtuacao(nullptr, 3), 1);
    FormatoDefaultInt(nullptr, 1);
    OutroDefaultBool(nullptr, true);
    EXPECT_EQ(store->entries().size(), 2u);
}

TEST_F(SettingsHelpers, DurableFormsAskTheStoreForASync) {
    FormatoDefaultInt("goldCount", 10, qe::Durability::Durable);
    OutroDefaultBool("buy_remove_ads", true, qe::Durability::Durable);
    FormatoDefaultInt("score", 10);
    EXPECT_EQ(store->durableWrites(), 2);
}

TEST_F(SettingsHelpers, ATestGroupIsDrawnOnceFromTheParityOfTheSecond) {
    // With true and no group drawn yet, the call returns 0 and draws nothing; once a group is
    // stored, it returns that.
    EXPECT_EQ(BruxelasTestParam("test_game_bg", true), 0);
    EXPECT_FALSE(store->contains("test_param_test_game_bg"));

    ASSERT_TRUE(clock->setLocal(2024, 5, 1, 8, 30, 7));  // odd second
    EXPECT_EQ(BruxelasTestParam("test_game_bg", false), 2);
    EXPECT_EQ(getExpressaoInt("test_param_test_game_bg", 0), 2);
    // An even second would draw 1, yet the stored 2 wins.
    ASSERT_TRUE(clock->setLocal(2024, 5, 1, 8, 30, 8));
    EXPECT_EQ(BruxelasTestParam("test_game_bg", false), 2);
    EXPECT_EQ(BruxelasTestParam("test_game_bg", true), 2);

    EXPECT_EQ(BruxelasTestParam("test_lv", false), 1);  // even second
    EXPECT_EQ(getExpressaoInt("test_param_test_lv", 0), 1);
}

}  // namespace
