/*
 * Starts levels with different records, property lists and stored values, and checks what the
 * board holds before a shot is fired: shot count, colour queue, cannons and the colours given to
 * placeholder cells. Inputs are set first, since makeHost builds the board from them. Starting a
 * level also writes to the store, so repeated starts in one test see what earlier ones left.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class LevelAttempt : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Colours 1, 2 and 3 are the only ones on this board, so a drawn colour has to fall in
        // that range.
        fillRows(0, 2, 1);
        put(3, 0, 2);
        put(3, 1, 3);
    }
};

TEST_F(LevelAttempt, HeaderAndPropertyListLoadIntoTheBoard) {
    record->rowParity = 0;
    record->readyColorIndex = 0;
    props.remainCount = 44;
    props.bombFill[0] = 0.25f;
    props.star[2] = 900;
    // A stored 7 is reset to 0 at the start, while the 4 further down is kept.
    store->setInt("ConsecutiveVictories", 7);
    BankLayerWalnut* board = makeHost(12)->board();
    EXPECT_EQ(board->getRemainingBubbleCount(), 44);
    EXPECT_FALSE(board->grid.rowParity);
    EXPECT_EQ(board->attempt.bombFill[0], 0.25f);
    EXPECT_EQ(board->attempt.starScores[2], 900);
    EXPECT_EQ(board->getLevel(), 12);
    EXPECT_EQ(board->getStartBoardTypeCount(), 3);
    EXPECT_EQ(store->getInt("ConsecutiveVictories", -1), 0);
    EXPECT_FALSE(store->getBool("bUseTool", true));
    EXPECT_EQ(profile().getScore(), 0);

    store->setInt("ConsecutiveVictories", 4);
    makeHost(12);
    EXPECT_EQ(store->getInt("ConsecutiveVictories", -1), 4);
}

TEST_F(LevelAttempt, ShotsAreCutFromLevelThirtyOn) {
    // Level 29 keeps its 40 shots; from level 30 on, 40 loses 3, 21 loses 2 and 50 loses 4, but 20
    // is left whole.
    const struct {
        int level, listed, shots;
    } cases[] = {{29, 40, 40}, {30, 40, 37}, {30, 20, 20}, {30, 21, 19}, {100, 50, 46}};
    for (const auto& c : cases) {
        props.remainCount = c.listed;
        EXPECT_EQ(makeHost(c.level)->board()->getRemainingBubbleCount(), c.shots) << c.level << " " << c.listed;
    }
}

TEST_F(LevelAttempt, AnAbsentListKeepsTheRecordsShotsAndDrawsTheColours) {
    record->remainCount = 40;
    props = LevelProperties::fromRecord(*record);
    BankLayerWalnut* board = makeHost(40)->board();
    EXPECT_EQ(board->getRemainingBubbleCount(), 40);
    const BubbleType ready = board->shot.readyBubble->getType();
    EXPECT_TRUE(ready >= 1 && ready <= 3) << ready;
    EXPECT_EQ(board->attempt.colourOrder[0][0], ready);
}

TEST_F(LevelAttempt, TheFirstAttemptPlaysTheListedColours) {
    props.bubbleOrder[0] = {2, 2, 3};
    BankLayerWalnut* board = makeHost(8)->board();
    EXPECT_EQ(board->shot.readyBubble->getType(), 2);
    EXPECT_EQ(board->shot.waitTypes[0], 2);
    EXPECT_EQ(board->shot.waitTypes[1], 3);
    EXPECT_EQ(board->attempt.colourOrderNext, 3);
    // Levels count from 0 but the store key from 1, so level 8 keeps its attempts under 9.
    EXPECT_EQ(store->getInt("play_level_times_9", 0), 1);
}

TEST_F(LevelAttempt, AListOfOneColourStillStartsWithDrawnColours) {
    record->readyColorIndex = 69;
    record->waitColorIndex = 4;
    props.bubbleOrder[0] = {3};
    BankLayerWalnut* board = makeHost(8)->board();
    // The single listed colour stays in column 0, but the queue starts from columns 2 and 3, which
    // are drawn; the header's 69 and 4 are not on the board and must not show up.
    const int* row = board->attempt.colourOrder[0];
    EXPECT_EQ(row[0], 3);
    EXPECT_TRUE(row[2] >= 1 && row[2] <= 3) << row[2];
    EXPECT_TRUE(row[3] >= 1 && row[3] <= 3) << row[3];
    EXPECT_EQ(board->shot.readyBubble->getType(), row[2]);
    EXPECT_EQ(board->shot.waitTypes[0], row[3]);
}

TEST_F(LevelAttempt, AttemptRowsBeyondTheListsAreDrawnAndStored) {
    for (auto& order : props.bubbleOrder) order = {4, 4, 4};
    // Five earlier attempts select row 5, past the listed orders, so its colours are drawn, and
    // the count then goes up to 6.
    store->setInt("play_level_times_9", 5);
    BankLayerWalnut* board = makeHost(8)->board();
    const int* row = board->attempt.colourOrder[5];
    EXPECT_NE(row[0], 0);
    EXPECT_NE(row[1], 0);
    EXPECT_EQ(board->shot.readyBubble->getType(), row[0]);
    EXPECT_EQ(board->shot.waitTypes[0], row[1]);
    EXPECT_EQ(store->getInt("play_level_times_9", 0), 6);
}

TEST_F(LevelAttempt, AttemptCountsOutsideTheTableFoldToRowOne) {
    props.bubbleOrder[1] = {3, 3, 3};
    // Counts too large or negative are read as 1, so the attempt plays row 1 and stores 1 + 1 = 2.
    for (int stored : {190, 1000, -3}) {
        store->setInt("play_level_times_9", stored);
        BankLayerWalnut* board = makeHost(8)->board();
        EXPECT_EQ(board->shot.readyBubble->getType(), 3) << stored;
        EXPECT_EQ(store->getInt("play_level_times_9", 0), 2) << stored;
    }
}

TEST_F(LevelAttempt, TheTestSetServesOnlyLevelOne) {
    store->setBool("bLevelTest", true);
    BankLayerWalnut* one = makeHost(1, true)->board();
    EXPECT_TRUE(one->settings.levelTestSet);
    EXPECT_EQ(one->attempt.targetPandaCount, 7);
    EXPECT_EQ(one->getRemainingBubbleCount(), 54);
    BankLayerWalnut* two = makeHost(0, true)->board();
    EXPECT_FALSE(two->settings.levelTestSet);
    EXPECT_EQ(two->attempt.targetPandaCount, 6);
    EXPECT_EQ(two->getRemainingBubbleCount(), 54);
}

TEST_F(LevelAttempt, CannonExceptionsSwitchCannonsOff) {
    const struct {
        int level;
        bool on[6];
    } cases[] = {{838, {false, false, false, false, false, false}},
                 {839, {true, true, true, true, true, true}},
                 {360, {true, false, true, true, false, false}},
                 {363, {false, true, false, true, true, true}}};
    for (const auto& c : cases) {
        BankLayerWalnut* board = makeHost(c.level)->board();
        // Entry i belongs to type 79 + i: for level 360 the types 79, 81 and 82 are on, 80, 83 and
        // 84 off.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(board->grid.cannonEnabled[i], c.on[i]) << c.level << " type " << 79 + i;
    }
}

TEST_F(LevelAttempt, FirstLevelsReportTheSkinOncePerInstallation) {
    store->setInt("versions", 12);
    makeHost(2);
    makeHost(2);
    makeHost(5);
    // Three starts leave one line: the second start at level 2 adds none, and neither does level
    // 5.
    EXPECT_EQ(host->linesFrom(0), (std::vector<std::string>{"statistics \"bubble_3\""}));
    store->setBool("bNewBubble", true);
    makeHost(2);
    EXPECT_EQ(host->linesFrom(1), (std::vector<std::string>{"statistics \"bubble_new3\""}));
}

// Built on BoardTest directly, so no cells from the class above add to the colours in play.
class ColourRules : public BoardTest {};

TEST_F(ColourRules, GroupPlaceholdersShareANeighboursColourUntilTheirSwitchLevel) {
    // The level plays cyan only; a group's first cell falls back to the list green, blue, red...
    put(0, 0, 71);
    for (int c = 1; c <= 4; ++c) put(0, c, 53);
    for (int c = 5; c <= 8; ++c) put(0, c, 54);
    const struct {
        int level;
        BubbleType group53, group54;
    } cases[] = {{99, 4, 4}, {100, 71, 4}, {199, 71, 4}, {200, 71, 71}};
    // The levels sit on either side of each switch: type 53 turns cyan from 100 on, type 54 only
    // from 200.
    for (const auto& c : cases) {
        BankLayerWalnut* board = makeHost(c.level)->board();
        for (int col = 1; col <= 4; ++col) EXPECT_EQ(board->bubbleAt(0, col)->getType(), c.group53) << c.level;
        for (int col = 5; col <= 8; ++col) EXPECT_EQ(board->bubbleAt(0, col)->getType(), c.group54) << c.level;
    }
}

TEST_F(ColourRules, CoversAndPlaceholdersTakeTheirColours) {
    put(0, 0, 3);
    put(0, 1, 70);
    put(0, 2, 23);           // a random colour of the list
    put(0, 3, 20, 4);        // a chain link over green
    put(0, 4, 36, 28);       // a chain end over a drawn colour
    put(0, 5, 11);           // a stone keeps its kind
    put(0, 6, 27);           // a question mark: second pass
    BankLayerWalnut* board = makeHost(150)->board();
    EXPECT_EQ(board->bubbleAt(0, 0)->getType(), 3);
    for (int col : {2, 4, 6}) {
        const BubbleType t = board->bubbleAt(0, col)->getType();
        EXPECT_TRUE(t == 3 || t == 70) << col << " " << t;
    }
    // The colour under a chain link comes from the cell's second layer and is not drawn.
    EXPECT_EQ(board->bubbleAt(0, 3)->getType(), 4);
    EXPECT_EQ(board->bubbleAt(0, 5)->getType(), 11);
    EXPECT_TRUE(board->bubbleAt(0, 6)->getQuestionMark());
}

}  // namespace
}  // namespace board_test
