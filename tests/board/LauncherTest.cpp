/*
 * Exercises the launcher queue: the ready bubble, the two waiting behind it, the colour order that
 * feeds them and the shot count that limits them. Tests set the colour order before making a host,
 * finish the intro, then tap or fire at screen points and compare the bubbles with the order.
 * Swaps change the slots at once and move the bubbles afterwards, so positions are read only after
 * the clock has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/ShotReport.h"

namespace board_test {
namespace {

class Launcher : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        fillRows(0, 1, 3);
        // Put after the rows so that it replaces their last cell; it keeps red on the board once
        // the yellow is cleared.
        put(0, 11, 2, 0, 52);
    }
    // Lands a shot straight up the middle and waits for the turn to end.
    static void shoot(BoardPlayHost* host) {
        fireAt({360, 900});
        // A failed ASSERT returns from shoot only; the calling test carries on.
        ASSERT_TRUE(waitForTurn(host));
    }
};

TEST_F(Launcher, TheQueueFollowsTheOrderThenTheColoursLeft) {
    props.bubbleOrder[0] = {3, 1, 4};
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    EXPECT_EQ(board->shot.readyBubble->getType(), 3);
    EXPECT_EQ(board->shot.waitBubbles[0]->getType(), 1);
    EXPECT_TRUE(board->shot.waitBubbles[0]->isVisible());
    EXPECT_FALSE(board->shot.waitBubbles[1]->isVisible());
    shoot(host);
    // The yellow shot cleared the yellow rows; only the red panda's bubble is left, so the
    // new bubble is red and so is the ready one, whatever the order said.
    EXPECT_EQ(board->shot.readyBubble->getType(), 2);
    EXPECT_EQ(board->shot.waitBubbles[1]->getType(), 2);
    EXPECT_EQ(board->getRemainingBubbleCount(), 29);
    // The three listed colours fill columns 0 to 2, so the newly drawn red is written back at
    // column 3.
    EXPECT_EQ(board->attempt.colourOrder[0][3], 2);
}

TEST_F(Launcher, OrderColumnsAndAttemptRowsWrapToOne) {
    put(2, 0, 71);
    BankLayerWalnut* board = makeHost(3)->board();
    // Both counters lie past the table and fall back to 1: the colour is read at row 0 (attempt
    // 1), column 1, and the column counter then moves on to 2.
    board->attempt.colourOrderNext = 491;
    board->attempt.attemptNumber = 191;
    board->attempt.colourOrder[0][1] = 71;
    EXPECT_EQ(board->randomPaoPao()->getType(), 71);
    EXPECT_EQ(board->attempt.colourOrderNext, 2);
    EXPECT_EQ(board->attempt.attemptNumber, 1);
}

TEST_F(Launcher, TappingTheQueueSwapsItUnlessOneShotIsLeft) {
    props.bubbleOrder[0] = {1, 2, 4};
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    // A touch this low lands on the queue, so it swaps instead of firing.
    fireAt({360, 220});
    EXPECT_FALSE(board->shot.shotFlying);
    EXPECT_EQ(board->shot.readyBubble->getType(), 2);
    EXPECT_EQ(board->shot.waitBubbles[0]->getType(), 1);
    EXPECT_EQ(host->count("slot 16"), 1);
    run(0.3);
    EXPECT_EQ(board->shot.readyBubble->position(), board::kLauncher);
    EXPECT_EQ(board->shot.waitBubbles[0]->position(), board::kWaitSlot[0]);

    board->setRemainingBubbleCount(1);
    board->onSwapBubble();
    EXPECT_EQ(board->shot.readyBubble->getType(), 2);
}

TEST_F(Launcher, TheThreeBubbleQueueRotatesWithMoreThanTwoShots) {
    props.bubbleOrder[0] = {1, 2, 4};
    BankLayerWalnut* board = makeHost(3)->board();
    finishIntro(board);
    board->shot.superSwapOn = true;
    board->onSwapBubble();
    // The rotation moves the waiting bubbles one place forward and the ready one to the back: 1,
    // 2, 4 becomes 2, 4, 1.
    EXPECT_EQ(board->shot.readyBubble->getType(), 2);
    EXPECT_EQ(board->shot.waitBubbles[0]->getType(), 4);
    EXPECT_EQ(board->shot.waitBubbles[1]->getType(), 1);
    // With two shots left only the first two places trade, so 2, 4, 1 becomes 4, 2, 1 and the last
    // one stays.
    board->setRemainingBubbleCount(2);
    board->onSwapBubble();
    EXPECT_EQ(board->shot.readyBubble->getType(), 4);
    EXPECT_EQ(board->shot.waitBubbles[0]->getType(), 2);
    EXPECT_EQ(board->shot.waitBubbles[1]->getType(), 1);
}

TEST_F(Launcher, FewShotsLeftHideTheQueueAndCallThePanel) {
    store->setInt("versions", 12);
    // One shot takes the count from 6 to 5, where the panel call is expected.
    props.remainCount = 6;
    props.bubbleOrder[0] = std::vector<int>(10, 3);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    shoot(host);
    EXPECT_EQ(host->count("slot 9"), 1);
    EXPECT_EQ(host->count("panel BoneAddBubbleBtn"), 1);
    board->setRemainingBubbleCount(2);
    board->changeArrozToReady();
    run(0.3);
    EXPECT_EQ(board->getRemainingBubbleCount(), 1);
    EXPECT_FALSE(board->shot.waitBubbles[0]->isVisible());
    EXPECT_FALSE(board->shot.waitBubbles[1]->isVisible());
}

// A swap with a lantern loaded keeps the lantern at the launcher: the bubble coming in carries
// it and its mark, the one going out waits with the colour it had before the lantern. The next
// shot is the lantern's, the one after it a plain bubble without a mark.
TEST_F(Launcher, ASwapKeepsTheLoadedLanternAtTheLauncher) {
    for (const bool three : {false, true}) {
        SCOPED_TRACE(three ? "three-bubble queue" : "two-bubble queue");
        freshRecord();
        fillRows(0, 1, 3);
        put(0, 11, 2, 0, 52);
        // Yellow at the launcher, red waiting (in each attempt's row), both on the board.
        props.bubbleOrder[0] = props.bubbleOrder[1] = {3, 2, 3, 3, 3, 3};
        BoardPlayHost* host = makeHost(3);
        BankLayerWalnut* board = host->board();
        finishIntro(board);
        board->shot.superSwapOn = three;
        // Plain pointers to both bubbles are kept to prove that the objects themselves change
        // places, not just their types.
        BlackboardBlack* waiting = board->shot.waitBubbles[0].get();
        BlackboardBlack* loaded = board->shot.readyBubble.get();
        board->onRedLantern();
        std::vector<ShotReport> reports;
        setShotObserver([&reports](const ShotReport& r) { reports.push_back(r); });
        fireAt(board::kWaitSlot[0]);
        run(0.3);
        BlackboardBlack* ready = board->shot.readyBubble.get();
        EXPECT_EQ(ready, waiting);
        EXPECT_EQ(ready->getType(), BUBBLE_RED_LANTERN);
        EXPECT_EQ(board->shot.lanternBubble.get(), ready);
        // The saved colour has to follow the swap: it is now the red of the incoming bubble, not
        // the yellow of the first.
        EXPECT_EQ(board->shot.savedReadyType, 2);
        EXPECT_NE(ready->childByTag(board::kLanternMarkTags[0]), nullptr);
        EXPECT_EQ(loaded->getType(), 3) << "the bubble that carried the lantern waits as it was";
        EXPECT_EQ(loaded->childByTag(board::kLanternMarkTags[0]), nullptr);
        // The outgoing bubble goes to the back: slot 1 in the rotating queue, slot 0 in a plain
        // trade.
        EXPECT_EQ(board->shot.waitBubbles[three ? 1 : 0].get(), loaded);
        EXPECT_EQ(board->shot.waitTypes[three ? 1 : 0], 3);
        EXPECT_TRUE(board->tools.readyLanterns[0]);

        fireAt({360, 900});
        ASSERT_TRUE(waitForTurn(host));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, "red-lantern");
        EXPECT_GT(reports[0].popped, 0) << "a plain red shot pops nothing among the yellow";
        EXPECT_EQ(board->bubbleAt(2, 5), nullptr) << "the blast took the shot's own cell";
        EXPECT_EQ(board->tools.readyLanternCount, 0);
        if (three) board->onSwapBubble();  // in this queue it waits second
        run(0.3);
        ASSERT_EQ(board->shot.readyBubble.get(), loaded);
        EXPECT_EQ(loaded->getType(), 3);
        fireAt({360, 900});
        ASSERT_TRUE(waitForTurn(host));
        // The observer holds a reference to reports, so it is removed before the loop body ends
        // and the vector goes away.
        setShotObserver({});
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[1].kind, "yellow");
        for (const BlackboardBlack* b : {board->shot.readyBubble.get(), board->shot.waitBubbles[0].get()})
            for (int tag : board::kLanternMarkTags) EXPECT_EQ(b->childByTag(tag), nullptr);
    }
}

}  // namespace
}  // namespace board_test
