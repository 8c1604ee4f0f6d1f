#include "BoardFixture.h"
#include "engine/node/SpriteFrameCache.h"

namespace board_test {
namespace {

class Elves : public BoardTest {
protected:
    BankLayerWalnut* ready() {
        return startBoard(&host_);
    }
    static int count(BankLayerWalnut* board) {
        int n = 0;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 12; ++c) n += board->bubbleAt(r, c) != nullptr;
        return n;
    }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(Elves, TwoReleasedElvesTakeTwoDifferentBubblesAndTheChainRunsAgain) {
    fillRows(0, 2, BUBBLE_BLUE);
    put(0, 11, BUBBLE_BLUE, 0, BUBBLE_SUB_PANDA);  // keeps the level from being won
    BankLayerWalnut* board = ready();
    const int before = count(board);
    const int serial = board->turn.serial;
    board->showElvesMove({300, 600}, 0.f);
    board->showElvesMove({400, 600}, 0.f);
    EXPECT_EQ(board->turn.elfCount, 2);
    board->showElvesMovIng();
    EXPECT_FALSE(board->isTouchEnabled());
    EXPECT_TRUE(waitForTurn(host_));
    EXPECT_EQ(count(board), before - 2);
    EXPECT_GT(board->turn.serial, serial) << "the end-of-shot chain ran again";
    EXPECT_EQ(board->turn.elfCount, 0);
    EXPECT_FALSE(board->objects.elvesPending);
}

TEST_F(Elves, WithoutAnEligibleBubbleNearTheBottomNoElfFlies) {
    // Blue on top, eleven rows of cannons below it: the blue row is out of the elves' reach.
    fillRows(0, 0, BUBBLE_BLUE);
    fillRows(1, 11, BUBBLE_CANNON_FIRST);
    BankLayerWalnut* board = ready();
    const int before = count(board);
    const int serial = board->turn.serial;
    EXPECT_LT(board->getElvesMovePos().x, 0.f);
    board->showElvesMove({300, 600}, 0.f);
    board->showElvesMovIng();
    run(1.5);
    EXPECT_EQ(count(board), before);
    EXPECT_EQ(board->turn.serial, serial);
}

TEST_F(Elves, EveryCandidateTakenLeavesTheNextElfWithoutATarget) {
    fillRows(0, 0, BUBBLE_BLUE);
    BankLayerWalnut* board = ready();
    int taken = 0;
    for (int c = 0; c < 12; ++c)
        if (board->bubbleAt(0, c)) board->objects.elfTargets[taken++] = {0, c};
    EXPECT_LT(board->getElvesMovePos().x, 0.f);
    for (int i = 0; i < 25; ++i) board->showElvesMove({300, 600}, 0.f);  // past the pool
    EXPECT_EQ(board->turn.elfCount, 20);
}

TEST_F(Elves, OnlyPlainKindsAreTargets) {
    // Bubbles made without a board: their frames come from the board's sheet.
    qe::SpriteFrameCache::instance().addSheet("board_bubbles.plist");
    struct Case {
        int type;
        int sub;
        bool eligible;
    };
    for (const Case& k : {Case{BUBBLE_RED, 0, true}, Case{BUBBLE_RED, BUBBLE_SUB_PANDA, true}, Case{BUBBLE_DIAMOND, 0, true},
                          Case{BUBBLE_LEAF_HIDDEN, 0, false}, Case{BUBBLE_CANNON_FIRST, 0, false},
                          Case{BUBBLE_RED, BUBBLE_SUB_ELF, false}, Case{BUBBLE_RED, BUBBLE_SUB_HALF_LEAF, false}}) {
        qe::Ref<BlackboardBlack> b(BlackboardBlack::initWithType(k.type));
        ASSERT_TRUE(b);
        b->setSubType(k.sub);
        EXPECT_EQ(BankLayerWalnut::checkElvesDelect(b.get()), k.eligible) << k.type << "/" << k.sub;
    }
}

// Below: a panda high up out of the elves' reach and a column of stones down to row 10, ending
// with the only bubble an elf may take.
// The elves' re-run is a turn of its own: the bubble it cut loose falls, though the shot's
// turn had dropped already.
TEST_F(Elves, WhatTheElvesCutLooseFallsInTheirReRun) {
    put(0, 11, BUBBLE_GREEN, 0, BUBBLE_SUB_PANDA);
    for (int r = 0; r <= 10; ++r) put(r, 5, BUBBLE_STONE);
    put(11, 5, BUBBLE_BLUE);
    put(12, 5, BUBBLE_STONE);  // hangs from the blue one only
    BankLayerWalnut* board = ready();
    board->turn.dropDoneThisTurn = true;
    board->showElvesMove({300, 600}, 0.f);
    board->showElvesMovIng();
    run(2.5);
    EXPECT_EQ(board->bubbleAt(11, 5), nullptr);
    EXPECT_EQ(board->bubbleAt(12, 5), nullptr) << "the stone fell";
    EXPECT_NE(board->bubbleAt(10, 5), nullptr);
}

TEST_F(Elves, AnElfOnAnExtraMovesCoverAddsTheMoves) {
    put(0, 11, BUBBLE_GREEN, 0, BUBBLE_SUB_PANDA);
    for (int r = 0; r <= 10; ++r) put(r, 5, BUBBLE_STONE);
    put(11, 5, BUBBLE_BLUE, 0, BUBBLE_SUB_ADD_MOVES);
    BankLayerWalnut* board = ready();
    const int shots = board->getRemainingBubbleCount();
    board->showElvesMove({300, 600}, 0.f);
    board->showElvesMovIng();
    run(4.0);
    EXPECT_EQ(board->bubbleAt(11, 5), nullptr);
    EXPECT_EQ(board->getRemainingBubbleCount(), shots + 2);
}

// An elf still waiting when the next shot is fired flies once that shot's turn is over.
TEST_F(Elves, AnElfReleasedBeforeAShotFliesAfterItsTurn) {
    fillRows(0, 2, BUBBLE_BLUE);
    put(0, 11, BUBBLE_GREEN, 0, BUBBLE_SUB_PANDA);
    BankLayerWalnut* board = ready();
    board->showElvesMove({300, 600}, 0.f);
    fireAt({360, 1000});
    board->showElvesMovIng();  // the shot is in the air: the flight waits
    EXPECT_TRUE(board->objects.elvesPending);
    ASSERT_TRUE(waitForTurn(host_));
    run(3.0);
    EXPECT_FALSE(board->objects.elvesPending);
    EXPECT_FALSE(board->objects.elfSkeletons[0]->isVisible()) << "the elf flew and is gone";
    EXPECT_EQ(board->turn.elfCount, 0);
}

}  // namespace
}  // namespace board_test
