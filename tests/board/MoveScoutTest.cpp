#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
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

// The look-ahead keeps its own march of the aim line, for speed (bench/scout_landing_bench.cpp):
// on built-in levels played on, every landing it finds is the board's own aim line's, for a
// fresh scout of the board and for a copy a looked-ahead shot changed (one that bursts and drops
// nothing, so that the board can take the same shot by hand).
TEST_F(MoveScout, LandsWhereTheBoardsOwnAimLineLands) {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> degrees(-64.f, 64.f);
    auto aim = [&] {
        const float a = degrees(random) * 3.14159265f / 180.f;
        return qe::Vec2{std::sin(a), std::cos(a)};
    };
    int compared = 0;
    int afterShots = 0;
    for (const int level : {3, 57, 322, 611, 819}) {
        SCOPED_TRACE(level);
        scene->removeAllChildren();
        BoardPlayHost* host = makeHost(level, true);
        BankLayerWalnut* board = host->board();
        finishIntro(board);
        for (int turn = 0; turn < 3 && !host->levelComplete() && host->outOfShotsOffers() == 0; ++turn) {
            SCOPED_TRACE(turn);
            BoardMoveScout scout(board);
            for (int i = 0; i < 40; ++i, ++compared) {
                const qe::Vec2 d = aim();
                ASSERT_EQ(scout.landing(d), board->predictLanding(d)) << d.x << " " << d.y;
            }
            // A bubble of a colour none of its neighbours has, where the board need not scroll.
            for (int tries = 0; tries < 8; ++tries) {
                const board::Cell cell = scout.landing(aim());
                board::Cell around[6];
                BankLayerWalnut::neighbours(cell.row, cell.col, board->rowUnshifted(cell.row), around);
                BubbleType colour = BUBBLE_NONE;
                for (BubbleType c : {BUBBLE_BLUE, BUBBLE_RED, BUBBLE_YELLOW, BUBBLE_GREEN, BUBBLE_PURPLE, BUBBLE_CYAN}) {
                    bool near = false;
                    for (const board::Cell& a : around)
                        if (const BlackboardBlack* b = board->bubbleAt(a.row, a.col)) near = near || b->getType() == c;
                    if (!near && colour == BUBBLE_NONE) colour = c;
                }
                const int lowest = std::max(board->getMaxRow(), cell.row);
                if (colour == BUBBLE_NONE || std::max(lowest + 1, board::kMinRowSpan) != board->grid.rowSpan) continue;
                const BoardMoveScout next = scout.after(cell, colour);
                BlackboardBlack* placed = BlackboardBlack::initWithType(colour);
                placed->setFlag(board->rowUnshifted(cell.row));
                placed->setPosition(board->getPointByResponderAndAcertar(cell.row, cell.col));
                board->addChild(placed, 1);
                board->putInCell(cell.row, cell.col, placed);
                for (int i = 0; i < 40; ++i, ++compared, ++afterShots) {
                    const qe::Vec2 d = aim();
                    ASSERT_EQ(next.landing(d), board->predictLanding(d)) << "after a shot " << d.x << " " << d.y;
                }
                break;
            }
            // The board plays on: a shot of its own, its drop and its scroll.
            fireAt(board::kLauncher + aim() * 200.f);
            ASSERT_TRUE(waitForTurn(host));
            run(1.0);
        }
    }
    EXPECT_GT(compared, 400);
    EXPECT_GT(afterShots, 120);
}

}  // namespace
}  // namespace board_test
