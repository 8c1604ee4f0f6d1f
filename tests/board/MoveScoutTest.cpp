#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoardFixture.h"
#include "board/BoardMoveScout.h"

namespace board_test {
namespace {

class MoveScout : public BoardTest {
protected:
    // A red shot in every direction of the solver's fan.
    static std::vector<ScoutOutcome> redShots(BoardMoveScout& scout) {
        std::vector<ScoutOutcome> out;
        for (int deg = -64; deg <= 64; deg += 4) {
            const float a = static_cast<float>(deg) * 3.14159265f / 180.f;
            out.push_back(scout.evaluate({std::sin(a), std::cos(a)}, BUBBLE_RED));
        }
        return out;
    }
};

// A scout hands what it found to the next scout of the same board (a swap leaves the board as
// it was): its landings while the aim line's geometry and the cells' places are the same, its
// outcomes only while the cells also hold the same bubbles.
TEST_F(MoveScout, TheNextScoutReusesOutcomesOnlyWhileTheCellsHoldTheSameBubbles) {
    fillRows(0, 3, BUBBLE_BLUE);
    BoardPlayHost* host = nullptr;
    BankLayerWalnut* board = startBoard(&host);
    std::vector<ScoutOutcome> before;
    {
        BoardMoveScout first(board);
        before = redShots(first);
    }
    {
        BoardMoveScout again(board);
        EXPECT_EQ(redShots(again), before);
    }
    // The same places, another colour in the lowest row: red shots now burst it.
    for (int c = 0; c < board::kCols; ++c)
        if (BlackboardBlack* b = board->bubbleAt(3, c)) b->setType(BUBBLE_RED);
    BoardMoveScout changed(board);
    const std::vector<ScoutOutcome> after = redShots(changed);
    BoardMoveScout fresh(board);  // made while `changed` holds what was handed on
    EXPECT_EQ(after, redShots(fresh));
    EXPECT_NE(after, before);
}

}  // namespace
}  // namespace board_test
