#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "home/TreasureBoxTables.h"

namespace {

using namespace home_test;

class StarChest : public RewardsTest {
protected:
    // Back from a first win of `won`: its stars fly on arrival.
    TopicMapWaikikiLayer* backFromWin(int won, int stars, int backType = 1) {
        set("bFirstOpenLevelBox", 0);
        set("openBoxLevelIndex", levelBoxIndexFor(won + 1, 0));
        set(("level_" + std::to_string(won) + "_starCount_").c_str(), stars);
        set("createBoxStarLevel", won);
        set("bCreateBoxStar", 1);
        return arrive(backType, std::min(won + 1, 839));
    }
    qe::ui::Button* chest(TopicMapWaikikiLayer* home) {
        return qe::nodeAt<qe::ui::Button>(home->rootNode(), "node_1/level_top_ui_box");
    }
    std::string chestStars(TopicMapWaikikiLayer* home) { return text(chest(home), "star_num"); }
};

// The stars of the level just won are counted at once and fly into the chest; the screen is
// held until the last one lands, then the arrival pop-up follows.
TEST_F(StarChest, AWinsStarsFlyIntoTheChestBeforeTheArrivalPopUp) {
    set("box_star_num", 4);
    TopicMapWaikikiLayer* home = backFromWin(7, 3);
    EXPECT_EQ(get("bCreateBoxStar"), 0);
    EXPECT_EQ(get("box_star_num"), 7);
    EXPECT_TRUE(home->inputLocked());
    EXPECT_EQ(chestStars(home), "4/20");
    EXPECT_TRUE(home->playEnabled());  // no pre-level opening scheduled yet

    step(2.0);
    EXPECT_TRUE(home->inputLocked());
    step(1.5);
    EXPECT_FALSE(home->inputLocked());
    EXPECT_EQ(chestStars(home), "7/20");
    EXPECT_EQ(home->boxStarCount(), 7);
    const auto sounds = effects();
    for (const char* arrival : {"pc_por_generosidade.ogg", "pc_exa_exame.ogg", "pc_cie_cientista.ogg"})
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), arrival), 1) << arrival;
    step(0.1);
    ASSERT_NE(home->playLayer(), nullptr);  // Next after a win: the next level's dialog
    EXPECT_TRUE(home->playLayer()->isOpen());
}

// After a win at the last level the highest level stays 839: the stars are those of the
// level just won, not of the one below it.
TEST_F(StarChest, TheStarsAreThoseOfTheLevelJustWon) {
    set("maxLevelId", 839);
    set("level_838_starCount_", 3);
    backFromWin(839, 1, 7);
    EXPECT_EQ(get("box_star_num"), 1);
}

TEST_F(StarChest, AWinWithoutStarsHandsTheScreenBackAtOnce) {
    TopicMapWaikikiLayer* home = backFromWin(7, 0);
    EXPECT_FALSE(home->inputLocked());
    EXPECT_EQ(get("box_star_num"), 0);
    EXPECT_FALSE(home->playEnabled());  // the arrival scheduler ran: the dialog is on its way
}

// 19 stars and 3 more: the chest shows 20 of 20 and pulses; opening it pays row 0 at once and
// keeps the two stars over.
TEST_F(StarChest, TwentyStarsOpenTheChestAndLeaveTheRest) {
    set("box_star_num", 19);
    set("goldCount", 50);
    TopicMapWaikikiLayer* home = backFromWin(7, 3, 7);
    step(4.0);
    EXPECT_EQ(get("box_star_num"), 22);
    EXPECT_EQ(chestStars(home), "20/20");
    EXPECT_TRUE(shown(chest(home), "tip_arrow"));
    EXPECT_GT(chest(home)->runningActionCount(), 0u);

    ASSERT_TRUE(tapNode(chest(home)));
    EXPECT_EQ(get("box_star_num"), 2);
    EXPECT_EQ(get("box_open_times"), 1);
    EXPECT_EQ(get("colorBubble"), 1);     // row 0: 12 coins, a colour bubble, 11 coins
    EXPECT_EQ(coins(), 73);
    EXPECT_EQ(chestStars(home), "2/20");
    EXPECT_FALSE(shown(chest(home), "tip_arrow"));

    PassportTreasureBoxNurse* nurse = home->boxNurse();
    ASSERT_NE(nurse, nullptr);
    EXPECT_EQ(nurse->showType(), TREASURE_BOX_CHEST_OPEN);
    step(2.0);
    ASSERT_TRUE(tapNode(nurse->claimButton()));  // "Open": the box bursts
    EXPECT_TRUE(nurse->rewardsShown());
    EXPECT_TRUE(nurse->slotIconShown(2, BOX_REWARD_COLOR_BUBBLE));
    EXPECT_EQ(nurse->slotText(1)->text(), "+12");
    EXPECT_EQ(nurse->slotText(3)->text(), "+11");
    step(3.5);
    ASSERT_TRUE(tapNode(nurse->claimButton()));  // "Claim": the coins fly in
    step(1.5);
    EXPECT_EQ(home->boxNurse(), nullptr);
    EXPECT_EQ(home->shownGold(), 73);
    EXPECT_EQ(coins(), 73);
    EXPECT_EQ(get("colorBubble"), 1);
}

// The rows run out at 149: that row is shown and paid again and again.
TEST_F(StarChest, AfterTheLastRowTheChestKeepsPayingIt) {
    set("box_open_times", 149);
    set("box_star_num", 20);
    set("goldCount", 0);
    TopicMapWaikikiLayer* home = buildHome();
    ASSERT_TRUE(tapNode(chest(home)));
    EXPECT_EQ(home->boxNurse()->rewardRow(), 149);
    EXPECT_EQ(get("box_open_times"), 149);
    EXPECT_EQ(get("superSwapCount"), 1);  // row 149: 16 coins, a super swap, 18 coins
    EXPECT_EQ(coins(), 34);
}

TEST_F(StarChest, ARowWithAFreeCoinDropShowsAndGrantsIt) {
    serverAt("2024-05-01 08:30:00");
    set("box_open_times", 8);
    set("box_star_num", 20);
    TopicMapWaikikiLayer* home = buildHome();
    ASSERT_TRUE(tapNode(chest(home)));
    EXPECT_EQ(get("dropFreeCount", -1), 3);  // a new profile's two, and one more
    EXPECT_EQ(get("giveDropFreeCountOldTime"), FlowerTimeData::getNetTimeAllSecs());
    PassportTreasureBoxNurse* nurse = home->boxNurse();
    step(2.0);
    ASSERT_TRUE(tapNode(nurse->boxButton()));  // the box itself opens it too
    EXPECT_EQ(nurse->slotText(1)->text(), "+28");
    EXPECT_TRUE(nurse->slotIconShown(2, BOX_REWARD_FREE_DROP));
    EXPECT_EQ(nurse->slotText(2)->text(), "+1");
    EXPECT_EQ(nurse->slotText(3)->text(), "+31");
}

// A chest short of 20 shows its progress; "continue" goes on to the next level's dialog.
TEST_F(StarChest, AChestShortOfTwentyShowsItsProgress) {
    set("box_star_num", 12);
    set("levelId", 8);
    set("maxLevelId", 9);
    TopicMapWaikikiLayer* home = buildHome();
    ASSERT_TRUE(tapNode(chest(home)));
    PassportTreasureBoxNurse* nurse = home->boxNurse();
    ASSERT_NE(nurse, nullptr);
    EXPECT_EQ(nurse->showType(), TREASURE_BOX_CHEST_PROGRESS);
    EXPECT_EQ(text(nurse, "tx_star_num"), "12/20");
    EXPECT_EQ(get("box_star_num"), 12);
    back();  // the pop-up holds the Back key
    EXPECT_FALSE(home->settingsOpen());

    step(1.0);
    ASSERT_TRUE(tapNode(qe::findNode(nurse, "game_node/btn_collect")));
    step(0.5);
    EXPECT_EQ(home->boxNurse(), nullptr);
    EXPECT_EQ(get("levelId"), 9);
    ASSERT_NE(home->playLayer(), nullptr);
    EXPECT_TRUE(home->playLayer()->isOpen());
}

// In the level box's view the box itself opens nothing: it has no chest rewards to give.
TEST_F(StarChest, TheLevelBoxViewGivesNoChestRewards) {
    set("bFirstOpenLevelBox", 0);
    set("maxLevelId", 9);
    set("box_open_times", 3);
    TopicMapWaikikiLayer* home = arrive(1, 10);
    step(1.0);
    PassportTreasureBoxNurse* nurse = home->boxNurse();
    ASSERT_TRUE(tapNode(nurse->boxButton()));
    step(4.0);
    EXPECT_FALSE(nurse->rewardsShown());
    EXPECT_FALSE(nurse->claimButton()->isVisible());
    EXPECT_EQ(get("box_open_times"), 3);
}

}  // namespace
