/*
 * Tests the meals of the farm's animals: feeding, the countdown, the waiting product and its
 * collection. A slot number stands for row slot / 5 and column slot % 5, and the same pair forms
 * the store keys. A meal's start time and a waiting product are both stored, so they outlast a
 * restart. Frames and clock are moved apart: run plays animations, passClock moves the time, and
 * tick makes the page compare the two, so a clock change shows after a tick.
 */
#include "FarmFixture.h"
#include "core/LocalClock.h"
#include "engine/ui/LoadingBar.h"

namespace farm_test {
namespace {

constexpr int kHour = 3600;

class FarmFeeding : public FarmTest {
protected:
    // Feeds a slot with a tap; the timer starts when the feeding animation has played.
    void feed(int slot) {
        tap(page->feedButton(slot));
        // Just over the four seconds or so that the feeding animation takes; a shorter run would
        // find no timer yet.
        run(4.1);
    }
    void collect(int slot) { tap(page->collectButton(slot)); }
};

TEST_F(FarmFeeding, TheFirstFeedTakesTenSecondsAndTheNextOneThreeHours) {
    setStep(1);
    openBuildPageAndSettle();
    ASSERT_TRUE(shown(page->feedButton(0)));
    tap(page->feedButton(0));
    EXPECT_FALSE(shown(page->feedButton(0)));
    EXPECT_EQ(animation(0), "7_standup");
    run(4.1);
    EXPECT_TRUE(shown(page->slotTimer(0)));
    EXPECT_EQ(text(page->slotTimeLabel(0)), "00:00:10");

    // Nine of the ten seconds: the product must not show one second early.
    passClock(9);
    tick();
    EXPECT_FALSE(shown(page->collectButton(0)));
    passClock(1);
    tick();
    EXPECT_TRUE(shown(page->collectButton(0)));
    EXPECT_FALSE(shown(page->slotTimer(0)));
    EXPECT_EQ(animation(0), "5_sleep");
    EXPECT_FALSE(page->firstFeed());
    // The fallback of 1 makes sure that a 0 was really written, so that the short first meal is
    // not given again after a restart.
    EXPECT_EQ(storedInt("firstFeed", 1), 0);
    EXPECT_EQ(storedInt("bCollectProduct_0_0"), 1);

    collect(0);
    EXPECT_EQ(profile().getPrimaveraCount(), 1);
    EXPECT_EQ(storedInt("bCollectProduct_0_0"), 0);
    feed(0);
    EXPECT_EQ(text(page->slotTimeLabel(0)), "03:00:00");
    // One second short of the 10800 leaves 00:00:01 on the label.
    passClock(3 * kHour - 1);
    tick();
    EXPECT_EQ(text(page->slotTimeLabel(0)), "00:00:01");
    passClock(1);
    tick();
    EXPECT_TRUE(shown(page->collectButton(0)));
}

// One slot and the length of its meal, which is 3 * (slot % 5 + 1) hours: slot 12 is in column 2
// and takes 9, slot 9 is in column 4 and takes 15.
struct ColumnCase {
    const char* name;
    int slot;
    int hours;
};

class FarmFeedingColumns : public FarmFeeding, public ::testing::WithParamInterface<ColumnCase> {};

// Each column feeds three hours longer than the one before it, in every row; a timer runs on
// while the game is closed and ends at the first refresh after the restart.
TEST_P(FarmFeedingColumns, ATimerEndsAfterItsColumnsHoursAcrossARestart) {
    const ColumnCase c = GetParam();
    setStep(farm::kAllBuilt);
    // Without this the meal would be the ten-second first one, whatever the column.
    OutroDefaultBool("firstFeed", false);
    restart();
    openBuildPage();
    ASSERT_TRUE(page->feedButton(c.slot)->isVisible());
    // The handler is called directly because a slot on another floor may be scrolled out of view,
    // where a tap would miss it.
    page->onSozinhoFeedTouch(page->feedButton(c.slot), qe::ui::TouchEventType::Ended);
    run(4.1);
    // For slot 12 the key is loadingOldTime_2_2.
    const int started = storedInt(("loadingOldTime_" + std::to_string(c.slot / 5) + "_" + std::to_string(c.slot % 5)).c_str());
    EXPECT_EQ(started, getAllNao());

    restart();
    passClock(c.hours * kHour - 1);
    tick();
    EXPECT_FALSE(page->collectButton(c.slot)->isVisible());
    // The second restart falls one second before the end, so the meal can end on time only if the
    // stored start is unchanged.
    restart();
    passClock(1);
    tick();
    EXPECT_TRUE(page->collectButton(c.slot)->isVisible());
    EXPECT_TRUE(page->hasPendingWork());
}

INSTANTIATE_TEST_SUITE_P(Slots, FarmFeedingColumns,
                         ::testing::Values(ColumnCase{"CowColumn0", 0, 3}, ColumnCase{"CowColumn3", 3, 12},
                                           ColumnCase{"FlowerColumn4", 9, 15}, ColumnCase{"ChickenColumn2", 12, 9},
                                           ColumnCase{"SheepColumn1", 21, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmFeeding, AClockSetBackNeverLengthensAMealPastItsWholeTime) {
    setStep(2);
    OutroDefaultBool("firstFeed", false);
    restart();
    openBuildPageAndSettle();
    feed(1);
    passClock(2 * kHour);
    tick();
    EXPECT_EQ(text(page->slotTimeLabel(1)), "04:00:00");
    // Two hours on and five back puts the clock three hours before the meal's start. Plain
    // subtraction would show nine hours left; the label is held at the column's full six.
    passClock(-5 * kHour);  // set back before the meal began
    tick();
    EXPECT_EQ(text(page->slotTimeLabel(1)), "06:00:00");
    EXPECT_FLOAT_EQ(dynamic_cast<qe::ui::LoadingBar*>(find(page->slotTimer(1), "loadingbar"))->percent(), 100.f);
    // Six hours from here end the meal, though the clock is then only three hours past the first
    // start: the meal was begun anew when the clock went back.
    passClock(6 * kHour);
    tick();
    EXPECT_TRUE(shown(page->collectButton(1)));
}

TEST_F(FarmFeeding, TwoProductsRaiseTheCountAtOnceAndTheWarehouseTotalAsEachFlightLands) {
    setStep(farm::kAllBuilt);
    // These are slots 0, 1, 5 and 17: two cows and one flower from each of the two beds.
    for (const char* key : {"bCollectProduct_0_0", "bCollectProduct_0_1", "bCollectProduct_1_0", "bCollectProduct_3_2"})
        OutroDefaultBool(key, true);
    restart();
    openBuildPageAndSettle();
    qe::Node* total = find(page->farmNode(), "btn_warehouse/tx_num");
    EXPECT_EQ(text(total), "0");

    page->scrollView()->jumpToBottom();  // the cows' floor comes into view
    collect(0);
    collect(1);
    // The profile is credited at the tap, so a flight cut short loses nothing; the warehouse label
    // alone waits for the landing.
    EXPECT_EQ(profile().getPrimaveraCount(), 2);
    EXPECT_EQ(text(total), "0");
    // The flights start from the two product icons, the nearer one lands first.
    run(2.0);
    EXPECT_EQ(text(total), "2");

    // Both flower beds give flowers.
    page->onBtnComprarTouch(page->collectButton(5), qe::ui::TouchEventType::Ended);
    page->onBtnComprarTouch(page->collectButton(17), qe::ui::TouchEventType::Ended);
    EXPECT_EQ(profile().getSoprarCount(), 2);
    // A collect handler run again for the same meal gives nothing more.
    page->onBtnComprarTouch(page->collectButton(17), qe::ui::TouchEventType::Ended);
    EXPECT_EQ(profile().getSoprarCount(), 2);
    EXPECT_EQ(storedInt("bCollectProduct_3_2"), 0);
}

TEST_F(FarmFeeding, BeforeTheBuildPageOpensOnlyWaitingProductsCallForTheRedDot) {
    setStep(5);
    // The page is made anew but not opened, so the feed buttons stay hidden and hungry animals do
    // not count as work.
    restart();
    for (int slot = 0; slot < farm::kSlots; ++slot)
        if (farm::slotExists(slot)) {
            EXPECT_FALSE(page->feedButton(slot)->isVisible()) << slot;
        }
    EXPECT_FALSE(page->hasPendingWork());

    OutroDefaultBool("bCollectProduct_0_2", true);
    restart();
    tick();
    EXPECT_TRUE(page->collectButton(2)->isVisible());
    EXPECT_TRUE(page->hasPendingWork());
}

TEST_F(FarmFeeding, AChickenMealShowsTheNestStatesAndEggs) {
    setStep(farm::kAllBuilt);
    OutroDefaultBool("firstFeed", false);
    restart();
    openBuildPage();
    const int slot = 10;  // the first chicken
    qe::Node* attributes = find(page->farmNode(), "floor_3/attributes");
    // The nest shows status_1_1 before a meal and again once the egg is collected; status_1_3
    // stands for the egg that waits.
    EXPECT_TRUE(shown(find(attributes, "status_1_1")));
    page->onSozinhoFeedTouch(page->feedButton(slot), qe::ui::TouchEventType::Ended);
    EXPECT_FALSE(shown(find(attributes, "status_1_1")));
    run(4.1);
    passClock(3 * kHour);
    tick();
    EXPECT_TRUE(shown(find(attributes, "status_1_3")));
    page->onBtnComprarTouch(page->collectButton(slot), qe::ui::TouchEventType::Ended);
    EXPECT_EQ(profile().getFaxCount(), 1);
    EXPECT_TRUE(shown(find(attributes, "status_1_1")));
    EXPECT_FALSE(shown(find(attributes, "status_1_3")));
}

}  // namespace
}  // namespace farm_test
