/*
 * Checks how a colour group is found and burst, and how the bubbles that nothing holds fall
 * afterwards. The tests write cells into the level's record, start a board from it and call the
 * board's match and drop methods directly, mostly without a shot. The fill marks and counts the
 * group, then the burst works on what the fill left, so the two run in that order. Results are
 * read from the cells, from board->turn, from the globals g_sameBubbleCount and g_blastEndDelay,
 * and from the events the host recorded.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BoardMoveScout.h"

namespace board_test {
namespace {

class MatchDrop : public BoardTest {
protected:
    // Tests that fill row 0 put the panda again after the fill, so it stands whatever the fill
    // wrote there.
    void SetUp() override {
        BoardTest::SetUp();
        put(0, 11, 4, 0, 52);  // the level's panda, far from the action
    }
    // Points host_ at the new board's host, so event counts read afterwards belong to the latest
    // board only.
    BankLayerWalnut* ready(int level = 3) {
        return startBoard(&host_, level);
    }
    // The fill and the burst from a cell, as a landing runs them.
    static void match(BankLayerWalnut* b, int row, int col) {
        // The count is a global that outlives the board, so it has to start from zero before each
        // fill.
        g_sameBubbleCount = 0;
        BlackboardBlack* bubble = b->bubbleAt(row, col);
        b->findTheSameColapso(row, col, bubble->getFlag(), bubble->getType());
        // A group too small to burst has its marks and the count cleared here, which lets the same
        // cells be matched again.
        b->deleteTheChegarBubble(row, col, bubble->getFlag());
    }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(MatchDrop, TwoOfAColourStayAndTheFirstLevelShowsItsGuideTwice) {
    fillRows(0, 0, 2);
    put(0, 11, 4, 0, 52);
    put(1, 4, 1);
    put(1, 5, 1);
    BankLayerWalnut* board = ready(0);
    // Three matches on the first level, though the guide may show only twice: the third proves the
    // limit.
    for (int i = 0; i < 3; ++i) {
        match(board, 1, 4);
        EXPECT_EQ(g_sameBubbleCount, 0);
        EXPECT_FALSE(board->bubbleAt(1, 4)->getIsSame());
        EXPECT_FALSE(board->bubbleAt(1, 5)->getIsSame());
    }
    EXPECT_EQ(host_->count("panel CodigoErrorGuidingLayer"), 2);
    EXPECT_FALSE(board->turn.burstThisTurn);

    // The same cells on level 3 get a new host with no events yet, and the guide stays away.
    BankLayerWalnut* later = ready(3);
    match(later, 1, 4);
    EXPECT_EQ(host_->count("panel CodigoErrorGuidingLayer"), 0);
}

// From column 3 the fill takes column 4 and then the chain link in column 5, which makes three. It
// does not go on from the link, so the blue bubble in column 6 stays unmarked although it touches
// the link.
TEST_F(MatchDrop, ChainedBubblesCountButDoNotCarryTheGroup) {
    fillRows(0, 0, 2);
    put(0, 11, 4, 0, 52);
    put(1, 3, 1);
    put(1, 4, 1);
    put(1, 5, 20, 1);  // a chain link over blue
    put(1, 6, 1);
    BankLayerWalnut* board = ready();
    // The fill runs without the burst here, because the marks must be read while the bubbles are
    // still in their cells.
    g_sameBubbleCount = 0;
    board->findTheSameColapso(1, 3, board->bubbleAt(1, 3)->getFlag(), 1);
    EXPECT_EQ(g_sameBubbleCount, 3);
    EXPECT_TRUE(board->bubbleAt(1, 5)->getIsSame());
    EXPECT_FALSE(board->bubbleAt(1, 6)->getIsSame());
    board->deleteTheChegarBubble(1, 3, board->bubbleAt(1, 3)->getFlag());
    for (int c : {3, 4, 5}) EXPECT_EQ(board->bubbleAt(1, c), nullptr) << c;
    EXPECT_NE(board->bubbleAt(1, 6), nullptr);
    EXPECT_TRUE(board->turn.burstThisTurn);
}

TEST_F(MatchDrop, BurstsPopByDistanceFreePandasAndScore) {
    fillRows(0, 0, 2);
    put(0, 11, 4, 0, 52);
    for (int c = 2; c <= 6; ++c) put(1, c, 1);
    // Replaces the plain bubble the loop put in column 6 with one that carries a panda, the
    // farthest from the start of the match.
    put(1, 6, 1, 0, 52);
    BankLayerWalnut* board = ready();
    const float far = board->getPointByResponderAndAcertar(1, 2).distance(board->getPointByResponderAndAcertar(1, 6));
    match(board, 1, 2);
    // A pop waits 0.0009 s for each pixel between its bubble and the matched cell, so the farthest
    // bubble sets the end of the blast.
    EXPECT_NEAR(g_blastEndDelay, 0.0009f * far, 1e-5f);
    EXPECT_EQ(board->getNormalBubbleSubPandaCount(), 1);
    EXPECT_EQ(board->turn.turnPandasFreed, 1);
    // Only the four plain bubbles add to the turn's pop score, at once; the panda's 510 is left
    // out of it.
    EXPECT_EQ(board->turn.turnPopScore, 4 * 20);
    // The labels hand in their points after their pop, rise and fade: 4 x 20 and a panda's 510.
    run(2.5);
    EXPECT_EQ(host_->score(), 80 + 510);
    // One report for each of the five bubbles, the panda's included.
    EXPECT_EQ(host_->count("slot 13"), 5);
}

TEST_F(MatchDrop, ABigMatchCelebratesOnceInFiveSeconds) {
    fillRows(0, 0, 2);
    put(0, 11, 4, 0, 52);
    fillRows(2, 3, 1);
    // A red row keeps the blue rows 2 and 3 apart from the top row.
    for (int c = 0; c < 11; ++c) put(1, c, 2);
    BankLayerWalnut* board = ready();
    match(board, 2, 0);
    EXPECT_GT(g_sameBubbleCount, 19);
    EXPECT_FALSE(board->attempt.bigMatchArmed);
    run(1.0);
    EXPECT_TRUE(board->pools.winLight->isVisible());
    EXPECT_EQ(board->pools.winLight->animationOn(0), "animation");
    // Six seconds after the match the five-second wait is over: the next big match may celebrate
    // again and the light is hidden.
    run(5.0);
    EXPECT_TRUE(board->attempt.bigMatchArmed);
    EXPECT_FALSE(board->pools.winLight->isVisible());
}

TEST_F(MatchDrop, EveryKindAnchorsAndCloudsHoldTheirGroups) {
    fillRows(0, 0, 2);
    put(0, 11, 4, 0, 52);
    put(0, 3, 11);     // a stone in the top row
    put(1, 3, 1);      // hangs from the stone
    put(4, 5, 64);     // a cloud ...
    put(5, 5, 3);      // ... holds this one
    put(7, 0, 1, 0, 134);
    put(7, 1, 2, 0, 134);  // a group of sky lanterns only
    put(7, 8, 1, 0, 134);
    put(7, 9, 3);          // a sky lantern with a bubble
    put(9, 9, 4);          // alone: falls
    BankLayerWalnut* board = ready();
    // A drop runs only while this is false, so each further drop in the same test has to clear it
    // first.
    board->turn.dropDoneThisTurn = false;
    board->OusarDownBubble();
    EXPECT_NE(board->bubbleAt(1, 3), nullptr);
    EXPECT_NE(board->bubbleAt(5, 5), nullptr);
    EXPECT_NE(board->bubbleAt(4, 5), nullptr);
    // Lanterns cannot hold each other up: the pair in columns 0 and 1 falls, while the one in
    // column 8 stays because a plain bubble is joined to it.
    EXPECT_EQ(board->bubbleAt(7, 0), nullptr);
    EXPECT_EQ(board->bubbleAt(7, 1), nullptr);
    EXPECT_NE(board->bubbleAt(7, 8), nullptr);
    EXPECT_NE(board->bubbleAt(7, 9), nullptr);
    EXPECT_EQ(board->bubbleAt(9, 9), nullptr);
    EXPECT_EQ(board->turn.consecutiveDrops, 1);
    EXPECT_GT(g_blastEndDelay, 0.f);

    // Once per turn only.
    board->turn.dropRequested = true;
    // The request is used up, but dropDoneThisTurn is still set, so no second drop is counted.
    board->updateBagaDown(0.01f);
    EXPECT_FALSE(board->turn.dropRequested);
    EXPECT_EQ(board->turn.consecutiveDrops, 1);
    board->turn.dropDoneThisTurn = false;
    // Everything loose has already gone, so this drop finds nothing, ends the run of drops and
    // leaves no blast to wait for.
    board->OusarDownBubble();
    EXPECT_EQ(board->turn.consecutiveDrops, 0);
    EXPECT_EQ(g_blastEndDelay, 0.f);

    // After a win nothing is anchored.
    board->attempt.levelWon = true;
    board->turn.dropDoneThisTurn = false;
    board->OusarDownBubble();
    // No row holds a bubble any more: even the top row fell.
    EXPECT_EQ(board->getMaxRow(), -1);
}

TEST_F(MatchDrop, TheFeverShowsAtTheFifthAndTenthBurstingShot) {
    fillRows(0, 0, 2);
    put(0, 11, 4, 0, 52);
    BankLayerWalnut* board = ready();
    // Sets the combo by hand and reopens the turn's drop, since the fever is updated from within
    // the drop.
    auto dropWith = [&](int combo) {
        board->turn.feverCombo = combo;
        board->turn.dropDoneThisTurn = false;
        board->OusarDownBubble();
    };
    dropWith(5);
    EXPECT_EQ(host_->count("scene showFireEmvezdePronomeEffect 0"), 1);
    EXPECT_EQ(host_->count("panel updateFeverFaEstrondoState 2"), 1);
    dropWith(6);
    // The name without its number counts either effect, so a total of 1 shows that the sixth shot
    // added none.
    EXPECT_EQ(host_->count("scene showFireEmvezdePronomeEffect"), 1);
    dropWith(10);
    EXPECT_EQ(host_->count("scene showFireEmvezdePronomeEffect 1"), 1);
    EXPECT_EQ(host_->count("panel updateFeverFaEstrondoState 3"), 1);
    dropWith(0);
    EXPECT_EQ(host_->count("scene hideFireBubbleMaounicaTrazer"), 1);
    EXPECT_FALSE(board->getFeverAni()->isVisible());
}

// The burst boundary, for the board's match and for the look-ahead's: a group of two stays,
// three and more burst.
TEST_F(MatchDrop, AGroupBurstsFromThreeBubbles) {
    // A red top row and `blue` bubbles below it from column 3.
    auto build = [this](int blue) {
        // Each size builds two boards, and cells left from the build before would change the
        // group.
        freshRecord();
        fillRows(0, 0, BUBBLE_RED);
        put(0, 11, 4, 0, 52);
        for (int c = 3; c < 3 + blue; ++c) put(1, c, BUBBLE_BLUE);
        return ready();
    };
    for (const int size : {1, 2, 3, 4}) {
        SCOPED_TRACE(size);
        const bool bursts = size >= 3;
        {
            // The look-ahead's shot lands beside the others and makes the group.
            BoardMoveScout scout(build(size - 1));
            // For size 3 the board holds columns 3 and 4 and the shot lands in column 5; for size
            // 1 it lands with no blue neighbour.
            const ScoutOutcome o = scout.outcome({1, 3 + size - 1}, BUBBLE_BLUE);
            EXPECT_EQ(o.group, size);
            EXPECT_EQ(o.burst, bursts ? size : 0);
            // The look-ahead's result must equal the one worked out over the whole board.
            EXPECT_EQ(scout.wholeBoardOutcome({1, 3 + size - 1}, BUBBLE_BLUE), o);
        }
        // match() lands no shot, so this board starts with the whole group in place.
        BankLayerWalnut* board = build(size);
        match(board, 1, 3);
        EXPECT_EQ(g_sameBubbleCount, bursts ? size : 0);
        EXPECT_EQ(board->turn.burstThisTurn, bursts);
        for (int c = 3; c < 3 + size; ++c) EXPECT_EQ(board->bubbleAt(1, c) == nullptr, bursts) << c;
    }
}

}  // namespace
}  // namespace board_test
