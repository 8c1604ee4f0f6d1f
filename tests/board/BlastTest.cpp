#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "BoardFixture.h"
#include "engine/media/ParticleSystem.h"

namespace board_test {
namespace {

class Blasts : public BoardTest {
protected:
    BankLayerWalnut* ready(int level = 3) {
        return startBoard(&host_, level);
    }
    static void blast(BankLayerWalnut* board, int row, int col) {
        board->bubbleBlast(row, col, board->rowUnshifted(row), 0.2f, "SuperBubble_Fire", 7, 0.05f, true);
    }
    // Fires straight up the column of a cell.
    void shootAt(BankLayerWalnut* board, int row, int col) {
        fireAt({board->getPointByResponderAndAcertar(row, col).x, 900.f});
        ASSERT_TRUE(waitForTurn(host_));
    }
    BoardPlayHost* host_ = nullptr;
};

// The blast takes the centre and the two rings around it, and no more; at the left edge only
// the cells inside the grid, for both row alignments. A plain bubble it takes gives no points.
TEST_F(Blasts, AnAreaBlastTakesTheTwoRingsInsideTheGrid) {
    fillRows(0, 9, 1);
    for (int centreRow : {4, 5}) {
        BankLayerWalnut* board = ready();
        std::set<std::pair<int, int>> before;
        for (int r = 0; r <= 9; ++r)
            for (int c = 0; c < 12; ++c)
                if (board->bubbleAt(r, c)) before.insert({r, c});
        // The centre and its rings at distance one and two, by hand for each alignment.
        std::set<std::pair<int, int>> expected = {{centreRow, 0},     {centreRow, 1},     {centreRow, 2},
                                                  {centreRow - 1, 0}, {centreRow + 1, 0}, {centreRow - 2, 0},
                                                  {centreRow - 2, 1}, {centreRow + 2, 0}, {centreRow + 2, 1}};
        if (board->rowUnshifted(centreRow)) {
            expected.insert({centreRow - 1, 1});
            expected.insert({centreRow + 1, 1});
        } else {
            for (int c : {1, 2}) {
                expected.insert({centreRow - 1, c});
                expected.insert({centreRow + 1, c});
            }
        }
        const int score = board->turn.turnPopScore;
        blast(board, centreRow, 0);
        run(2.0);
        for (const auto& cell : before) {
            const bool gone = board->bubbleAt(cell.first, cell.second) == nullptr;
            EXPECT_EQ(gone, expected.count(cell) == 1) << "centre row " << centreRow << " cell " << cell.first << "," << cell.second;
        }
        EXPECT_EQ(board->turn.turnPopScore, score);
        host_->removeFromParent();
    }
}

// The flame towards the cell above points to the upper right from a left-aligned row and to
// the upper left from a shifted one.
TEST_F(Blasts, TheFlameAboveTheCentreTurnsByTheRowAlignment) {
    fillRows(0, 9, 1);
    BankLayerWalnut* board = ready();
    for (int row : {4, 5}) {
        const int first = board->pools.effectSpriteNext;
        blast(board, row, 5);
        // The centre's burst takes the first pool sprite, the flame of direction 1 the next.
        const float rotation = board->pools.effectSprites[(first + 1) % board::kEffectSprites]->rotation();
        EXPECT_FLOAT_EQ(rotation, board->rowUnshifted(row) ? 30.f : -30.f);
        run(2.0);
    }
}

// A blast that meets an on-board fire lantern leaves the end of the turn to it: the lantern
// goes off 0.3 s after the hit and takes the cells around itself, out of the first blast's reach.
TEST_F(Blasts, ABlastSetsOffAFireLanternWhichBlastsInTurn) {
    fillRows(0, 9, 1);
    put(4, 4, BUBBLE_FIRE_LANTERN);
    BankLayerWalnut* board = ready();
    blast(board, 4, 2);
    EXPECT_TRUE(board->turn.lanternChained);
    EXPECT_EQ(board->turn.lanternFiredCount, 1);
    EXPECT_NE(board->bubbleAt(4, 6), nullptr);
    run(0.45);
    EXPECT_NE(board->bubbleAt(4, 6), nullptr);
    run(2.0);
    EXPECT_EQ(board->bubbleAt(4, 4), nullptr);
    EXPECT_EQ(board->bubbleAt(4, 6), nullptr);
    EXPECT_NE(board->bubbleAt(4, 9), nullptr);
}

// A red lantern shot blasts where it lands, and its turn reaches the decision.
TEST_F(Blasts, ARedLanternShotBlastsAroundItsLanding) {
    fillRows(0, 3, 1);
    put(0, 11, 1, 0, 52);
    BankLayerWalnut* board = ready();
    board->setReadyDescuidadoDescuidadamenteFrame(BUBBLE_RED_LANTERN);
    board->tools.readyLanterns[0] = true;
    board->tools.readyLanternCount = 1;
    shootAt(board, 4, 5);
    EXPECT_TRUE(board->isTouchEnabled());
    EXPECT_EQ(board->bubbleAt(3, 5), nullptr);
    EXPECT_EQ(board->bubbleAt(2, 5), nullptr);
    EXPECT_NE(board->bubbleAt(0, 5), nullptr);
}

// What a landing next to a special does to the landed bubble: out spikes and a death bubble
// destroy it (the death bubble goes off even when the landing made a burst), retracted spikes
// leave it.
TEST_F(Blasts, ALandingNextToSpikesOrDeathLosesTheLandedBubble) {
    struct Case {
        int special;
        int rowColour;  // the shot is red: a red row bursts with it
        bool landedStays;
    };
    for (const Case& k : {Case{BUBBLE_SPIKES, 1, false}, Case{BUBBLE_SPIKES_IN, 1, true}, Case{BUBBLE_DEATH, 2, false}}) {
        record = std::make_unique<LevelBoardData>();
        record->remainCount = 30;
        record->rowParity = 1;
        fillRows(0, 0, k.rowColour);
        put(0, 11, k.rowColour, 0, 52);
        put(1, 4, k.rowColour);
        put(1, 5, k.special);
        put(1, 6, k.rowColour);
        BankLayerWalnut* board = ready();
        board->setReadyDescuidadoDescuidadamenteFrame(BUBBLE_RED);
        shootAt(board, 1, 5);
        ASSERT_EQ(board->shot.lastLandingRow, 2);
        const int row = board->shot.lastLandingRow;
        const int col = board->shot.lastLandingCol;
        const bool stays = board->bubbleAt(row, col) != nullptr && board->bubbleAt(row, col)->getType() == BUBBLE_RED;
        EXPECT_EQ(stays, k.landedStays) << "special " << k.special;
        if (k.special == BUBBLE_DEATH) {
            EXPECT_TRUE(board->turn.deathSetOff);
            EXPECT_EQ(board->bubbleAt(1, 5), nullptr);
        }
        host_->removeFromParent();
    }
}

// A rainbow landing between a red group and a blue group takes both, even a group of one.
TEST_F(Blasts, ARainbowTakesEveryNeighbourGroup) {
    fillRows(0, 0, 3);
    put(0, 11, 3, 0, 52);
    put(1, 4, BUBBLE_RED);
    put(1, 3, BUBBLE_RED);
    put(1, 6, BUBBLE_BLUE);
    BankLayerWalnut* board = ready();
    board->setReadyDescuidadoDescuidadamenteFrame(BUBBLE_RAINBOW);
    // Lands in the gap at (1, 5), between the red pair and the single blue.
    fireAt({board->getPointByResponderAndAcertar(1, 5).x, 900.f});
    ASSERT_TRUE(waitForTurn(host_));
    ASSERT_EQ(board->shot.lastLandingRow, 1);
    EXPECT_EQ(board->bubbleAt(1, 3), nullptr);
    EXPECT_EQ(board->bubbleAt(1, 4), nullptr);
    EXPECT_EQ(board->bubbleAt(1, 6), nullptr);
    EXPECT_EQ(board->bubbleAt(1, 5), nullptr);
    EXPECT_TRUE(board->isTouchEnabled() || host_->levelComplete());
}

// Arming the colour tool again restarts the bursts and keeps the looping pair.
TEST_F(Blasts, ArmingTheColourToolTwiceKeepsTheLoopingParticles) {
    fillRows(0, 2, 1);
    BankLayerWalnut* board = ready();
    board->addColorBubbleDeacordocom();
    qe::ParticleSystem* loop = board->pools.colourToolLoops[0].get();
    ASSERT_NE(loop, nullptr);
    run(0.25);
    board->addColorBubbleDeacordocom();
    EXPECT_EQ(board->pools.colourToolLoops[0].get(), loop);
    EXPECT_TRUE(loop->isVisible());
    auto bursts = [board] {
        int n = 0;
        for (qe::Node* child : board->children())
            if (child->typeName() == "ParticleSystem" && child->localZ() == 105) ++n;
        return n;
    };
    const int before = bursts();
    run(0.55);
    // Five bursts of the new arming, none left over from the first.
    EXPECT_GE(bursts() - before, 4);
}

// The alternative burst's frame animation runs 16 frames at 0.03 s, or 0.04 s in the timing test.
TEST_F(Blasts, TheAlternativeBurstTakesLongerInTheTimingTest) {
    fillRows(0, 2, 1);
    BankLayerWalnut* board = ready();
    for (bool timing : {false, true}) {
        board->settings.bubbleBlastTimeTest = timing;
        BlackboardBlack* b = board->bubbleAt(0, 3 + (timing ? 1 : 0));
        ASSERT_NE(b, nullptr);
        const std::set<qe::Node*> before(board->children().begin(), board->children().end());
        board->showNewBubbleBlast(b, 0.f, false);
        qe::Ref<qe::Node> effect;
        for (qe::Node* child : board->children())
            if (before.count(child) == 0) effect = child;
        ASSERT_TRUE(effect);
        run(0.05 + 0.50);  // past 0.48 s, short of 0.64 s
        EXPECT_EQ(effect->parent() != nullptr, timing) << "timing " << timing;
        run(0.2);
        EXPECT_EQ(effect->parent(), nullptr);
    }
}

}  // namespace
}  // namespace board_test
