#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "BoardFixture.h"

namespace board_test {
namespace {

class Merges : public BoardTest {
protected:
    BankLayerWalnut* ready(int last = 7) {
        fillAroundPanda(last);
        return startBoard(&host_);
    }
    static std::set<std::pair<int, int>> occupied(const BankLayerWalnut* board) { return occupiedCells(board, 20); }
    // Loads the lanterns (0 red, 1 green, 2 yellow, 3 blue) as the booster bar does.
    static void load(BankLayerWalnut* board, std::initializer_list<int> lanterns) {
        for (int l : lanterns) {
            if (l == 0) board->EstacaodeonibusBtnRedLantern();
            if (l == 1) board->onBtnPontodeonibusLantern();
            if (l == 2) board->onBtnYellowGalo();
            if (l == 3) board->onQuiloBlueLantern();
        }
    }
    // Seconds from firing until touches come back (or the level is decided); -1 when never.
    double fireAndTime(BankLayerWalnut* board) {
        const double start = director().gameTime();
        fireAt({360, 1000});
        if (!waitForTurn(host_, 20.0)) return -1.0;
        (void)board;
        return director().gameTime() - start;
    }
    BoardPlayHost* host_ = nullptr;
};

// Every set of two, three or four lanterns resolves as its merge, takes bubbles off the board
// and ends its turn through its own chain, well before the stalled-turn check.
TEST_F(Merges, EveryMergeEndsItsTurnByItself) {
    struct Case {
        const char* name;
        std::initializer_list<int> lanterns;
        double within;
    };
    const Case cases[] = {
        {"red green", {0, 1}, 4.0},          {"red yellow", {0, 2}, 3.0},
        {"red blue", {0, 3}, 3.5},           {"green yellow", {1, 2}, 5.0},
        {"green blue", {1, 3}, 4.5},         {"yellow blue", {2, 3}, 4.0},
        {"red green yellow", {0, 1, 2}, 8.5}, {"red green blue", {0, 1, 3}, 8.5},
        {"red yellow blue", {0, 2, 3}, 8.5},  {"green yellow blue", {1, 2, 3}, 8.0},
        {"all four", {0, 1, 2, 3}, 7.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        freshRecord();
        BankLayerWalnut* board = ready();
        const size_t before = occupied(board).size();
        load(board, k.lanterns);
        EXPECT_EQ(board->tools.readyLanternCount, static_cast<int>(k.lanterns.size()));
        const double took = fireAndTime(board);
        EXPECT_GT(took, 0.0);
        EXPECT_LT(took, k.within);
        EXPECT_LT(occupied(board).size(), before);
        EXPECT_EQ(board->tools.readyLanternCount, 0);
        EXPECT_FALSE(board->turn.sunFireRunning);
        EXPECT_FALSE(board->turn.turnPending);
        EXPECT_FALSE(board->shot.leftSideBubble);
    }
}

TEST_F(Merges, TheLavaBandTakesFiveRowsAroundTheLandingColumnAndThreeElsewhere) {
    BankLayerWalnut* board = ready(12);
    const auto before = occupied(board);
    board->bubbleRedAndAnimalJardimzoologicoMerge(6, 5, false);
    std::set<std::pair<int, int>> gone;
    for (const auto& cell : before)
        if (!board->bubbleAt(cell.first, cell.second)) gone.insert(cell);
    std::set<std::pair<int, int>> expected;
    for (int c = 0; c < 12; ++c) {
        const int span = (c >= 4 && c <= 6) ? 2 : 1;
        for (int r = 6 - span; r <= 6 + span; ++r)
            if (before.count({r, c})) expected.insert({r, c});
    }
    EXPECT_EQ(gone, expected);
    EXPECT_NEAR(g_blastEndDelay, 0.35f + 0.15f * 5.f, 1e-4);
}

TEST_F(Merges, TheSevenRowWaterSweepOnlyAnimatesUnlessItTouches) {
    BankLayerWalnut* board = ready(12);
    const auto before = occupied(board);
    board->FrancesFrancesBlueLanternEffects(6, 0, board->rowUnshifted(6), false);
    EXPECT_EQ(occupied(board), before);
    board->FrancesFrancesBlueLanternEffects(6, 0, board->rowUnshifted(6), true);
    for (const auto& cell : before) EXPECT_EQ(board->bubbleAt(cell.first, cell.second) == nullptr, cell.first >= 3 && cell.first <= 9);
    EXPECT_NEAR(g_blastEndDelay, 2.9f, 1e-4);
}

// The four-lantern shot ends its turn from the resolution itself; with a gift bag near, the
// ribbon's water sweep ends it once it has run.
TEST_F(Merges, TheFourLanternShotLeavesItsEndToTheRibbonSweepOnlyForAGiftBag) {
    for (bool gift : {false, true}) {
        SCOPED_TRACE(gift ? "gift bag" : "none");
        freshRecord();
        if (gift) put(4, 2, BUBBLE_GIFT_BAG_FIRST);
        BankLayerWalnut* board = ready();
        board->onBtnParrot();
        ASSERT_TRUE(board->tools.parrotArmed);
        fireAt({360, 1000});
        run(0.8);  // landed and resolved
        EXPECT_EQ(board->turn.giftBagInReach, gift);
        EXPECT_EQ(board->turn.turnPending, !gift);
        run(1.5);  // the ribbon sweep has started
        EXPECT_TRUE(board->turn.turnPending);
        ASSERT_TRUE(waitForTurn(host_));
    }
}

}  // namespace
}  // namespace board_test
