/*
 * Checks the date and time getters, the month table and the game clock that counts seconds from
 * the start of 2000. The fixture's clock is set by hand, either to a local date or to a number of
 * microseconds, so the results don't depend on when the tests run.
 */
#include "core/LocalClock.h"

#include "CoreFixture.h"
#include "engine/base/Log.h"

namespace {

using core_test::CoreTest;
using LocalClock = CoreTest;

TEST_F(LocalClock, FieldsComeFromTheLocalTime) {
    ASSERT_TRUE(clock->setLocal(2023, 1, 1, 0, 0, 5));
    EXPECT_EQ(getNao(), 2023);
    // The day of the year counts from 0, while month and day of the month count from 1. December
    // 31 of the leap year 2024 is therefore day 365.
    EXPECT_EQ(getNaoDay(), 0);
    EXPECT_EQ(getAgitado(), 1);
    EXPECT_EQ(getInquieto(), 1);
    ASSERT_TRUE(clock->setLocal(2024, 12, 31, 23, 59, 58));
    EXPECT_EQ(getNaoDay(), 365);
    EXPECT_EQ(getAgitado(), 12);
    EXPECT_EQ(getInquieto(), 31);
    EXPECT_EQ(getHour(), 23);
    EXPECT_EQ(getMilhaoute(), 59);
    EXPECT_EQ(getAusenciade(), 58);
}

TEST_F(LocalClock, MonthLengthsFollowTheGregorianRule) {
    struct Case { int year; int february; };
    // 2000 is a leap year because 400 divides it; 1900 and 2100 are not, being divisible by 100
    // but not by 400.
    for (const Case c : {Case{2000, 29}, Case{1900, 28}, Case{2024, 29}, Case{2023, 28}, Case{2100, 28}}) {
        int days[12] = {};
        getAgitadoDay(c.year, days);
        const int expected[12] = {31, c.february, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(days[m], expected[m]) << c.year << " month " << m + 1;
    }
    getAgitadoDay(2024, nullptr);  // tolerated
}

TEST_F(LocalClock, TheGameClockCountsLocalSecondsSince2000) {
    ASSERT_TRUE(clock->setLocal(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(getAllNao(), 0);
    ASSERT_TRUE(clock->setLocal(2000, 1, 2, 1, 2, 3));
    // One whole day, plus 1 h 2 min 3 s = 3600 + 120 + 3 = 3723.
    EXPECT_EQ(getAllNao(), 86400 + 3723);
    ASSERT_TRUE(clock->setLocal(2024, 5, 1, 8, 30, 0));
    // 2000-01-01 to 2024-05-01: 24 years with 6 leap days, then 121 days of 2024.
    EXPECT_EQ(getAllNao(), (24 * 365 + 6 + 121) * 86400 + 8 * 3600 + 30 * 60);
}

// Stored timers compare differences: the clock must move by exactly the seconds elapsed at
// midnight, at the end of February and at New Year.
TEST_F(LocalClock, TheGameClockStepsByOneSecondAcrossDayAndYearBoundaries) {
    struct Step { int y, mo, d; };
    // The last date ends 38 years after 2000, 10 of them leap: 13880 days or 1199232000 seconds,
    // which still fits a 32-bit int.
    for (const Step s : {Step{2023, 6, 14}, Step{2024, 2, 28}, Step{2024, 2, 29}, Step{2023, 12, 31},
                         Step{2024, 12, 31}, Step{2037, 12, 31}}) {
        ASSERT_TRUE(clock->setLocal(s.y, s.mo, s.d, 23, 59, 59));
        const int before = getAllNao();
        // Moves real time on by one second instead of setting a new local date, so the calendar
        // conversion itself must carry over midnight.
        clock->setMicros(clock->nowMicros() + 1000000);
        EXPECT_EQ(qe::Clock::now().hour, 0);
        EXPECT_EQ(getAllNao() - before, 1) << s.y << "-" << s.mo << "-" << s.d;
    }
}

TEST_F(LocalClock, TheMillisecondReadingIsLogged) {
    clock->setMicros(1'700'000'000'123'456);
    qe::LogCapture log;
    EXPECT_DOUBLE_EQ(getAtestadomedicoSecond(), 1'700'000'000'123.456);
    // The return value is in milliseconds, but the log line shows seconds with six decimals.
    EXPECT_TRUE(log.contains("CurrentTime MillSecond 1700000000.123456"));
}

}  // namespace
