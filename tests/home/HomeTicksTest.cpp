/*
 * Checks the home screen's one-second tick, the resets at a change of year and the start time
 * stored at the first entry. Engine time moves with step and the calendar with the fixture's
 * clock, so after a date change a test must still step for a tick to notice it.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/LocalClock.h"

namespace {

using namespace home_test;

class HomeTicks : public HomeTest {};

TEST_F(HomeTicks, TheOneSecondTickRunsOnceForAnySecondGathered) {
    buildHome();
    const int ticks = FlowerTimeData::tickCount();
    qe::Director::instance().step(2.5);  // one long frame: one tick, the rest dropped
    EXPECT_EQ(FlowerTimeData::tickCount(), ticks + 1);
    // The 1.5 seconds left over from the long frame are gone, so 0.6 alone gives no tick, and the
    // next 0.6 makes 1.2 and gives one.
    qe::Director::instance().step(0.6);
    EXPECT_EQ(FlowerTimeData::tickCount(), ticks + 1);
    qe::Director::instance().step(0.6);
    EXPECT_EQ(FlowerTimeData::tickCount(), ticks + 2);
    qe::Director::instance().step(0.6);
    EXPECT_EQ(FlowerTimeData::tickCount(), ticks + 2);
}

TEST_F(HomeTicks, StopScheduleEndsTheTicks) {
    TopicMapWaikikiLayer* home = buildHome();
    home->stopSchedule();
    const int ticks = FlowerTimeData::tickCount();
    step(3.0);
    EXPECT_EQ(FlowerTimeData::tickCount(), ticks);
}

TEST_F(HomeTicks, ANewYearRestartsTheOfferTimersButLeavesTheLivesClock) {
    set("curYear", getNao());
    set("livesNum", 3);
    set("oldTime", now() - 1000);
    set("openBoxTime", 5);
    set("starterPackTime", 77);
    buildHome();
    EXPECT_EQ(get("openBoxTime"), 5);

    ASSERT_TRUE(clock->setLocal(2024, 12, 31, 23, 59, 59));
    set("oldTime", now() - 1000);
    step(1.0);
    EXPECT_EQ(get("curYear"), 2024);
    ASSERT_TRUE(clock->setLocal(2025, 1, 1, 0, 0, 10));
    step(1.0);
    EXPECT_EQ(get("curYear"), 2025);
    EXPECT_EQ(get("openBoxTime"), now());
    EXPECT_EQ(get("starterPackTime"), 0);
    EXPECT_EQ(get("lives_bundle_old_time"), 3600);
    EXPECT_EQ(get("start_time"), now() - 3600);
    EXPECT_EQ(get("daily_delivery_total_count"), 1500);
    // oldTime was 1000 seconds back at 23:59:59, and the clock then moved 11 seconds to 00:00:10.
    EXPECT_EQ(now() - get("oldTime"), 1011);  // the refill runs on across New Year
    EXPECT_EQ(get("livesNum"), 3);
}

TEST_F(HomeTicks, TheFirstEntryStoresTheStartTimeOnce) {
    buildHome();
    const int start = get("start_time");
    EXPECT_EQ(get("b_start_time"), 1);
    clock->advanceSeconds(100);
    set("curYear", getNao());
    buildHome();
    // The clock is 100 seconds further on, so a start time written again would differ.
    EXPECT_EQ(get("start_time"), start);
}

}  // namespace
