/*
 * Plays the cannon step of a turn on small boards and checks where the new bubbles land, which
 * colour they have and when a cannon may fire. A test hangs cannons under a full row, marks them
 * as anchored, runs a step and compares the occupied cells before and after. Within a step the
 * searches share a claim list so that two cannons do not pick the same cell, and a done flag keeps
 * the step from running twice in a turn.
 */
#include <vector>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "BoardFixture.h"

namespace board_test {
namespace {

class Cannons : public BoardTest {
protected:
    // A full top row of red with cannons hanging below it; the cells further down are empty.
    BankLayerWalnut* ready(std::initializer_list<std::pair<int, int>> cannons) {
        fillRows(0, 0, BUBBLE_RED);
        for (auto [r, c] : cannons) put(r, c, BUBBLE_CANNON_FIRST);
        BankLayerWalnut* board = startBoard(&host_);
        // Cannons fire only while their pass flag is set, so it is set by hand here, after the
        // board exists and before the first step.
        for (auto [r, c] : cannons) board->bubbleAt(r, c)->setIsPass(true);
        return board;
    }
    // One cannon step as a new shot's, and the time for its bubbles to land.
    static void step(BankLayerWalnut* board) {
        // The flag stays set after a step, so without this reset a second call would do nothing
        // and no further turn could be played.
        board->objects.cannonStepDone = false;
        board->fireComerCreatePiscinaBubbleType();
        run(1.0);
    }
    static std::set<std::pair<int, int>> occupied(const BankLayerWalnut* board) { return occupiedCells(board, 20); }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(Cannons, EachAnchoredCannonFillsItsOwnCellNextToTheBoardAndKeepsItsColour) {
    BankLayerWalnut* board = ready({{1, 3}, {1, 4}});
    // An enabled cannon fires at each step. With false it needs two steps, one to charge and one
    // to fire.
    board->grid.cannonEnabled[0] = true;
    const auto before = occupied(board);
    step(board);
    const auto after = occupied(board);
    ASSERT_EQ(after.size(), before.size() + 2) << "two cannons, two distinct cells";
    EXPECT_TRUE(board->objects.anchoredCannonSeen);
    EXPECT_TRUE(board->turn.cannonsPresent);
    const BubbleType colour = board->bubbleAt(1, 3)->getConnonType();
    EXPECT_NE(colour, 0);
    for (auto cell : after) {
        if (before.count(cell)) continue;
        // A landed bubble must touch another one, and its flag must match the alignment of its new
        // row, not that of the cannon's row.
        EXPECT_TRUE(board->SurfistaAroundNotEmpty(cell.first, cell.second));
        EXPECT_EQ(board->bubbleAt(cell.first, cell.second)->getFlag(), board->rowUnshifted(cell.first));
    }
    step(board);
    EXPECT_EQ(board->bubbleAt(1, 3)->getConnonType(), colour) << "a cannon keeps its colour for the level";
    EXPECT_EQ(occupied(board).size(), before.size() + 4);
}

TEST_F(Cannons, ASlowCannonWarnsOneTurnAndFiresTheNext) {
    BankLayerWalnut* board = ready({{1, 5}});
    board->grid.cannonEnabled[0] = false;
    // The phase is shared by the slow cannons; starting from false makes the first step the
    // warning and the second one the shot.
    board->objects.cannonPhase = false;
    const size_t start = occupied(board).size();
    step(board);
    qe::Node* charge = board->grid.cannonFronts[1][5]->childByTag(board::kCannonFrontTag);
    ASSERT_NE(charge, nullptr);
    EXPECT_TRUE(charge->isVisible());
    EXPECT_EQ(occupied(board).size(), start);
    step(board);
    EXPECT_FALSE(charge->isVisible()) << "the charge goes with the shot";
    EXPECT_EQ(occupied(board).size(), start + 1);
}

TEST_F(Cannons, ADetachedCannonDoesNothingAndTheStepRunsOncePerTurn) {
    BankLayerWalnut* board = ready({{1, 5}});
    board->grid.cannonEnabled[0] = true;
    board->bubbleAt(1, 5)->setIsPass(false);
    const size_t start = occupied(board).size();
    step(board);
    EXPECT_FALSE(board->objects.anchoredCannonSeen);
    EXPECT_EQ(occupied(board).size(), start);
    // The step has already been spent although nothing was fired, so anchoring the cannon now
    // changes nothing. Raising the serial does not renew it either; this test calls the method
    // directly because the step helper would clear the flag.
    board->bubbleAt(1, 5)->setIsPass(true);
    board->turn.serial += 1;  // a second chain of the same shot, as the elves' re-run
    board->fireComerCreatePiscinaBubbleType();
    run(1.0);
    EXPECT_EQ(occupied(board).size(), start);
}

TEST_F(Cannons, TargetSearchSkipsClaimedCellsAndCellsWithoutNeighbours) {
    BankLayerWalnut* board = ready({{1, 5}});
    EXPECT_FALSE(board->SurfistaAroundNotEmpty(5, 5));
    EXPECT_TRUE(board->SurfistaAroundNotEmpty(1, 0));
    // A row far outside the grid counts as having no neighbours, so the question can be asked
    // without a bounds check first.
    EXPECT_FALSE(board->SurfistaAroundNotEmpty(150, 0));
    board->objects.cannonClaims.clear();
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 6; ++i) {
        const qe::Vec2 t = board->VermeCreateBoardPos(1, 5);
        // A negative x means that no target is left. Otherwise x carries the row and y the column,
        // the reverse of pixel coordinates.
        if (t.x < 0) break;
        const std::pair<int, int> cell{static_cast<int>(t.x), static_cast<int>(t.y)};
        EXPECT_TRUE(seen.insert(cell).second) << "claimed cell chosen twice";
        EXPECT_TRUE(board->checkBSameAnimal(cell.first, cell.second));
    }
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(Cannons, TheFirstTurnKnowsTheLevelHasCannons) {
    BankLayerWalnut* board = ready({{1, 5}});
    // No step has been run yet, so the value must come from starting the board and not from a
    // cannon firing.
    EXPECT_TRUE(board->turn.cannonsPresent);
}

// The fired bubble leaves the barrel on the target's side, whichever way the barrel points.
TEST_F(Cannons, TheFiredBubbleStartsTowardItsTarget) {
    BankLayerWalnut* board = ready({{1, 5}});
    BlackboardBlack* cannon = board->bubbleAt(1, 5);
    for (const board::Cell to : {board::Cell{3, 5}, board::Cell{1, 9}, board::Cell{2, 1}}) {
        SCOPED_TRACE(to.col);
        const qe::Vec2 from = cannon->position();
        const qe::Vec2 dest = board->getPointByResponderAndAcertar(to.row, to.col);
        const qe::Vec2 u = (dest - from).normalized();
        // The barrel angle is measured with x mirrored: a target straight to the left gives 0, and
        // one straight to the right, such as cell (1, 9) seen from (1, 5), gives pi.
        const float a = std::atan2(u.y, -u.x);
        // The list is copied, because firing adds a child to the board; the one not in the copy is
        // the bubble in flight.
        const std::vector<qe::Node*> before = board->children();
        board->TamanhoCannonCreateBubble(cannon, {1, 5}, to, a);
        const qe::Node* flying = nullptr;
        for (qe::Node* child : board->children())
            if (std::find(before.begin(), before.end(), child) == before.end()) flying = child;
        ASSERT_NE(flying, nullptr);
        // The bubble starts 45 px from the cannon's centre. The distance alone would also hold on
        // the far side, so the next check requires the start to be nearer to the target.
        EXPECT_NEAR(flying->position().distance(from), 45.f, 0.5f);
        EXPECT_LT(flying->position().distance(dest), from.distance(dest));
        run(0.5);
    }
}

// More cells than the first claim list held: the later searches of the step still find theirs.
TEST_F(Cannons, ManyClaimsInOneStepLeaveLaterSearchesTheirTargets) {
    fillRows(0, 9, BUBBLE_RED);
    // Emptying the even columns of rows 2 to 9 leaves 8 * 6 = 48 holes with neighbours beside
    // them, well over the 30 claims that have to be passed.
    for (int r = 2; r <= 9; ++r)
        for (int c = 0; c < 11; c += 2) put(r, c, 0);
    BankLayerWalnut* board = ready({{1, 5}});
    board->objects.cannonClaims.clear();
    std::set<std::pair<int, int>> seen;
    bool foundPastThirty = false;
    for (int i = 0; i < 60; ++i) {
        // The size is read before the search, so a success counts only when 30 or more claims were
        // already held.
        const bool pastThirty = board->objects.cannonClaims.size() >= 30;
        const qe::Vec2 t = board->VermeCreateBoardPos(1, 5);
        if (t.x < 0) break;
        EXPECT_TRUE(seen.insert({static_cast<int>(t.x), static_cast<int>(t.y)}).second);
        foundPastThirty = foundPastThirty || pastThirty;
    }
    EXPECT_TRUE(foundPastThirty);
}

// With no colour on the board the colour list is empty, which is red alone: the cannon fires
// red, whatever the queue drew for its own empty-list case.
TEST_F(Cannons, WithNoColourLeftACannonFiresRed) {
    // The usual helper would lay a red row and so put a colour on the board, which is why stones
    // are used and the setup is done by hand.
    fillRows(0, 0, BUBBLE_STONE);
    put(1, 3, BUBBLE_CANNON_FIRST);
    host_ = makeHost(3);
    BankLayerWalnut* board = host_->board();
    finishIntro(board);
    board->bubbleAt(1, 3)->setIsPass(true);
    board->grid.cannonEnabled[0] = true;
    EXPECT_EQ(board->shot.waitBubbles[1]->getType(), BUBBLE_BLUE) << "an empty list gives the queue blue";
    EXPECT_EQ(board->attempt.boardTypeCount, 0);
    const auto before = occupied(board);
    step(board);
    EXPECT_EQ(board->bubbleAt(1, 3)->getConnonType(), BUBBLE_RED);
    const auto after = occupied(board);
    ASSERT_EQ(after.size(), before.size() + 1);
    for (auto [r, c] : after)
        if (!before.count({r, c})) {
            EXPECT_EQ(board->bubbleAt(r, c)->getType(), BUBBLE_RED);
        }
}

}  // namespace
}  // namespace board_test
