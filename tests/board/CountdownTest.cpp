/*
 * Drives the countdown bubbles turn by turn, from being armed near the bottom to bursting at zero.
 * Arming sets a flag per kind, and the turn step then lowers the counts of armed kinds and updates
 * their digits and frame. The step acts once per turn serial, so the helper raises the serial
 * before calling it. A burst removes the bubble and, after a delay, leads to a panel call and
 * another pass over detached bubbles.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class Countdown : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        fillRows(0, 0, 2);
        put(0, 11, 4, 0, 52);
    }
    BankLayerWalnut* ready() {
        return startBoard(&host_);
    }
    // One turn's countdown step, as the end-of-turn chain runs it.
    static void step(BankLayerWalnut* b) {
        // Without a new serial the call would be taken as a repeat within the same turn and change
        // nothing.
        b->turn.serial += 1;
        b->shot.turnMaxRow = b->getMaxRow();
        b->updateDeBubble();
    }
    static qe::ui::AtlasLabel* label(BlackboardBlack* b) {
        // The digits are stored under a tag equal to the bubble's kind, for example 125.
        return dynamic_cast<qe::ui::AtlasLabel*>(b->childByTag(b->getType()));
    }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(Countdown, AnArmedCountdownTurnsRedCountsDownAndDrainsTheLanternsAtZero) {
    fillRows(1, 12, 1);
    put(12, 3, 125);  // in the lowest eight rows
    put(1, 5, 126);   // far above them
    put(14, 3, 1);    // hanging on nothing
    BankLayerWalnut* board = ready();
    board->bCidadeTimesBubble();
    // Row 14 is the lowest, even though its bubble hangs on nothing. Row 12 is 2 rows above it and
    // arms its kind, while row 1 is 13 rows above.
    ASSERT_TRUE(board->presence.countdownNearBottom[0]);
    EXPECT_FALSE(board->presence.countdownNearBottom[1]);
    board->grid.countdownValues[12][3] = 4;
    const int farCount = board->grid.countdownValues[1][5];
    BlackboardBlack* near = board->bubbleAt(12, 3);

    step(board);
    EXPECT_EQ(board->grid.countdownValues[12][3], 3);
    EXPECT_EQ(label(near)->text(), "3");
    EXPECT_EQ(label(near)->color(), (qe::Color3{200, 0, 0}));
    EXPECT_EQ(near->sourceName(), "bubble_125_red.png");
    board->updateDeBubble();  // a second call in the same turn changes nothing
    EXPECT_EQ(board->grid.countdownValues[12][3], 3);

    step(board);
    step(board);
    EXPECT_EQ(label(near)->text(), "1");
    EXPECT_FALSE(board->turn.countdownBurstThisTurn);
    // From 4 the count goes 3, 2, 1 and now 0, so the bubble goes on the fourth step.
    step(board);
    EXPECT_EQ(board->bubbleAt(12, 3), nullptr);
    EXPECT_TRUE(board->turn.countdownBurstThisTurn);

    // The far countdown keeps its count and its dim look.
    EXPECT_EQ(board->grid.countdownValues[1][5], farCount);
    EXPECT_EQ(label(board->bubbleAt(1, 5))->color(), (qe::Color3{135, 124, 100}));

    // The turn's detached-bubble pass is spent; the burst allows one more.
    board->turn.dropDoneThisTurn = true;
    run(0.9);
    EXPECT_EQ(host_->count("panel runPrefiraPowers"), 0);
    EXPECT_NE(board->bubbleAt(14, 3), nullptr);
    // The clock passes from 0.9 s to 1.1 s, so the panel call and the drop both happen about a
    // second after the burst, not during the step.
    run(0.2);
    EXPECT_EQ(host_->count("panel runPrefiraPowers"), 1);
    EXPECT_EQ(board->bubbleAt(14, 3), nullptr);
}

TEST_F(Countdown, OnlyArmedTypesCountAndArmingResetsTheLook) {
    fillRows(1, 12, 1);
    put(12, 3, 125);
    BankLayerWalnut* board = ready();
    // The flag is checked at each step, so disarming a kind freezes its count wherever the bubble
    // hangs.
    board->presence.countdownNearBottom[0] = false;
    const int start = board->grid.countdownValues[12][3];
    step(board);
    EXPECT_EQ(board->grid.countdownValues[12][3], start);

    board->grid.countdownValues[12][3] = 2;
    // Arming redraws the bubble from its current count, so a count of 2 turns red at once without
    // waiting for a step.
    board->bCidadeTimesBubble();
    BlackboardBlack* b = board->bubbleAt(12, 3);
    EXPECT_TRUE(board->presence.countdownNearBottom[0]);
    EXPECT_EQ(b->sourceName(), "bubble_125_red.png");
    EXPECT_EQ(label(b)->color(), (qe::Color3{200, 0, 0}));
    EXPECT_TRUE(b->childByTag(board::kCountdownParticleTag)->isVisible());
}

}  // namespace
}  // namespace board_test
