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
    // The level's content is tuned apart from the code: only its outline is fixed here.
    const int target = board->attempt.targetPandaCount;
    ASSERT_GE(target, 2);
    ASSERT_GT(board->getRemainingBubbleCount(), 0);
    // The aim that frees the most pandas, then removes the most bubbles, then joins the
    // biggest group, then lands nearest a trapped panda.
    auto better = [](const ScoutOutcome& a, const ScoutOutcome& b) {
        if (a.freed != b.freed) return a.freed > b.freed;
        if (a.burst + a.dropped != b.burst + b.dropped) return a.burst + a.dropped > b.burst + b.dropped;
        if (a.group != b.group) return a.group > b.group;
        return a.pandaRows < b.pandaRows;
    };
    for (int frame = 0; frame < 60 * 300 && !host->levelComplete() && host->outOfShotsOffers() == 0; ++frame) {
        director().step(1.0 / 60.0);
        if (!board->isTouchEnabled() || board->shot.introRunning || board->shot.readyMoving || board->turn.turnPending ||
            board->attempt.levelWon || board->shot.readyBubble->position() != board::kLauncher)
            continue;
        BoardMoveScout scout(board);
        qe::Vec2 best{0, 1};
        ScoutOutcome bestOutcome;
        bool first = true;
        for (int deg = -64; deg <= 64; ++deg) {
            const qe::Vec2 d{std::sin(deg * 3.14159265f / 180.f), std::cos(deg * 3.14159265f / 180.f)};
            const ScoutOutcome o = scout.evaluate(d, board->shot.readyBubble->getType());
            if (first || better(o, bestOutcome)) {
                best = d;
                bestOutcome = o;
                first = false;
            }
        }
        fireAt(board::kLauncher + best * 400.f);
        ASSERT_TRUE(board->shot.shotFlying);
    }
    ASSERT_TRUE(host->levelComplete());
    EXPECT_EQ(board->getNormalBubbleSubPandaCount(), target);
    EXPECT_EQ(host->freedShown(), target);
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
