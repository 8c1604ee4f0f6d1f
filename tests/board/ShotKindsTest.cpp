#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class ShotKinds : public BoardTest {
protected:
    // Two rows of blue with a panda far off; the shot lands below them.
    BankLayerWalnut* ready(int level) {
        fillRows(0, 1, 1);
        put(0, 11, 1, 0, 52);
        return startBoard(&host_, level);
    }
    void load(BankLayerWalnut* board, BubbleType type, int lantern) {
        board->setReadyDescuidadoDescuidadamenteFrame(type);
        if (lantern >= 0) {
            board->tools.readyLanterns[lantern] = true;
            board->tools.readyLanternCount = 1;
        }
    }
    BoardPlayHost* host_ = nullptr;
};

// A rainbow is not a plain shot: the first level's mis-shot guide stays shut and the fever
// count starts again. It takes the blue group it touches, the panda with it, so the level is won.
TEST_F(ShotKinds, ARainbowResetsTheFeverWithoutTheMisShotGuide) {
    BankLayerWalnut* board = ready(0);
    board->turn.feverCombo = 3;
    load(board, BUBBLE_RAINBOW, -1);
    fireAt({360, 900});
    ASSERT_TRUE(waitForTurn(host_));
    EXPECT_EQ(board->turn.feverCombo, 0);
    EXPECT_EQ(host_->count("panel CodigoErrorGuidingLayer"), 0);
    EXPECT_TRUE(host_->levelComplete());
    EXPECT_EQ(board->bubbleAt(0, 0), nullptr);
}

// A lantern shot resolves through its own effect and its turn still comes to the decision; on
// level index 4 the fire lantern's bar notice goes out once per attempt.
TEST_F(ShotKinds, ALanternShotEndsItsTurnAndNotifiesTheBarOnce) {
    BankLayerWalnut* board = ready(4);
    for (int shot = 0; shot < 2; ++shot) {
        load(board, BUBBLE_RED_LANTERN, 0);
        fireAt({360, 900});
        ASSERT_TRUE(waitForTurn(host_));
        EXPECT_TRUE(board->isTouchEnabled());
        EXPECT_EQ(board->turn.lanternFiredCount, 0);
    }
    EXPECT_EQ(host_->count("slot 19 2 0"), 1);
    EXPECT_EQ(board->tools.readyLanternCount, 0);
}

// A rainbow breaks the jewels next to what it takes; they pop and never become a rainbow kind
// on the board, also when they lie next to bubbles visited after the landing cell.
TEST_F(ShotKinds, JewelsNextToARainbowLandingPop) {
    fillRows(0, 3, BUBBLE_BLUE);
    put(0, 11, BUBBLE_GREEN, 0, BUBBLE_SUB_PANDA);
    for (int c = 6; c <= 8; ++c) put(4, c, BUBBLE_BLUE);
    put(4, 9, BUBBLE_DIAMOND);
    host_ = makeHost(3);
    BankLayerWalnut* board = host_->board();
    finishIntro(board);
    BlackboardBlack* rainbow = BlackboardBlack::initWithType(BUBBLE_RAINBOW);
    rainbow->setFlag(board->rowUnshifted(4));
    board->addChild(rainbow, 1);
    board->putInCell(4, 5, rainbow);
    board->bubbleColor(4, 5, board->rowUnshifted(4));
    run(1.5);
    EXPECT_EQ(board->bubbleAt(4, 9), nullptr);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
            if (const BlackboardBlack* b = board->bubbleAt(r, c)) {
                EXPECT_NE(b->getType(), BUBBLE_RAINBOW) << r << "," << c;
            }
}

}  // namespace
}  // namespace board_test
