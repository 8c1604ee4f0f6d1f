/*
 * Tests the treasure boxes tied to levels, first the tables of box levels and rewards, then a
 * box's life on the home screen. Reaching a box level stores a running flag and a start time and
 * brings up a pop-up. From there a tap, free or paid, or enough watched videos open the box, while
 * an hour that ends with the pop-up closed lets it lapse. The state is kept in stored values, so
 * tests write those before they arrive at the home, and they step time before tapping so that the
 * pop-up has opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "RewardsFixture.h"
#include "core/HostNatives.h"
#include "engine/ui/LoadingBar.h"
#include "home/TreasureBoxTables.h"
#include "level/LakePlayLayer.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/StoreCoinsLayer.h"

namespace {

using namespace home_test;

TEST(LevelBoxTables, TheNextBoxLevelFollowsTheHighestLevel) {
    struct Case {
        int maxLevel, stored, index;
    };
    // The index points at the next box: 35 has passed 10, 20 and 30, which gives 3, the entry for
    // 40. A higher stored index is kept, as 5 is at level 9. Level 10 already moves on to 1, but
    // 840 still gives 83 and 841 is the first to give 84.
    for (const Case c : {Case{0, 0, 0}, Case{9, 0, 0}, Case{9, 5, 5}, Case{10, 0, 1}, Case{35, 0, 3},
                         Case{839, 0, 83}, Case{840, 0, 83}, Case{841, 0, 84}, Case{900, 0, 84}}) {
        EXPECT_EQ(levelBoxIndexFor(c.maxLevel, c.stored), c.index) << c.maxLevel << " from " << c.stored;
    }
    EXPECT_EQ(levelBoxLevels[0], 10);
    EXPECT_EQ(levelBoxLevels[83], 840);
    // Entries 0 and 83 fit ten levels per box, but entry 99 is 1100 and not 1000, so a box level
    // has to be read from the table, not computed from its index.
    EXPECT_EQ(levelBoxLevels[99], 1100);
}

// The reward rows pinned by their edges, column sums, sums weighted by row and the count of
// each kind, so one changed or moved cell anywhere shows.
TEST(LevelBoxTables, TheRewardRows) {
    struct Row {
        int row, coinsBefore, item, coinsAfter;
    };
    for (const Row r : {Row{0, 12, BOX_REWARD_COLOR_BUBBLE, 11}, Row{99, 16, BOX_REWARD_DEATH, 18},
                        Row{100, 7, BOX_REWARD_LIFE, 9}, Row{149, 16, BOX_REWARD_SUPER_SWAP, 18}}) {
        const auto rewards = boxRewardRow(r.row);
        EXPECT_EQ(rewards[0].kind, BOX_REWARD_COINS) << r.row;
        EXPECT_EQ(rewards[0].amount, r.coinsBefore) << r.row;
        EXPECT_EQ(rewards[1].kind, r.item) << r.row;
        EXPECT_EQ(rewards[1].amount, 1) << r.row;
        EXPECT_EQ(rewards[2].kind, BOX_REWARD_COINS) << r.row;
        EXPECT_EQ(rewards[2].amount, r.coinsAfter) << r.row;
    }
    // A row just outside either end gives zero amounts instead of reading past the table.
    for (int row : {-1, kBoxRewardRows}) EXPECT_EQ(boxRewardRow(row)[0].amount, 0) << row;

    long long before = 0, after = 0, weightedBefore = 0, weightedItem = 0, weightedAfter = 0;
    std::array<int, BOX_REWARD_FREE_DROP + 1> kinds{};
    for (int row = 0; row < kBoxRewardRows; ++row) {
        const auto rewards = boxRewardRow(row);
        before += rewards[0].amount;
        after += rewards[2].amount;
        // The row number as weight makes a swap visible: two rows exchanged leave the plain sum as
        // it is but change this one. Row 0 weighs nothing here, so its values rest on the edge
        // check and the plain sums.
        weightedBefore += static_cast<long long>(row) * rewards[0].amount;
        weightedItem += static_cast<long long>(row) * rewards[1].kind;
        weightedAfter += static_cast<long long>(row) * rewards[2].amount;
        // These bounds must stop the test before the kind is used as an array index below.
        ASSERT_GE(rewards[1].kind, BOX_REWARD_SUPER_SIGHT) << row;
        ASSERT_LE(rewards[1].kind, BOX_REWARD_FREE_DROP) << row;
        ++kinds[static_cast<std::size_t>(rewards[1].kind)];
    }
    EXPECT_EQ(before, 2014);
    EXPECT_EQ(after, 2179);
    EXPECT_EQ(weightedBefore, 150143);
    EXPECT_EQ(weightedItem, 77231);
    EXPECT_EQ(weightedAfter, 164599);
    // The counts add up to 150, one item for each row.
    EXPECT_EQ(kinds, (std::array<int, BOX_REWARD_FREE_DROP + 1>{0, 0, 1, 25, 14, 17, 12, 14, 11, 7, 49}));
}

class LevelBox : public RewardsTest {
protected:
    // A profile that has been home before, at "maxLevelId" 9, comes back having reached 10.
    TopicMapWaikikiLayer* reachFirstBox() {
        set("bFirstOpenLevelBox", 0);
        set("goldCount", 100);
        set("maxLevelId", 9);
        // With bFirstOpenLevelBox at 0 the one-time set-up is skipped, so the box of level 10 is
        // still to be won. The 100 coins are the base of later sums, such as 160 after a free
        // opening.
        return arrive(1, 10);
    }
    // The pop-up, once its opening frames are over.
    PassportTreasureBoxNurse* openedNurse(TopicMapWaikikiLayer* home) {
        step(1.0);
        return home->boxNurse();
    }
};

TEST_F(LevelBox, TheOneTimeSetUpCountsTheBoxesAlreadyPassedAsOpened) {
    set("maxLevelId", 35);
    set("levelId", 35);
    buildHome();
    for (int level : {10, 20, 30})
        EXPECT_EQ(get(("openBoxLevel_" + std::to_string(level)).c_str()), 1) << level;
    EXPECT_EQ(get("openBoxLevel_40"), 0);
    // Three boxes count as passed, so the index names the fourth entry, level 40, which the level
    // box then shows.
    EXPECT_EQ(get("openBoxLevelIndex"), 3);
    EXPECT_EQ(get("openBoxLevelStartIndex"), 3);
    EXPECT_EQ(get("bFirstOpenLevelBox", 1), 0);
    EXPECT_EQ(text(buildHome()->rootNode(), "node_1/level_top_ui_box_l/tx_level"), "Level  40");
}

// Reaching level 10 starts the hour of its box; the first box ever opens for free, and its
// 60 coins are the player's as soon as it opens.
TEST_F(LevelBox, TheFirstBoxOpensFreeAndPaysItsCoinsWithTheOpening) {
    TopicMapWaikikiLayer* home = reachFirstBox();
    EXPECT_EQ(get("bOpenBox"), 1);
    EXPECT_EQ(get("openBoxTime"), now());
    // The box greeting comes first, so the home puts off its pre-level dialog instead of opening
    // both.
    EXPECT_TRUE(home->preLevelDeferred());
    PassportTreasureBoxNurse* nurse = openedNurse(home);
    ASSERT_NE(nurse, nullptr);
    EXPECT_EQ(nurse->parent(), home);
    EXPECT_EQ(nurse->localZ(), 9);
    EXPECT_EQ(nurse->showType(), TREASURE_BOX_LEVEL);
    EXPECT_TRUE(nurse->freeText()->isVisibleInTree());

    ASSERT_TRUE(tapNode(nurse->buyButton()));
    // The coins, the opened mark and the next index are stored by the tap itself; the frames
    // stepped afterwards only show the reward.
    EXPECT_EQ(coins(), 160);  // nothing paid, granted at once
    EXPECT_EQ(get("openBoxLevel_10"), 1);
    EXPECT_EQ(get("bFirstLevelOpen"), 1);
    EXPECT_EQ(get("bOpenBox"), 0);
    EXPECT_EQ(get("openBoxLevelIndex"), 1);
    EXPECT_EQ(home->shownGold(), 100);  // the counter waits for the coins to arrive

    step(1.5);
    EXPECT_EQ(nurse->slotText(0)->text(), "+60");
    ASSERT_TRUE(tapNode(nurse->claimButton()));
    step(1.0);
    EXPECT_EQ(home->boxNurse(), nullptr);
    EXPECT_EQ(nurse->parent(), nullptr);
    EXPECT_EQ(home->shownGold(), 160);
    // Claiming lets the shown counter catch up and must not grant the 60 a second time.
    EXPECT_EQ(coins(), 160);

    // The box of level 10 does not come again.
    arrive(1, 11);
    EXPECT_EQ(get("bOpenBox"), 0);
}

TEST_F(LevelBox, LaterBoxesCostThirtyCoinsAndAShortPurseOpensTheShop) {
    set("bFirstLevelOpen", 1);
    TopicMapWaikikiLayer* home = reachFirstBox();
    set("goldCount", 29);
    // reachFirstBox stores 100 coins, so the short purse of 29 can only be written after it.
    PassportTreasureBoxNurse* nurse = openedNurse(home);
    EXPECT_FALSE(nurse->freeText()->isVisibleInTree());
    ASSERT_TRUE(tapNode(nurse->buyButton()));
    // One coin short of the price, the tap takes nothing and leaves the box running; its one
    // effect is to open the shop.
    EXPECT_EQ(coins(), 29);
    EXPECT_EQ(get("bOpenBox"), 1);
    EXPECT_EQ(get("openBoxLevel_10"), 0);
    ASSERT_NE(home->storeCoinsLayer(), nullptr);
    EXPECT_TRUE(home->storeCoinsLayer()->isVisible());

    home->storeCoinsLayer()->setVisible(false);
    set("goldCount", 30);
    ASSERT_TRUE(tapNode(nurse->buyButton()));
    EXPECT_EQ(coins(), 60);  // 30 paid, 60 granted
    EXPECT_EQ(get("openBoxLevel_10"), 1);
}

// Each watched video takes half an hour off the box's hour; the one that ends it opens the
// box, and later videos open nothing more.
TEST_F(LevelBox, VideosShortenTheWaitAndTheLastOneOpensTheBox) {
    set("bFirstLevelOpen", 1);
    TopicMapWaikikiLayer* home = reachFirstBox();
    PassportTreasureBoxNurse* nurse = openedNurse(home);
    clock->advanceSeconds(20 * 60);
    step(1.0);
    // 20 of the 60 minutes have passed, and the step lets a tick refresh the text.
    EXPECT_EQ(nurse->clockText()->text(), "00:40:00");

    sendVideoWatched();
    frames(1);
    EXPECT_EQ(nurse->clockText()->text(), "00:10:00");
    EXPECT_EQ(get("bOpenBox"), 1);
    EXPECT_EQ(coins(), 100);

    // Ten minutes are left and a video takes off thirty, so this one ends the wait and grants the
    // 60 coins.
    sendVideoWatched();
    frames(1);
    EXPECT_EQ(get("openBoxLevel_10"), 1);
    EXPECT_EQ(coins(), 160);
    sendVideoWatched();
    frames(1);
    EXPECT_EQ(coins(), 160);
    const auto stats = statistics();
    // The third video is still counted in the statistics, though it no longer pays anything.
    EXPECT_EQ(std::count(stats.begin(), stats.end(), "video_watched_treasure_box"), 3);
}

// The hour ending while the pop-up is open makes "open now" free; ending while it is closed,
// the box lapses and the level box stands for the next box level.
TEST_F(LevelBox, TheEndOfTheHourFreesTheOpenBoxOrLetsAClosedOneLapse) {
    set("bFirstLevelOpen", 1);
    TopicMapWaikikiLayer* home = reachFirstBox();
    PassportTreasureBoxNurse* nurse = openedNurse(home);
    clock->advanceSeconds(3600);
    step(1.0);
    EXPECT_TRUE(nurse->openReady());
    EXPECT_TRUE(nurse->freeText()->isVisibleInTree());
    EXPECT_EQ(nurse->clockText()->text(), "00:00:00");
    // The end of the hour only removes the price; the box stays unopened until the player taps.
    EXPECT_EQ(get("openBoxLevel_10"), 0);
    ASSERT_TRUE(tapNode(nurse->buyButton()));
    EXPECT_EQ(coins(), 160);

    set("goldCount", 100);
    set("openBoxLevel_10", 0);
    set("openBoxLevelIndex", 0);
    // The opened mark and the index were set back above, so the same profile can win the level 10
    // box once more.
    home = reachFirstBox();
    nurse = openedNurse(home);
    ASSERT_TRUE(tapNode(nurse->openCloseButton()));
    step(0.5);
    EXPECT_EQ(home->boxNurse(), nullptr);
    step(1.0);
    // Closing the pop-up does not give up the box: its button appears on the home while the hour
    // runs on.
    EXPECT_TRUE(shown(home->rootNode(), "node_1/btn_open_box/btn_open_box"));
    clock->advanceSeconds(3600);
    step(1.0);
    EXPECT_EQ(get("bOpenBox"), 0);
    // A lapsed box is neither marked as opened nor paid out, yet the index has moved on, so
    // arriving at level 11 does not start it again.
    EXPECT_EQ(get("openBoxLevel_10"), 0);
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(shown(home->rootNode(), "node_1/btn_open_box/btn_open_box"));
    EXPECT_EQ(text(home->rootNode(), "node_1/level_top_ui_box_l/tx_level"), "Level  20");
    arrive(1, 11);
    EXPECT_EQ(get("bOpenBox"), 0);
}

TEST_F(LevelBox, TheProgressDialogTellsHowFarTheNextBoxLevelIs) {
    set("bFirstOpenLevelBox", 0);
    set("openBoxLevelIndex", 2);
    set("maxLevelId", 25);
    set("levelId", 25);
    TopicMapWaikikiLayer* home = buildHome();
    ASSERT_TRUE(tapNode(qe::findNode(home->rootNode(), "node_1/level_top_ui_box_l")));
    qe::Node* dialog = home->boxProgressDialog();
    ASSERT_NE(dialog, nullptr);
    // Index 2 is the box of level 30, and 25 of 30 fills the bar to 83.33 percent.
    EXPECT_EQ(text(dialog, "tx_des_2"), "Reach the level  30\nto open Box!");
    EXPECT_EQ(text(dialog, "tx_play_bar"), "25 / 30");
    EXPECT_NEAR(qe::nodeAt<qe::ui::LoadingBar>(dialog, "loading_bar")->percent(), 83.33f, 0.01f);

    step(1.0);
    ASSERT_TRUE(tapNode(qe::findNode(dialog, "btn_close")));
    step(0.4);
    EXPECT_EQ(home->boxProgressDialog(), nullptr);
}

// The exit panel closed over the box greeting lets the pre-level dialog it put off open once
// its closing frames are over.
TEST_F(LevelBox, ClosingTheExitPanelOpensTheDeferredPreLevelDialog) {
    TopicMapWaikikiLayer* home = reachFirstBox();
    ASSERT_TRUE(home->preLevelDeferred());
    NodeBigWashingtonSkate* panel = NodeBigWashingtonSkate::getInstance();
    // Calls the panel's close handler directly with its cancel button, as a finished touch would.
    panel->onBtnCloseWashington(qe::findNode(panel->root(), "game_download/btn_exit_cancel"),
                                qe::ui::TouchEventType::Ended);
    // The panel's closing frames end between 0.3 and 0.4 seconds; before that the dialog must stay
    // put off, and the play layer may not exist yet.
    step(0.3);
    EXPECT_TRUE(home->preLevelDeferred());
    EXPECT_FALSE(home->playLayer() && home->playLayer()->isOpen());
    step(0.1);
    EXPECT_FALSE(home->preLevelDeferred());
    ASSERT_NE(home->playLayer(), nullptr);
    EXPECT_TRUE(home->playLayer()->isOpen());
}

}  // namespace
