/*
 * Checks which cells the lantern effects empty, which turn fields they set and when the blast is
 * due to end. A test places its special cells first, lets the fixture fill blue rows around them
 * and start the board, then calls an effect directly or fires a shot and reads the grid back.
 * Results come through board state and the global g_blastEndDelay, so a test that runs two effects
 * on one board clears the turn fields in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"

namespace board_test {
namespace {

class Lanterns : public BoardTest {
protected:
    // Rows 0..last of blue around the cells already put, with a panda far off in the top
    // corner, so no effect wins the level.
    BankLayerWalnut* ready(int last = 5) {
        fillAroundPanda(last);
        return startBoard(&host_);
    }
    // The effects take a row's shift flag beside its row and column, so it is read from the board
    // for that same row.
    static bool flag(BankLayerWalnut* b, int row) { return b->rowUnshifted(row); }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(Lanterns, TheVineColumnReachesSixRowsUpAndStopsAtTheTop) {
    struct Case {
        int row;
        int top;
    };
    // The column spans seven cells counting the lantern's own: from row 20 it ends at 20 - 6 = 14,
    // while from row 3 it would end at -3 and is cut off at row 0.
    for (const Case k : {Case{3, 0}, Case{20, 14}}) {
        SCOPED_TRACE(k.row);
        freshRecord();
        BankLayerWalnut* board = ready(21);
        board->FilmeGreenLantern(k.row, 5, flag(board, k.row));
        for (int r = k.top; r <= k.row; ++r) EXPECT_EQ(board->bubbleAt(r, 5), nullptr) << r;
        if (k.top > 0) {
            EXPECT_NE(board->bubbleAt(k.top - 1, 5), nullptr);
        }
        EXPECT_NE(board->bubbleAt(k.row + 1, 5), nullptr);
        EXPECT_NE(board->bubbleAt(k.row, 4), nullptr) << "one column only";
        EXPECT_TRUE(board->turn.chainStarted);
    }
}

TEST_F(Lanterns, TheWaterRowEndsPointEightAfterItsFarthestBubble) {
    BankLayerWalnut* board = ready(1);
    // Row 2 holds bubbles in columns 0..6 only.
    for (int c = 0; c <= 6; ++c) {
        BlackboardBlack* b = BlackboardBlack::initWithType(BUBBLE_RED);
        board->addChild(b, 1);
        b->setFlag(flag(board, 2));
        board->putInCell(2, c, b);
    }
    board->ColherBlueLantern(2, 0, flag(board, 2));
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(board->bubbleAt(2, c), nullptr) << c;
    EXPECT_NE(board->bubbleAt(1, 3), nullptr) << "one row only";
    // The 0.6 is 0.1 for each of the six columns between the start at 0 and the last bubble at 6;
    // the empty cells further right add nothing.
    EXPECT_FLOAT_EQ(g_blastEndDelay, 0.6f + 0.8f);
}

// What each line of the reach rule does to the kind of bubble in the cell.
TEST_F(Lanterns, TheReachRuleLeavesLocksShellsAndStonesAndSetsSpecialsOff) {
    // kUntouched means reachCell reports nothing touched, kStays that it reports a touch but the
    // cell stays filled, kGone that the cell is empty straight after the call.
    enum Expect { kUntouched, kStays, kGone };
    struct Case {
        const char* what;
        int l1, l2, l3;
        bool cloudIsSpecial;
        Expect expect;
    };
    const Case cases[] = {
        {"spike rock", BUBBLE_SPIKE_ROCK, 0, 0, false, kUntouched},
        {"chain end", 17, BUBBLE_BLUE, 0, false, kUntouched},
        {"closed mask", BUBBLE_BLUE, 0, BUBBLE_SUB_MASK, false, kUntouched},
        {"open shell", BUBBLE_BLUE, 0, BUBBLE_SUB_GHOST, false, kUntouched},
        {"stone", BUBBLE_STONE, 0, 0, false, kStays},
        {"cloud set off", BUBBLE_CLOUD, 0, 0, true, kStays},
        {"cloud popped", BUBBLE_CLOUD, 0, 0, false, kGone},
        {"rock", BUBBLE_BLUE, 0, BUBBLE_SUB_ROCK, false, kStays},
        {"plain", BUBBLE_RED, 0, 0, false, kGone},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        freshRecord();
        // Row 3 lies below the rows that ready(2) fills, and the cell must be put first because
        // ready starts the board.
        put(3, 4, k.l1, k.l2, k.l3);
        BankLayerWalnut* board = ready(2);
        board::ReachRule rule;
        rule.cloudIsSpecial = k.cloudIsSpecial;
        const board::ReachOutcome out = board->reachCell(3, 4, rule);
        EXPECT_EQ(out.touched, k.expect != kUntouched);
        EXPECT_EQ(board->bubbleAt(3, 4) == nullptr, k.expect == kGone);
        if (k.l3 == BUBBLE_SUB_ROCK) {
            EXPECT_EQ(board->bubbleAt(3, 4)->getSubType(), BUBBLE_NONE) << "the rock broke";
        }
    }
}

TEST_F(Lanterns, ABoardLanternReachedGoesOffAndEndsTheTurnItself) {
    put(2, 5, BUBBLE_VINE_LANTERN);
    BankLayerWalnut* board = ready(3);
    board->ColherBlueLantern(2, 0, flag(board, 2));
    // The count rises within the call, while chainStarted turns true only during the second that
    // run() steps through.
    EXPECT_EQ(board->turn.lanternFiredCount, 1);
    EXPECT_FALSE(board->turn.chainStarted) << "the lantern ends the turn, not the water row";
    run(1.0);
    EXPECT_EQ(board->bubbleAt(2, 5), nullptr) << "a set-off lantern leaves the board";
    EXPECT_TRUE(board->turn.chainStarted);
    EXPECT_EQ(board->bubbleAt(1, 5), nullptr) << "the vine column ran from the lantern";
}

TEST_F(Lanterns, AGiftBagInReachHoldsTheEndBackAfterTheLatestSpecial) {
    put(2, 3, BUBBLE_GIFT_BAG_FIRST);
    put(4, 5, BUBBLE_GIFT_BAG_FIRST);
    BankLayerWalnut* board = ready(5);
    board->ColherBlueLantern(2, 0, flag(board, 2));
    EXPECT_TRUE(board->turn.giftBagInReach);
    // The bag sits three columns from the start, so its delay is 0.3, and the end follows 2.5
    // later instead of the usual 0.8.
    EXPECT_NEAR(g_blastEndDelay, 0.3f + 2.5f, 1e-4);

    // The same board takes a second effect, so what the water row left in the turn is cleared by
    // hand first.
    board->turn.giftBagInReach = false;
    board->turn.specialsDelay = 0.f;
    board->turn.chainStarted = false;
    board->FilmeGreenLantern(5, 5, flag(board, 5));
    // The vine's delay grows with distance, 0.0034 per unit between the two cell positions, and
    // the bag one row up adds 2.3 rather than the water row's 2.5.
    const float t = 0.0034f * board->getPointByResponderAndAcertar(5, 5).distance(board->getPointByResponderAndAcertar(4, 5));
    EXPECT_NEAR(g_blastEndDelay, t + 2.3f, 1e-4);
}

TEST_F(Lanterns, AShotThatTookAShellCellGivesTheShellBack) {
    BankLayerWalnut* board = ready(3);
    // These fields stand for a landing at (3, 6) on a yellow shell; since the filling is blue,
    // yellow there afterwards shows that landedOnShellType was used.
    board->shot.landedOnShell = true;
    board->shot.landedOnShellType = BUBBLE_YELLOW;
    board->shot.lastLandingRow = 3;
    board->shot.lastLandingCol = 6;
    board->FilmeGreenLantern(3, 6, flag(board, 3));
    BlackboardBlack* shell = board->bubbleAt(3, 6);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->getSubType(), BUBBLE_SUB_GHOST);
    EXPECT_EQ(shell->getType(), BUBBLE_YELLOW);
    EXPECT_EQ(board->bubbleAt(2, 6), nullptr);
}

// The sun lantern on the board burns the ring around itself and leaves; the turn ends by its
// own end step.
TEST_F(Lanterns, ABoardSunLanternBurnsItsRingAndLeaves) {
    put(3, 5, BUBBLE_SUN_LANTERN);
    BankLayerWalnut* board = ready(5);
    board::Cell ring[6];
    BankLayerWalnut::neighbours(3, 5, flag(board, 3), ring);
    board->bubblePescariaAniType(3, 5);
    EXPECT_EQ(board->bubbleAt(3, 5), nullptr);
    for (const board::Cell& n : ring) EXPECT_EQ(board->bubbleAt(n.row, n.col), nullptr) << n.row << "," << n.col;
    EXPECT_NE(board->bubbleAt(3, 2), nullptr);
    EXPECT_NE(board->bubbleAt(5, 5), nullptr);
    EXPECT_TRUE(board->turn.chainStarted);
    EXPECT_NEAR(g_blastEndDelay, 0.55f + 0.64f, 1e-4);
}

// A yellow shot burns three rings, the side bubbles' too, and leaves no side bubble behind.
TEST_F(Lanterns, AYellowShotBurnsThreeRingsAndComesToTheDecision) {
    BankLayerWalnut* board = ready(5);
    int before = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 12; ++c) before += board->bubbleAt(r, c) != nullptr;
    board->OnibusYellowLantern();
    ASSERT_TRUE(board->shot.leftSideBubble && board->shot.rightSideBubble);
    // Read after loading and before firing, so the later check proves that three bubbles cost a
    // single shot.
    const int shots = board->getRemainingBubbleCount();
    fireAt({360, 1000});
    ASSERT_TRUE(waitForTurn(host_));
    int after = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 12; ++c) after += board->bubbleAt(r, c) != nullptr;
    // On a flat cluster each ring takes the two cells above its landing: three rings, six cells.
    EXPECT_GE(before - after, 6);
    EXPECT_FALSE(board->shot.leftSideBubble);
    EXPECT_FALSE(board->shot.rightSideBubble);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots - 1);
    EXPECT_EQ(board->tools.readyLanternCount, 0);
    EXPECT_TRUE(board->isTouchEnabled());
}

TEST_F(Lanterns, EveryBoardLanternLeavesTheBoardWhenSetOff) {
    for (int kind : {BUBBLE_FIRE_LANTERN, BUBBLE_WATER_LANTERN, BUBBLE_VINE_LANTERN, BUBBLE_SUN_LANTERN}) {
        SCOPED_TRACE(kind);
        freshRecord();
        put(3, 5, kind);
        BankLayerWalnut* board = ready(5);
        const size_t before = occupiedCells(board).size();
        board->bubblePescariaAniType(3, 5);
        EXPECT_EQ(board->bubbleAt(3, 5), nullptr);
        EXPECT_TRUE(board->turn.chainStarted);
        // The count has to fall by at least four: the lantern itself and three more bubbles.
        EXPECT_LT(occupiedCells(board).size() + 3, before) << "its effect took bubbles around it";
    }
}

}  // namespace
}  // namespace board_test
