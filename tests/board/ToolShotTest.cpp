/*
 * Drives the board's tools (delete five, sparkling blast, fireball) and compares the board before
 * and after. The first three tests call the tool's method directly and look at the cells, delays
 * and turn flags it leaves; the others go through touches and real time steps. A tool turn has two
 * ends: touches are enabled again first, and a later closing step resets the tool flags. The last
 * two tests act inside that gap, so they depend on stepping one frame at a time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/ShotReport.h"

namespace board_test {
namespace {

class ToolShots : public BoardTest {
protected:
    // Fills the rows up to last around the panda and starts a board, leaving its host in host_.
    // Cells a test needs are put down before this call, and tests that loop call freshRecord first
    // so each case builds its own level.
    BankLayerWalnut* ready(int last = 5) {
        fillAroundPanda(last);
        return startBoard(&host_);
    }
    // Only cells listed in before can count as gone, so a column that was empty from the start is
    // not reported. The snapshot therefore has to be taken before the tool is used.
    static std::set<int> goneColumns(BankLayerWalnut* board, int row, const std::set<std::pair<int, int>>& before) {
        std::set<int> cols;
        for (const auto& [r, c] : before)
            if (r == row && board->bubbleAt(r, c) == nullptr) cols.insert(c);
        return cols;
    }
    static std::set<std::pair<int, int>> occupied(const BankLayerWalnut* board) { return occupiedCells(board, 30); }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(ToolShots, DeleteFiveClearsThreeColumnsEachSideWithinTheRow) {
    struct Case {
        int col;
        int first, last;
    };
    // Three columns each side of the target, cut at the row's ends: column 1 reaches 0 to 4,
    // column 10 reaches 7 to 11, and column 5 has room for the full 2 to 8.
    for (const Case k : {Case{1, 0, 4}, Case{10, 7, 11}, Case{5, 2, 8}}) {
        SCOPED_TRACE(k.col);
        freshRecord();
        BankLayerWalnut* board = ready();
        const auto before = occupied(board);
        board->ContratoFiveBubble(2, k.col, false);
        // Cells that held nothing are left out, since goneColumns cannot report them either.
        std::set<int> expected;
        for (int c = k.first; c <= k.last; ++c)
            if (before.count({2, c})) expected.insert(c);
        EXPECT_EQ(goneColumns(board, 2, before), expected);
        // The row check alone would miss losses elsewhere; the total dropping by exactly the
        // expected number shows that every other row kept its bubbles.
        EXPECT_EQ(occupied(board).size(), before.size() - expected.size()) << "one row only";
        EXPECT_TRUE(board->turn.chainStarted);
    }
}

TEST_F(ToolShots, DeleteFiveOverALanternLeavesTheEndToIt) {
    // Both specials are within reach of column 5, which clears 2 to 8. The lantern is counted as
    // fired and holds back the chain, so chainStarted stays false until its effect has run.
    put(2, 4, BUBBLE_WATER_LANTERN);
    put(2, 6, BUBBLE_GIFT_BAG_FIRST);
    BankLayerWalnut* board = ready();
    board->ContratoFiveBubble(2, 5, false);
    EXPECT_EQ(board->turn.lanternFiredCount, 1);
    EXPECT_FALSE(board->turn.chainStarted);
    EXPECT_TRUE(board->turn.giftBagInReach);
    EXPECT_NEAR(board->turn.specialsDelay, 0.1f + 2.5f, 1e-4) << "the bag one column off waits 2.5 s more";
    run(1.0);
    EXPECT_TRUE(board->turn.chainStarted) << "the water lantern ended the turn";
}

TEST_F(ToolShots, TheSparklingBlastTakesTheTargetAndTheNeighboursOfItsRow) {
    struct Case {
        int row, col;
    };
    // Row 0 has no row above it, so only five cells are expected there; rows 3 and 2 expect seven
    // each.
    for (const Case k : {Case{0, 4}, Case{3, 4}, Case{2, 4}}) {
        SCOPED_TRACE(k.row);
        freshRecord();
        BankLayerWalnut* board = ready();
        const auto before = occupied(board);
        const bool left = board->rowUnshifted(k.row);
        board->tools.sparklingArmed = true;
        board->sparklingQuandoBubble(k.row, k.col, left);
        std::set<std::pair<int, int>> expected{{k.row, k.col}, {k.row, k.col - 1}, {k.row, k.col + 1}};
        // The rows above and below touch the target at its own column and at one more, whose side
        // depends on the row's shift. For column 4 that is columns 3 and 4 in an unshifted row, 4
        // and 5 in a shifted one.
        const int side = left ? -1 : 1;
        for (int r : {k.row - 1, k.row + 1})
            if (r >= 0) {
                expected.insert({r, k.col});
                expected.insert({r, k.col + side});
            }
        std::set<std::pair<int, int>> gone;
        for (const auto& cell : before)
            if (!board->bubbleAt(cell.first, cell.second)) gone.insert(cell);
        EXPECT_EQ(gone, expected);
        EXPECT_NEAR(g_blastEndDelay, 1.34f, 1e-4);
    }
}

// The fireball takes every bubble along its path, stones too, and stops thirteen rows above
// the lowest; a fresh ready bubble of the saved kind comes back and no shot is spent.
TEST_F(ToolShots, TheFireballBurnsItsPathAndStopsThirteenRowsAboveTheBottom) {
    put(20, 5, BUBBLE_STONE);
    BankLayerWalnut* board = ready(20);
    // Kind and count are read before the fireball is armed, because the ready bubble at the end is
    // a new one and has to be compared with what was there before.
    const BubbleType colour = board->shot.readyBubble->getType();
    const int shots = board->getRemainingBubbleCount();
    board->onBtnFireballMais();
    fireAt({360, 1000});
    // A short run, so that the flight is seen while it is still going on; waitForTurn then carries
    // it to the end.
    run(0.05);
    EXPECT_TRUE(board->fireball.flying);
    ASSERT_TRUE(waitForTurn(host_));
    run(0.5);  // the chain's closing step
    EXPECT_TRUE(board->fireball.done);
    EXPECT_EQ(board->bubbleAt(20, 5), nullptr) << "the stone burnt";
    EXPECT_EQ(board->bubbleAt(12, 5), nullptr);
    // The lowest row is 20, so the pass ends near row 20 - 13 = 7: row 12 on the path is burnt,
    // row 3 is out of reach. Column 0 of row 20 stays because it is off the path.
    EXPECT_NE(board->bubbleAt(3, 5), nullptr) << "the pass stopped well below row 7";
    EXPECT_NE(board->bubbleAt(20, 0), nullptr);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots);
    EXPECT_EQ(board->shot.readyBubble->getType(), colour);
    EXPECT_FALSE(board->tools.fireballArmed);
    EXPECT_TRUE(board->shot.readyBubble->isVisible());
}

// Touches come back when a tool's turn is decided, a step before the closing step clears the
// tool flags: a release in between takes no shot, for each of the tools that leave the ready
// bubble at the launcher.
TEST_F(ToolShots, NoShotIsTakenBeforeAToolTurnCloses) {
    for (const bool five : {true, false}) {
        SCOPED_TRACE(five ? "delete five" : "sparkling");
        freshRecord();
        BankLayerWalnut* board = ready();
        std::vector<std::string> kinds;
        setShotObserver([&kinds](const ShotReport& r) { kinds.push_back(r.kind); });
        if (five) board->onMelhorDelectMaisBubble();
        else board->PiorMenosSparklingBlastBubble();
        input().touchBegan({360, 500});
        input().touchMoved({300, 1000});
        input().touchEnded({300, 1000});
        // Steps single frames, for at most ten seconds, and stops on the first frame with both a
        // report and touches enabled. A longer run could pass the closing step and miss the gap
        // under test.
        for (int i = 0; i < 60 * 10 && (kinds.empty() || !board->isTouchEnabled()); ++i) director().step(1.0 / 60.0);
        ASSERT_TRUE(board->isTouchEnabled());
        ASSERT_TRUE(board->shot.toolUsedThisShot) << "the closing step is still to come";
        const int shots = board->getRemainingBubbleCount();
        // This release falls between the decision and the closing step. It must be dropped, not
        // queued: the four seconds that follow would show a late shot as a second report or a
        // lower count.
        input().touchBegan({360, 500});
        input().touchMoved({420, 1000});
        input().touchEnded({420, 1000});
        run(4.0);
        // The observer refers to the local vector, so it must be taken off before that vector goes
        // out of scope.
        setShotObserver({});
        EXPECT_EQ(kinds.size(), 1u);
        EXPECT_EQ(board->getRemainingBubbleCount(), shots);
        EXPECT_FALSE(board->tools.deleteFiveArmed || board->tools.sparklingArmed);
        EXPECT_TRUE(board->shot.readyBubble->isVisible());
        EXPECT_EQ(board->shot.readyBubble->position(), board::kLauncher);
        // Once closed, the board takes the next shot.
        fireAt({420, 1000});
        run(4.0);
        EXPECT_EQ(board->getRemainingBubbleCount(), shots - 1);
    }
}

// A plain shot's turn has its closing step a moment after touches come back: a tool armed in
// that moment is still armed for the next shot, which is the tool's.
TEST_F(ToolShots, AToolArmedAsAPlainTurnClosesStaysArmed) {
    BankLayerWalnut* board = ready(3);  // the shot neither bursts nor scrolls: no wait
    std::vector<ShotReport> reports;
    setShotObserver([&reports](const ShotReport& r) { reports.push_back(r); });
    fireAt({360, 900});
    for (int i = 0; i < 60 * 10 && (reports.empty() || !board->isTouchEnabled()); ++i) director().step(1.0 / 60.0);
    ASSERT_EQ(reports.size(), 1u);
    // The closing step is an action waiting on turnHolder; if none were running, the tool would be
    // armed after the close and the test would prove nothing.
    ASSERT_GT(board->pools.turnHolder->runningActionCount(), 0) << "the closing step is still to come";
    const int shots = board->getRemainingBubbleCount();
    board->onMelhorDelectMaisBubble();
    // Long enough for the closing step to run with the tool already armed; its reset must not
    // touch a tool that belongs to the next shot.
    run(1.0);
    EXPECT_TRUE(board->tools.deleteFiveArmed);
    input().touchBegan({360, 500});
    input().touchMoved({300, 1000});
    input().touchEnded({300, 1000});
    run(4.0);
    setShotObserver({});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].kind, "delete-five");
    EXPECT_GT(reports[1].popped, 0);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots) << "a tool spends no shot";
    EXPECT_FALSE(board->tools.deleteFiveArmed);
    EXPECT_TRUE(board->shot.readyBubble->isVisible());
}

}  // namespace
}  // namespace board_test
