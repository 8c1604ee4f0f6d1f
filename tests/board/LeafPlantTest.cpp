/*
 * Follows a leaf plant at (1, 5) as it grows leaves on the bubbles around it, loses them to blasts
 * and closes. Two blue rows hold the plant; the tests advance it with step(), which acts like a
 * new shot, or call a leaf routine directly, then look at the neighbours' sub-types. Plant state
 * lives in grid tables indexed by cell, while leaves show both in those tables and in the bubble's
 * sub-type, so the two have to stay in agreement.
 */
#include "BoardFixture.h"

namespace board_test {
namespace {

class LeafPlants : public BoardTest {
protected:
    // Rows 0..1 of blue; a leaf plant at (1, 5); what else the test puts.
    BankLayerWalnut* ready() {
        fillRows(0, 1, BUBBLE_BLUE);
        put(1, 5, BUBBLE_LEAF_HIDDEN);
        return startBoard(&host_);
    }
    // One leaf step as a new shot's.
    static void step(BankLayerWalnut* board) {
        // The leaf step is done once per shot; clearing the flag lets the next call act again.
        board->objects.leafStepDone = false;
        board->updateLeafVestem();
        run(0.7);
    }
    // The plant's neighbour that has grown one leaf; (-1, -1) for none.
    static board::Cell oneLeafNeighbour(BankLayerWalnut* board) {
        board::Cell n[6];
        BankLayerWalnut::neighbours(1, 5, board->rowUnshifted(1), n);
        // A default Cell lies outside the grid, which is what callers test with inGrid when no
        // leaf is found.
        board::Cell leafy;
        for (const board::Cell& c : n)
            if (BlackboardBlack* b = board->bubbleAt(c.row, c.col); b && b->getSubType() == BUBBLE_SUB_HALF_LEAF) leafy = c;
        return leafy;
    }
    // The plant's neighbours holding a bubble with the sub-type.
    static int around(BankLayerWalnut* board, BubbleType sub) {
        board::Cell n[6];
        BankLayerWalnut::neighbours(1, 5, board->rowUnshifted(1), n);
        int count = 0;
        // Where row 2 is empty, only the four neighbours in rows 0 and 1 can count out of the
        // plant's six; empty cells are skipped.
        for (const board::Cell& c : n)
            if (BlackboardBlack* b = board->bubbleAt(c.row, c.col); b && b->getSubType() == sub) ++count;
        return count;
    }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(LeafPlants, APlantNearTheBottomGrowsOneLeafThenTheSecondThenANewOne) {
    BankLayerWalnut* board = ready();
    EXPECT_EQ(board->grid.plantStates[1][5], 1);
    EXPECT_TRUE(board->grid.plantOpen[1][5]);
    step(board);
    EXPECT_EQ(around(board, BUBBLE_SUB_HALF_LEAF), 1);
    EXPECT_EQ(around(board, BUBBLE_SUB_LEAF), 0);
    step(board);
    EXPECT_EQ(around(board, BUBBLE_SUB_HALF_LEAF), 0);
    EXPECT_EQ(around(board, BUBBLE_SUB_LEAF), 1);
    step(board);
    EXPECT_EQ(around(board, BUBBLE_SUB_HALF_LEAF), 1);
    EXPECT_EQ(around(board, BUBBLE_SUB_LEAF), 1);
    // Owned one-leaf neighbours all grow in one spread.
    board::Cell n[6];
    BankLayerWalnut::neighbours(1, 5, board->rowUnshifted(1), n);
    for (const board::Cell& c : n)
        if (BlackboardBlack* b = board->bubbleAt(c.row, c.col); b && b->getSubType() == 0) {
            // A one-leaf bubble is described in three places that have to agree: its leaf side,
            // the plant that owns it and its sub-type.
            board->grid.leafSides[c.row][c.col] = 1;
            board->grid.leafOwners[c.row][c.col] = {1, 5};
            b->setSubType(BUBBLE_SUB_HALF_LEAF);
        }
    int held = 0;
    for (const board::Cell& c : n) held += board->bubbleAt(c.row, c.col) != nullptr;
    ASSERT_GE(held, 4);
    // The state is set back to 1 before the step, which then finishes the one-leaf bubbles
    // together, so that the held neighbours, four or more, end with two leaves.
    board->grid.plantStates[1][5] = 1;
    step(board);
    EXPECT_EQ(around(board, BUBBLE_SUB_HALF_LEAF), 0);
    EXPECT_EQ(around(board, BUBBLE_SUB_LEAF), held);
}

TEST_F(LeafPlants, ABlastStripsALeafButLeavesTheBubbleAndClosesThePlant) {
    BankLayerWalnut* board = ready();
    step(board);
    const board::Cell leafy = oneLeafNeighbour(board);
    ASSERT_TRUE(board::inGrid(leafy));
    // A true result means the hit was used up on the leaf, so the caller must not burst the bubble
    // as well.
    EXPECT_TRUE(board->CamaDelectTheBubbleJanela(leafy.row, leafy.col, 0.f));
    run(0.8);
    ASSERT_NE(board->bubbleAt(leafy.row, leafy.col), nullptr);
    EXPECT_EQ(board->bubbleAt(leafy.row, leafy.col)->getSubType(), 0);
    EXPECT_EQ(board->bubbleAt(leafy.row, leafy.col)->childByTag(board::kLeafRightTag), nullptr);
    EXPECT_EQ(board->grid.leafSides[leafy.row][leafy.col], 0);
    // The blast only marks the plant; the next step closes it and clears the mark.
    EXPECT_TRUE(board->grid.plantReset[1][5]);
    step(board);
    EXPECT_FALSE(board->grid.plantOpen[1][5]);
    EXPECT_FALSE(board->grid.plantReset[1][5]);
    EXPECT_EQ(board->grid.plantStates[1][5], 1) << "re-armed near the bottom";
    EXPECT_FALSE(board->CamaDelectTheBubbleJanela(0, 0, 0.f)) << "a plain bubble is the caller's";
}

// Leaves belong to the bubble: a one-leaf bubble that bursts takes its leaf with it, and the
// next bubble in that cell starts with none.
TEST_F(LeafPlants, ABubbleLandingWhereALeafyOneBurstStartsWithoutLeaves) {
    BankLayerWalnut* board = ready();
    step(board);
    const board::Cell leafy = oneLeafNeighbour(board);
    ASSERT_TRUE(board::inGrid(leafy));
    board::ReachRule pop;
    BlackboardBlack* gone = board->bubbleAt(leafy.row, leafy.col);
    gone->setSubType(BUBBLE_NONE);  // a plain pop takes it
    board->reachCell(leafy.row, leafy.col, pop);
    ASSERT_EQ(board->bubbleAt(leafy.row, leafy.col), nullptr);
    EXPECT_EQ(board->grid.leafSides[leafy.row][leafy.col], 0);
    BlackboardBlack* fresh = BlackboardBlack::initWithType(BUBBLE_BLUE);
    fresh->setFlag(board->rowUnshifted(leafy.row));
    board->addChild(fresh, 1);
    board->putInCell(leafy.row, leafy.col, fresh);
    // Had leafSides kept its old value, this spread would take the new bubble for a one-leaf one
    // and finish it. It may still get a first leaf, so the check rules out two leaves only.
    board->PassarBubbleLeaf(board->rowUnshifted(1), 1, 5);
    EXPECT_NE(fresh->getSubType(), BUBBLE_SUB_LEAF) << "not grown straight to two leaves";
}

TEST_F(LeafPlants, TheColourShotStripsTwoLeavesOnlyAndDestroysAPlantBesideIt) {
    BankLayerWalnut* board = ready();
    // The colour shot lands at (1, 4), beside the plant; (1, 3) has two leaves, and a cell
    // above the landing that is not beside the plant has one.
    board->bubbleAt(1, 4)->removeFromParent();
    board->putInCell(1, 4, nullptr);
    const bool flag = board->rowUnshifted(1);
    board::Cell landing[6], plant[6];
    BankLayerWalnut::neighbours(1, 4, flag, landing);
    BankLayerWalnut::neighbours(1, 5, flag, plant);
    BlackboardBlack* one = nullptr;
    // The first two entries are the cells above the landing. One of them also touches the plant,
    // so the loop picks the other, which keeps the plant's own removal out of the result.
    for (int i = 0; i < 2 && one == nullptr; ++i) {
        bool besidePlant = false;
        for (const board::Cell& p : plant) besidePlant |= p == landing[i];
        if (!besidePlant) one = board->bubbleAt(landing[i].row, landing[i].col);
    }
    ASSERT_NE(one, nullptr);
    BlackboardBlack* two = board->bubbleAt(1, 3);
    two->setSubType(BUBBLE_SUB_LEAF);
    one->setSubType(BUBBLE_SUB_HALF_LEAF);
    board->FaxColorDelectLeaf(1, 4, flag);
    run(0.8);
    EXPECT_EQ(board->bubbleAt(1, 5), nullptr) << "the plant beside the landing goes";
    EXPECT_EQ(two->getSubType(), 0);
    EXPECT_EQ(one->getSubType(), BUBBLE_SUB_HALF_LEAF);
}

TEST_F(LeafPlants, APlantFarAboveTheBottomStartsClosedAndStaysClosed) {
    // With rows down to 12 the plant sits eleven rows above the lowest, and it starts in state 0
    // instead of 1.
    fillRows(2, 12, BUBBLE_RED);
    BankLayerWalnut* board = ready();
    EXPECT_EQ(board->grid.plantStates[1][5], 0);
    EXPECT_FALSE(board->grid.plantOpen[1][5]);
    for (int i = 0; i < 3; ++i) step(board);
    EXPECT_FALSE(board->grid.plantOpen[1][5]);
    EXPECT_EQ(around(board, BUBBLE_SUB_HALF_LEAF), 0);
}

}  // namespace
}  // namespace board_test
