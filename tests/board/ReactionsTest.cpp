/*
 * Checks how the special kinds react: death and dark bubbles, dice, jewels, chains, smoke, clouds
 * and rocks. Most reactions have two steps, one that marks bubbles and one that removes or changes
 * what is marked; some tests set the mark by hand to try the second step alone. The grid changes
 * at once in most of them, while the pictures follow over time, so the tests read the cells first
 * and then run the clock to see the animation end.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class Reactions : public BoardTest {
protected:
    // A red top row with a panda at its end is the common ground, so the tests place their own
    // bubbles from row 1 down.
    void SetUp() override {
        BoardTest::SetUp();
        fillRows(0, 0, 2);
        put(0, 11, 4, 0, 52);
    }
    BankLayerWalnut* ready() {
        return startBoard(&host_);
    }
    // Tells whether the bubble's row is unshifted; the searches take it along with the cell.
    static bool flag(BankLayerWalnut* b, int row, int col) { return b->bubbleAt(row, col)->getFlag(); }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(Reactions, ADeathGroupGoesByDistanceAndStopsAtOtherKinds) {
    for (int c = 2; c <= 6; ++c) put(2, c, 14);
    put(2, 7, 1);
    put(3, 2, 14);  // joined to the group from below
    put(1, 9, 14);  // apart from it
    BankLayerWalnut* board = ready();
    // This only marks the group; the cells stay filled until the removal below.
    board->findIsDeathInimigo(2, 2, flag(board, 2, 2));
    for (int c = 2; c <= 6; ++c) EXPECT_TRUE(board->bubbleAt(2, c)->getIsDeath()) << c;
    EXPECT_TRUE(board->bubbleAt(3, 2)->getIsDeath());
    EXPECT_FALSE(board->bubbleAt(1, 9)->getIsDeath());

    // Keeps the bubble alive after its cell is emptied, so that its picture can still be watched.
    qe::Ref<BlackboardBlack> farEnd = board->bubbleAt(2, 6);
    // Empties every marked cell at once, even though the far bubbles are still to be seen for a
    // while.
    board->FundoDeathBubble(2, 2, false);
    for (int c = 2; c <= 6; ++c) EXPECT_EQ(board->bubbleAt(2, c), nullptr) << c;
    EXPECT_NE(board->bubbleAt(2, 7), nullptr);
    EXPECT_NE(board->bubbleAt(1, 9), nullptr);
    run(0.25);  // the bubble four cells off goes 0.32 s after the first
    EXPECT_TRUE(farEnd->isVisible());
    run(0.6);
    // Either way of leaving passes: hidden, or taken off its parent.
    EXPECT_FALSE(farEnd->isVisible() && farEnd->parent() != nullptr);
}

TEST_F(Reactions, DarkBubblesGoAndTheLanternsDrainOncePerAttempt) {
    put(2, 3, 65);
    put(4, 6, 65);
    BankLayerWalnut* board = ready();
    // The mark is set by hand, as no search runs before the removal here.
    board->bubbleAt(2, 3)->setIsDarkPowers(true);
    board->deleteDarkTerraBubble(2, 3, false);
    board->bubbleAt(4, 6)->setIsDarkPowers(true);
    board->deleteDarkTerraBubble(4, 6, false);
    EXPECT_EQ(board->bubbleAt(2, 3), nullptr);
    EXPECT_EQ(board->bubbleAt(4, 6), nullptr);
    // Two dark bubbles have gone, but the lanterns' drain was asked for once.
    EXPECT_EQ(host_->count("panel runPrefiraPowers"), 1);
}

TEST_F(Reactions, NeighbourTestsFindDeathDarkAndSmoke) {
    put(3, 4, 14);
    put(5, 4, 65);
    put(7, 4, 77);
    BankLayerWalnut* board = ready();
    // The cells asked about are empty, so there is no bubble to take the flag from and the row
    // gives it.
    const auto f = [board](int r) { return board->rowUnshifted(r); };
    // Each kind's test is asked once beside its own kind and once beside another, or beside none.
    EXPECT_TRUE(board->PisoDeathBubbleType(3, 5, f(3)));
    EXPECT_FALSE(board->PisoDeathBubbleType(5, 5, f(5)));
    EXPECT_TRUE(board->checkMapaPowersGloboType(5, 3, f(5)));
    EXPECT_FALSE(board->checkMapaPowersGloboType(3, 3, f(3)));
    EXPECT_TRUE(board->checkCanoaBubbleType(6, 4, f(6)));
    // A corner cell, some of whose neighbours lie outside the grid.
    EXPECT_FALSE(board->checkCanoaBubbleType(0, 0, f(0)));
}

TEST_F(Reactions, DiceRollToTheShotColourOrAnotherBoardColourAndAreRecorded) {
    put(3, 2, 1, 0, 133);
    put(3, 4, 2, 0, 133);
    put(3, 6, 4, 0, 133);
    BankLayerWalnut* board = ready();
    board->turn.diceShotColour = BUBBLE_BLUE;
    // Clears the record of rolled dice, so that the entries checked below come from these three
    // calls.
    for (board::Cell& c : board->turn.diceCells) c = board::Cell{};

    board->updateBubbleCertamente(3, 2);  // already the shot's colour: no roll
    EXPECT_EQ(board->bubbleAt(3, 2)->getType(), BUBBLE_BLUE);
    // The coin picks the result: 1 gives the shot's colour, 0 another colour found on the board.
    board->turn.diceCoin = 1;
    board->updateBubbleCertamente(3, 4);
    EXPECT_EQ(board->bubbleAt(3, 4)->getType(), BUBBLE_BLUE);
    board->turn.diceCoin = 0;
    board->updateBubbleCertamente(3, 6);
    const BubbleType rolled = board->bubbleAt(3, 6)->getType();
    // The die was green and must change; blue and red are the other colours on this board.
    EXPECT_NE(rolled, BUBBLE_GREEN);
    EXPECT_TRUE(rolled == BUBBLE_BLUE || rolled == BUBBLE_RED) << rolled;

    EXPECT_TRUE(board->turn.diceRolledThisTurn);
    // Dice are recorded in the order of the calls, and the first is listed although its colour did
    // not change.
    EXPECT_EQ(board->turn.diceCells[0], (board::Cell{3, 2}));
    EXPECT_EQ(board->turn.diceCells[1], (board::Cell{3, 4}));
    EXPECT_EQ(board->turn.diceCells[2], (board::Cell{3, 6}));
}

TEST_F(Reactions, JewelsBreakIntoTheShotColourOrPopUnderARainbow) {
    put(2, 4, 1);
    put(2, 5, 13);
    put(4, 4, 105);
    put(4, 5, 1);
    put(5, 5, 13);
    BankLayerWalnut* board = ready();
    board->AeroportoTheDiamondBubble(2, 4, 2, 4, BUBBLE_RED);
    BlackboardBlack* jewel = board->bubbleAt(2, 5);
    ASSERT_NE(jewel, nullptr);
    EXPECT_TRUE(jewel->getIsDiamond());
    // The jewel is marked at once but takes the shot's colour only later, within the 0.2 s run
    // below.
    EXPECT_EQ(jewel->getType(), BUBBLE_DIAMOND);
    board->AeroportoTheDiamondBubble(2, 4, 2, 4, BUBBLE_RED);  // already breaking: not again
    run(0.2);
    EXPECT_EQ(jewel->getType(), BUBBLE_RED);

    // A rainbow has no colour to hand on, so the jewel leaves its cell at once instead of
    // changing.
    board->AeroportoTheDiamondBubble(4, 4, 4, 5, BUBBLE_RAINBOW);
    EXPECT_EQ(board->bubbleAt(5, 5), nullptr);
}

TEST_F(Reactions, WithTheNewBlastAJewelWaitsLonger) {
    put(2, 4, 1);
    put(2, 5, 13);
    BankLayerWalnut* board = ready();
    board->settings.newBubbleBlast = true;
    board->AeroportoTheDiamondBubble(2, 4, 2, 4, BUBBLE_RED);
    run(0.3);
    // Without the setting the jewel has changed by 0.2 s; with it the change comes between 0.3 and
    // 0.4 s.
    EXPECT_EQ(board->bubbleAt(2, 5)->getType(), BUBBLE_DIAMOND);
    run(0.1);
    EXPECT_EQ(board->bubbleAt(2, 5)->getType(), BUBBLE_RED);
}

TEST_F(Reactions, AHorizontalChainBreaksBothWaysUpToAnotherAxis) {
    put(2, 1, 21, 1);
    put(2, 2, 36, 1);
    for (int c = 3; c <= 7; ++c) put(2, c, 20, 1);
    put(2, 8, 39, 1);
    put(2, 9, 21, 1);
    BankLayerWalnut* board = ready();
    // From column 4 the search runs left and right through the pieces of kind 20 and takes the end
    // pieces 36 and 39 as well. It stops before the pieces of kind 21 in columns 1 and 9, which
    // belong to another axis.
    board->findBaixoChainBubble(2, 4, flag(board, 2, 4), 20);
    for (int c = 2; c <= 8; ++c) EXPECT_TRUE(board->bubbleAt(2, c)->getIsChain()) << c;
    EXPECT_FALSE(board->bubbleAt(2, 1)->getIsChain());
    EXPECT_FALSE(board->bubbleAt(2, 9)->getIsChain());

    // Only the chain breaks: the bubbles stay in their cells, and the search's mark gives way to
    // the delete mark.
    board->deleteIsVigesimoBubble(2, 4, false, 0.f);
    for (int c = 2; c <= 8; ++c) {
        EXPECT_TRUE(board->bubbleAt(2, c)->getIsChainDelete()) << c;
        EXPECT_FALSE(board->bubbleAt(2, c)->getIsChain()) << c;
    }
    // The piece four cells away breaks 0.6 s in; the turn waits 0.85 s past it.
    EXPECT_FLOAT_EQ(g_blastEndDelay, 0.6f + 0.85f);
    // The chain's picture is a child of the bubble, tagged with the number of its kind.
    qe::Node* far = board->bubbleAt(2, 8)->childByTag(39);
    ASSERT_NE(far, nullptr);
    // Just before the far piece's turn at 0.6 s; the next run ends at 1.35 s, after it has broken.
    run(0.55);
    EXPECT_TRUE(far->isVisible());
    run(0.8);
    EXPECT_FALSE(far->isVisible());
}

TEST_F(Reactions, SmokeCloudAndRockLeaveAsTheirKindDoes) {
    put(3, 3, 77);
    put(3, 8, 64);
    put(5, 5, 1, 0, 124);
    BankLayerWalnut* board = ready();
    // Counted before the removal, so the fading copy shows as one child more and its end brings
    // the number back.
    const int children = static_cast<int>(board->children().size());
    board->bubbleAt(3, 3)->setIsSmoke(true);
    board->deleteSmokeOitavo(3, 3);
    EXPECT_EQ(board->bubbleAt(3, 3), nullptr);
    EXPECT_EQ(static_cast<int>(board->children().size()), children + 1);  // the fading cover copy
    run(0.6);
    EXPECT_EQ(static_cast<int>(board->children().size()), children);

    board->deleteCloudAltoAni(3, 8, 0.2f);
    // The cell is free at once although the animation was given a delay of 0.2 s.
    EXPECT_EQ(board->bubbleAt(3, 8), nullptr);

    board->deleteRockAlturaAni(5, 5, 0.f);
    ASSERT_NE(board->bubbleAt(5, 5), nullptr);
    // The bubble under the rock stays and loses its sub type at once; the rock's picture is hidden
    // later.
    EXPECT_EQ(board->bubbleAt(5, 5)->getSubType(), BUBBLE_NONE);
    run(1.0);
    EXPECT_FALSE(board->bubbleAt(5, 5)->childByTag(BUBBLE_SUB_ROCK)->isVisible());
}

}  // namespace
}  // namespace board_test
