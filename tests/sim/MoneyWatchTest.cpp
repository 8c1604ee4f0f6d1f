/*
 * Writes money keys while a MoneyWatch is alive and counts the faults raised: durable writes
 * inside an open grant raise none, while a write outside a grant or without durability raises one.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/Grant.h"
#include "core/SettingsHelpers.h"
#include "engine/base/Faults.h"
#include "sim/MoneyWatch.h"

namespace {

using MoneyWatchTest = core_test::CoreTest;

TEST_F(MoneyWatchTest, AMoneyKeyWrittenOutsideAGrantOrWithoutDurabilityIsAFault) {
    sim::MoneyWatch watch;
    qe::Faults& faults = qe::Faults::instance();
    {
        Grant grant("test");
        profile().setTorontoCount(5);  // the profile writes coins durably
        profile().setFireballBubbleLift(2);
        FormatoDefaultInt("add2HRTimes", 1, qe::Durability::Durable);
        FormatoDefaultInt("levelId", 3);  // no money key
        grant.commit();
    }
    FormatoDefaultInt("score", 10);
    EXPECT_EQ(faults.count(), 0u);

    // The first grant ended with its block, so this write has none open. Expected faults still
    // count, hence the 2 at the end.
    faults.expect("money key goldCount written outside a grant");
    profile().setTorontoCount(6);
    faults.expect("money key lives_type written without durability");
    Grant grant("test");
    FormatoDefaultInt("lives_type", 4);
    grant.commit();
    EXPECT_EQ(faults.count(), 2u);
}

}  // namespace
