/*
 * Checks the clock that FlowerTimeData keeps from configuration replies. A reply goes through the
 * HttpHelper handler into the clock, and ticks then move it on by one second each; until a valid
 * time has come, ticks only count towards the next request. Much of this state is static, so the
 * tests rely on the fixture's reset to its local time, 2024-05-01 08:30:00. The last test checks
 * that the launch makes this clock the source of serverClockNow().
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ShopFixture.h"
#include "core/LaunchServices.h"
#include "core/ServerClock.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/ShowAdData.h"

namespace {

using shop_test::reply;

class ServerClockTest : public shop_test::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        clockData = FlowerTimeData::getInstance();
        // Drops whatever is already queued, so the tests can count pending requests from zero.
        http().cancelAll();
    }

    // A configuration reply as the client delivers it.
    static void configure(const std::string& body) {
        // No pump is needed: the clock has taken up the reply by the time the handler returns.
        const qe::HttpResponse r = reply(body);
        HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(&http(), &r);
    }
    void tick(int times) {
        for (int i = 0; i < times; ++i)
            clockData->updateIcon(1.0f);
    }

    FlowerTimeData* clockData = nullptr;
};

TEST_F(ServerClockTest, WithoutAReplyTheRequestRepeatsEverySixtyTicksAndTheTimeStandsStill) {
    // The fixture's local time: 1 May 2024 is day 122, so 122 * 86400 + 30600 = 10,571,400.
    const int atLoad = (1 + 31 + 29 + 31 + 30) * 86400 + 8 * 3600 + 30 * 60;
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), atLoad);
    // The first request falls on tick 59 and later ones 60 apart, at 119 and 179. Nothing is
    // pumped, so they pile up and pendingCount shows how many were sent.
    tick(58);
    EXPECT_EQ(http().pendingCount(), 0u);
    tick(1);
    EXPECT_EQ(http().pendingCount(), 1u);
    tick(60);
    EXPECT_EQ(http().pendingCount(), 2u);
    tick(59);
    EXPECT_EQ(http().pendingCount(), 2u);
    tick(1);
    EXPECT_EQ(http().pendingCount(), 3u);
    EXPECT_FALSE(FlowerTimeData::netTimeIsReady());
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), atLoad);
}

TEST_F(ServerClockTest, SecondsOfTheYearCountTheDayFromOne) {
    struct Case {
        const char* text;
        int seconds;
    };
    // 1 January at midnight is 86400, not 0. The last second of 2023 is 365 * 86400 + 86399 =
    // 31,622,399. 2000 is a leap year and 1900 is not, as the century rule demands.
    for (const Case& c : {Case{"2024-03-01 00:00:00", (1 + 31 + 29) * 86400},
                          Case{"2023-03-01 00:00:00", (1 + 31 + 28) * 86400},
                          Case{"2023-01-01 00:00:00", 86400}, Case{"2023-12-31 23:59:59", 31622399},
                          Case{"2000-03-01 00:00:00", (1 + 31 + 29) * 86400},
                          Case{"1900-03-01 00:00:00", (1 + 31 + 28) * 86400}}) {
        configure(c.text);
        EXPECT_TRUE(FlowerTimeData::netTimeIsReady());
        EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), c.seconds) << c.text;
    }
}

TEST_F(ServerClockTest, TicksAddToTheSecondsButNotToTheFieldsUntilTheNextReply) {
    configure("2024-05-01 23:59:50");
    const int parsed = FlowerTimeData::getNetTimeAllSecs();
    // Twelve ticks from 23:59:50 pass midnight: the seconds run on, while day and hour keep the
    // values of the reply.
    tick(12);
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), parsed + 12);
    EXPECT_EQ(FlowerTimeData::getNetTimeDay(), 1);
    EXPECT_EQ(FlowerTimeData::getNetTimeHour(), 23);
    tick(60);
    EXPECT_EQ(http().pendingCount(), 0u);  // ready: no more requests

    configure("2024-06-02 01:02:03");
    // The 72 ticks so far are not carried over into the new time.
    EXPECT_EQ(FlowerTimeData::m_time, 0);
    EXPECT_EQ(FlowerTimeData::getNetTimeMonth(), 6);
    EXPECT_EQ(FlowerTimeData::getNetTimeDay(), 2);
    EXPECT_EQ(FlowerTimeData::getNetTimeHour(), 1);
    EXPECT_EQ(FlowerTimeData::getNetTimeMinute(), 2);
    EXPECT_EQ(FlowerTimeData::getNetTimeSecond(), 3);
}

// Replies that hold no valid time (an error page, a bare flag, fields out of range) leave the
// clock as it is and not ready, and the request keeps going out every 60 ticks.
TEST_F(ServerClockTest, OnlyAFullyValidTimeMakesTheClockReady) {
    const int atLoad = FlowerTimeData::getNetTimeAllSecs();
    // Besides pages and words, the texts cover values out of range, days the month lacks (29
    // February 2023), missing parts, trailing text, stray signs and numbers too long for an int.
    for (const char* text : {"<html><body>502 Bad Gateway</body></html>", "true", "garbage", "",
                             "2024-13-05 10:20:30", "2024-00-05 10:20:30", "2024-02-30 10:00:00",
                             "2023-02-29 10:00:00", "2024-05-01 24:00:00", "2024-05-01 08:60:00",
                             "2024-05-01 08:30:61", "0-05-01 08:30:00", "2024-05-01", "2024-05-01 08:30",
                             "2024-05-01 08:30:00 and more", "2024-5--9 0:0:0", " +7- -3-4",
                             "99999999999999-5-99999999999 99999999999:99999999999:99999999999"}) {
        configure(text);
        EXPECT_FALSE(FlowerTimeData::netTimeIsReady()) << text;
        EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), atLoad) << text;
    }
    // The first request still comes on tick 59, as if no reply had arrived.
    tick(59);
    EXPECT_EQ(http().pendingCount(), 1u);
    // Padding and a carriage return around the time are no fault; single digits neither.
    configure(" 2024-2-29 7:05:09\r\n1");
    EXPECT_TRUE(FlowerTimeData::netTimeIsReady());
    EXPECT_EQ(FlowerTimeData::m_year, 2024);
    // Day 60 of the year at 7:05:09: 5,184,000 + 25,509 = 5,209,509. The 1 after the newline is a
    // second value and does not disturb the time.
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), (29 + 31) * 86400 + 7 * 3600 + 5 * 60 + 9);
    configure("garbage");  // a later bad reply leaves the time alone
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), (29 + 31) * 86400 + 7 * 3600 + 5 * 60 + 9);
}

TEST_F(ServerClockTest, AnEmptyConfigurationChangesNothing) {
    configure("2024-03-01 00:00:00");
    tick(5);
    // The empty reply takes away neither the ready state nor the five ticks already counted. The
    // failed one below carries a valid time, which must not get through.
    configure("");
    EXPECT_TRUE(FlowerTimeData::netTimeIsReady());
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), (1 + 31 + 29) * 86400 + 5);
    const qe::HttpResponse failed = reply("2025-01-01 00:00:00", false);
    HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(&http(), &failed);
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), (1 + 31 + 29) * 86400 + 5);
}

TEST_F(ServerClockTest, TheLaunchCreatesTheServerFeaturesAndMakesThisTheProfilesServerClock) {
    // Clears the source first, so that a reading from this clock can only come from what the
    // launch installs.
    setServerClockSource({});
    createLaunchServices();
    http().cancelAll();
    ASSERT_NE(ShowAdData::m_showDiferencaData, nullptr);
    EXPECT_EQ(ShowAdData::getInstance()->getShowSuponhaDelayAlfaiate(), 1);
    EXPECT_EQ(FlowerTimeData::m_netTimeData, clockData);
    EXPECT_NE(NewSpendGardenNode::Gato_singleton, nullptr);
    EXPECT_TRUE(qe::NotificationCenter::shared().hasObserver(NodeBigWashingtonSkate::getInstance(),
                                                             HttpHelper::kBigMoresGamesRefresh));
    EXPECT_FALSE(serverClockNow().ready);
    configure("2024-03-01 00:00:10");
    tick(2);
    const ServerClockReading now = serverClockNow();
    EXPECT_TRUE(now.ready);
    EXPECT_EQ(now.secondsOfYear, (1 + 31 + 29) * 86400 + 12);
    EXPECT_EQ(now.year, 2024);
}

}  // namespace
