/*
 * Plays one shot on a small board and prints the host's events, the maximum row and the remaining
 * bubble count; its only check is that the turn comes back after the shot.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class ShotFlow : public BoardTest {};

TEST_F(ShotFlow, Probe) {
    fillRows(0, 2, 1);
    put(0, 10, 2, 0, 52);
    props.bubbleOrder[0] = std::vector<int>(40, 1);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    fireAt({360, 900});
    EXPECT_TRUE(waitForTurn(host));
    for (auto& e : host->events()) fprintf(stderr, "%s\n", e.c_str());
    fprintf(stderr, "maxrow %d remaining %d\n", board->getMaxRow(), board->getRemainingBubbleCount());
}

}  // namespace
}  // namespace board_test
