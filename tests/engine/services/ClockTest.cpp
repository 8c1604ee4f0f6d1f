/*
 * Checks how the clock turns one reading in microseconds into local date fields and epoch values.
 * A manual source, settable to a date or a count, stands in for the system clock, except in the
 * last test, which goes back to the real one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <ctime>
#include <memory>

#include "engine/services/Clock.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { qe::Clock::setSource(manual); }
    // The source is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { qe::Clock::setSource(nullptr); }
    std::shared_ptr<qe::ManualClockSource> manual = std::make_shared<qe::ManualClockSource>();
};

TEST_F(ClockTest, OneReadingGivesAgreeingLocalFields) {
    ASSERT_TRUE(manual->setLocal(2024, 12, 31, 23, 59, 59));
    qe::LocalTime t = qe::Clock::now();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    // Counted from 0, so the 366th day is 365.
    EXPECT_EQ(t.yearDay, 365);  // leap year
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);

    // From 23:59:59 this lands at 0.25 s past midnight, so every field rolls over at once.
    manual->advanceSeconds(1.25);
    t = qe::Clock::now();
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.yearDay, 0);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.epochMicros % 1000000, 250000);
    EXPECT_DOUBLE_EQ(t.epochMillis(), static_cast<double>(t.epochMicros) / 1000.0);
}

TEST_F(ClockTest, ImpossibleLocalDateIsRefused) {
    manual->setSeconds(1000);
    EXPECT_FALSE(manual->setLocal(2023, 2, 29));
    EXPECT_FALSE(manual->setLocal(2024, 13, 1));
    // A refused date leaves the earlier reading in place.
    EXPECT_EQ(qe::Clock::nowMicros(), 1000 * 1000000LL);
    EXPECT_TRUE(manual->setLocal(2024, 2, 29));
}

TEST_F(ClockTest, EpochSecondsRoundDownBeforeTheEpoch) {
    // One microsecond before the epoch belongs to second -1; plain integer division would give 0.
    manual->setMicros(-1);
    EXPECT_EQ(qe::Clock::now().epochSeconds(), -1);
    manual->setMicros(1999999);
    EXPECT_EQ(qe::Clock::now().epochSeconds(), 1);
}

TEST_F(ClockTest, NullSourceRestoresTheSystemClock) {
    qe::Clock::setSource(nullptr);
    // The same clock as the system source, read around it (the coarse time() may lag behind).
    auto micros = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // Readings taken before and after bracket the one under test, so no tolerance is needed.
    const std::int64_t before = micros();
    const std::int64_t reading = qe::Clock::now().epochMicros;
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, micros());
}

} // namespace
