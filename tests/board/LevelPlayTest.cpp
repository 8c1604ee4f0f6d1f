#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "board/BoardMoveScout.h"

namespace board_test {
namespace {

class LevelPlay : public BoardTest {};

// The first level of the table, played shot by shot with the look-ahead's best aim, from the
// first shot to the level-complete notice.
TEST_F(LevelPlay, TheFirstLevelPlaysThroughToTheLevelComplete) {
    profile().setAcharLevelId(0);
    BoardPlayHost* host = makeHost(0, true);
    BankLayerWalnut* board = host->board();
    const int shots = board->getRemainingBubbleCount();
    EXPECT_EQ(shots, 54);
    EXPECT_EQ(board->attempt.targetPandaCount, 6);
    int fired = 0;
    for (int frame = 0; frame < 60 * 300 && !host->levelComplete(); ++frame) {
        director().step(1.0 / 60.0);
        if (!board->isTouchEnabled() || board->shot.introRunning || board->shot.readyMoving || board->turn.turnPending ||
            board->attempt.levelWon || board->shot.readyBubble->position() != board::kLauncher)
            continue;
        BoardMoveScout scout(board);
        qe::Vec2 best{0, 1};
        ScoutOutcome bestOutcome;
        for (int deg = -60; deg <= 60; deg += 2) {
            const qe::Vec2 d{std::sin(deg * 3.14159265f / 180.f), std::cos(deg * 3.14159265f / 180.f)};
            const ScoutOutcome o = scout.evaluate(d, board->shot.readyBubble->getType());
            if (o.freed * 1000 + o.burst + o.dropped > bestOutcome.freed * 1000 + bestOutcome.burst + bestOutcome.dropped) {
                best = d;
                bestOutcome = o;
            }
        }
        fireAt(board::kLauncher + best * 400.f);
        ASSERT_TRUE(board->shot.shotFlying);
        ++fired;
        ASSERT_LE(fired, shots);
    }
    ASSERT_TRUE(host->levelComplete());
    EXPECT_EQ(board->getNormalBubbleSubPandaCount(), 6);
    EXPECT_EQ(host->freedShown(), 6);
    EXPECT_TRUE(host->won());
    EXPECT_EQ(profile().getBrotoId(), 1);
    EXPECT_EQ(profile().getMaxEnviarId(), 1);
    const auto lines = this->host->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message 30001"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "level 2"), lines.end());
    EXPECT_EQ(store->getInt("play_level_times_1", 0), 1);
    EXPECT_GT(host->score(), 0);
}

}  // namespace
}  // namespace board_test
