#include <gtest/gtest.h>

#include <array>
#include <string>

#include "RewardsFixture.h"
#include "engine/ui/Button.h"

namespace {

using namespace home_test;

class HomeDailyReward : public RewardsTest {
protected:
    static constexpr std::array<const char*, 8> kStocks{"superSwapCount", "playAddBubbleCount", "lightningCount",
                                                        "badBoonCount",   "deathCount",         "colorBubble",
                                                        "superSightCount", "parrotCount"};
    void SetUp() override {
        RewardsTest::SetUp();
        set("maxLevelId", 6);
        set("levelId", 6);
        set("goldCount", 100);
        // Each stock starts at its own count, so a reward read from or added to another stock shows.
        int count = 0;
        for (const char* stock : kStocks) set(stock, count += 3);
    }
    // A launch on a day of May 2024, a minute later in the day each day.
    TopicMapWaikikiLayer* launchOnDay(int day) {
        char date[32];
        std::snprintf(date, sizeof date, "2024-05-%02d 10:%02d:00", day, day);
        serverAt(date);
        return launch();
    }
    qe::ui::Button* claim(TopicMapWaikikiLayer* home) {
        return qe::nodeAt<qe::ui::Button>(home->dailyDialog(), "btn_claim_prize");
    }
    // Taps the claim button once the opening is over, and lets the dialog close.
    void claimToday(TopicMapWaikikiLayer* home) {
        step(1.0);
        ASSERT_TRUE(tapNode(claim(home)));
        step(4.0);
        EXPECT_EQ(home->dailyDialog(), nullptr);
    }
};

// Day by day on the server's date: the seven rewards, one day apart, and the eighth opening
// pays the first day again and starts the count over.
TEST_F(HomeDailyReward, SevenDaysOfRewardsThenTheCalendarStartsOver) {
    struct Day {
        const char* key;  // the stock that grows by one (coins: 20)
        int iconScale10;  // the reward icon's last scale x 10
    };
    const std::array<Day, 8> days{{{"goldCount", 16},
                                   {"superSwapCount", 8},
                                   {"playAddBubbleCount", 16},
                                   {"lightningCount", 16},
                                   {"badBoonCount", 8},
                                   {"deathCount", 8},
                                   {"colorBubble", 8},
                                   {"goldCount", 16}}};
    for (int n = 0; n < 8; ++n) {
        const std::string day = "day " + std::to_string(n + 1);
        const Day& d = days[static_cast<std::size_t>(n)];
        std::array<int, kStocks.size()> stocks{};
        for (std::size_t i = 0; i < kStocks.size(); ++i) stocks[i] = get(kStocks[i]);
        const int before = get(d.key);
        TopicMapWaikikiLayer* home = launchOnDay(n + 1);
        ASSERT_NE(home->dailyDialog(), nullptr) << day;
        EXPECT_FALSE(shown(home->dailyDialog(), "stage_daily/btn_close")) << day;  // only the claim leaves it
        step(1.0);
        ASSERT_TRUE(tapNode(claim(home))) << day;
        EXPECT_EQ(get(d.key), before + (d.key == std::string("goldCount") ? 20 : 1)) << day;
        for (std::size_t i = 0; i < kStocks.size(); ++i)
            if (kStocks[i] != std::string(d.key)) {
                EXPECT_EQ(get(kStocks[i]), stocks[i]) << day << " " << kStocks[i];
            }
        EXPECT_EQ(get("daily_count"), n == 7 ? 0 : n + 1) << day;
        EXPECT_EQ(get("daily_time"), FlowerTimeData::getNetTimeAllSecs()) << day;
        EXPECT_EQ(get("daily_wait_time"), 86400) << day;
        step(1.3);
        const int icon = n == 7 ? 1 : n + 1;
        qe::Node* shownIcon = qe::findNode(home->dailyDialog(), ("img_tool_" + std::to_string(icon)).c_str());
        EXPECT_TRUE(shownIcon->isVisibleInTree()) << day;
        EXPECT_NEAR(shownIcon->scale(), d.iconScale10 / 10.f, 1e-4) << day;
        step(3.0);
        EXPECT_EQ(home->dailyDialog(), nullptr) << day;
        // Later the same day nothing is due.
        serverTicks(3600);
        EXPECT_EQ(UserData::getInstance()->getDailyAparecer(), -1) << day;
    }
}

// The next day is due 86400 server seconds after the claim, counted by the home's own ticks.
TEST_F(HomeDailyReward, TheNextDayIsDueADayAfterTheClaim) {
    TopicMapWaikikiLayer* home = launchOnDay(1);
    claimToday(home);
    EXPECT_TRUE(shown(home->rootNode(), "node_1/btn_daily"));
    serverTicks(get("daily_time") + 86400 - 4 - FlowerTimeData::getNetTimeAllSecs());
    step(1.0);
    EXPECT_EQ(text(home->rootNode(), "node_1/btn_daily/tx_time"), "00:00:04");

    ASSERT_TRUE(tapNode(qe::findNode(home->rootNode(), "node_1/btn_daily")));
    ASSERT_NE(home->dailyDialog(), nullptr);
    EXPECT_FALSE(claim(home)->isEnabled());  // still waiting: the close button leaves it
    EXPECT_TRUE(shown(home->dailyDialog(), "stage_daily/btn_close"));
    step(6.0);
    EXPECT_TRUE(claim(home)->isEnabled());
    EXPECT_FALSE(shown(home->rootNode(), "node_1/btn_daily"));
    EXPECT_EQ(text(home->dailyDialog(), "stage_daily/tx_time"), "00:00:00");
    // The dialog opened waiting; its claim collects the day now due, the second.
    ASSERT_TRUE(tapNode(claim(home)));
    EXPECT_EQ(get("superSwapCount"), 3 + 1);
    EXPECT_EQ(get("daily_count"), 2);
}

// A run that ends with the dialog open and unclaimed loses nothing: the same day is offered
// at the next launch.
TEST_F(HomeDailyReward, ARunEndingBeforeTheClaimKeepsTheDay) {
    claimToday(launchOnDay(1));
    TopicMapWaikikiLayer* home = launchOnDay(2);
    ASSERT_NE(home->dailyDialog(), nullptr);
    step(1.0);
    EXPECT_EQ(get("daily_count"), 1);

    home = launchOnDay(2);
    ASSERT_NE(home->dailyDialog(), nullptr);
    EXPECT_EQ(home->dailyDay(), 2);
    claimToday(home);
    EXPECT_EQ(get("superSwapCount"), 3 + 1);
    EXPECT_EQ(get("daily_count"), 2);
}

// The server counts seconds from the start of its year: the day after New Year's Eve is due
// all the same, and its claim button takes taps.
TEST_F(HomeDailyReward, TheDayAfterNewYearsEveIsDue) {
    serverAt("2024-12-31 10:00:00");
    claimToday(launch());
    serverAt("2025-01-01 10:05:00");
    TopicMapWaikikiLayer* home = launch();
    ASSERT_NE(home->dailyDialog(), nullptr);
    EXPECT_EQ(home->dailyDay(), 2);
    step(1.0);
    EXPECT_TRUE(claim(home)->isEnabled());
}

TEST_F(HomeDailyReward, NothingIsDueWithoutTheServerOrBelowTheSixthLevel) {
    TopicMapWaikikiLayer* home = launch();  // no server reply
    EXPECT_FALSE(home->dailyPending());
    EXPECT_EQ(home->dailyDialog(), nullptr);

    set("maxLevelId", 5);
    home = launchOnDay(1);
    EXPECT_EQ(home->dailyDialog(), nullptr);
    EXPECT_EQ(get("bShowDaily"), 0);
}

// After the first launch a due day greets arrivals as the scheduler picks it.
TEST_F(HomeDailyReward, ADueDayGreetsALaterArrival) {
    claimToday(launchOnDay(1));
    serverAt("2024-05-02 11:00:00");
    TopicMapWaikikiLayer* home = arrive(2, 6);  // closed after a loss, with lives
    EXPECT_EQ(home->dailyDialog(), nullptr);
    step(0.8);
    ASSERT_NE(home->dailyDialog(), nullptr);
    EXPECT_EQ(home->dailyDay(), 2);
}

}  // namespace
