/*
 * Arms the launcher's tools one after another on a small board and checks the ready bubble, the
 * saved type, the tool flags and the events sent to the host. Most tests call the board's handlers
 * directly and read the state at once; only the colour guide test fires a shot and waits for the
 * turn to end.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class Arming : public BoardTest {
protected:
    // Rows 0 and 1 are blue except for the green corner, so blue and green are the only colours on
    // the board. The queue test depends on that.
    BankLayerWalnut* ready(int level = 3) {
        fillRows(0, 1, BUBBLE_BLUE);
        put(0, 11, BUBBLE_GREEN, 0, BUBBLE_SUB_PANDA);  // a group of its own: no shot here wins
        return startBoard(&host_, level);  // every launcher bubble red
    }
    // A missing child and a hidden one both count as not shown, so a false result doesn't tell
    // which it was.
    static bool markShown(BlackboardBlack* b, int tag) {
        qe::Node* mark = b->childByTag(tag);
        return mark != nullptr && mark->isVisible();
    }
    BoardPlayHost* host_ = nullptr;
};

// The third press repeats a lantern: the count stays at 2, yet the host still hears of all three
// presses. The saved type must remain the colour from before the first press, or disarming would
// bring back a lantern. The side bubble stays hidden until the merge update, which gives it the
// same two marks.
TEST_F(Arming, TwoLanternsMakeTheYellowShotCarryBothMarks) {
    BankLayerWalnut* board = ready();
    BlackboardBlack* ready = board->shot.readyBubble.get();
    const BubbleType before = ready->getType();
    board->EstacaodeonibusBtnRedLantern();
    board->onBtnYellowGalo();
    board->onBtnYellowGalo();  // the same lantern again
    EXPECT_EQ(board->tools.readyLanternCount, 2);
    EXPECT_EQ(ready->getType(), BUBBLE_YELLOW_LANTERN);
    EXPECT_TRUE(markShown(ready, 102));
    EXPECT_TRUE(markShown(ready, 101));
    EXPECT_EQ(board->shot.savedReadyType, before) << "saved before the first lantern";
    EXPECT_TRUE(board->tools.toolLocked);
    EXPECT_EQ(host_->count("slot 8 1"), 3);
    BlackboardBlack* side = board->shot.leftSideBubble.get();
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->isVisible());
    board->updateMergeToolCompanhia();
    EXPECT_TRUE(side->isVisible());
    EXPECT_TRUE(markShown(side, 101));
    EXPECT_TRUE(markShown(side, 102));
    EXPECT_FALSE(markShown(side, 100));
}

// The saved type is the telling check: had the parrot saved while the rainbow was still showing,
// cancelling would restore a rainbow. Arming sets all four lanterns, and the update call then
// clears the flags, the count and the mark together.
TEST_F(Arming, TheParrotOverTheColourToolRestoresTheColourAndDisarmsBackToIt) {
    BankLayerWalnut* board = ready();
    BlackboardBlack* ready = board->shot.readyBubble.get();
    const BubbleType colour = ready->getType();
    board->onDarColorBubble();
    EXPECT_EQ(ready->getType(), BUBBLE_RAINBOW);
    board->onBtnParrot();
    EXPECT_FALSE(board->tools.colourToolArmed);
    EXPECT_TRUE(board->tools.parrotArmed);
    EXPECT_EQ(board->tools.readyLanternCount, 4);
    EXPECT_EQ(board->shot.savedReadyType, colour);
    board->VariosUpdateParrotToolMultar();
    EXPECT_EQ(ready->getType(), colour);
    EXPECT_EQ(board->tools.readyLanternCount, 0);
    for (bool l : board->tools.readyLanterns) EXPECT_FALSE(l);
    EXPECT_FALSE(markShown(ready, 102));
    EXPECT_EQ(host_->count("slot 22"), 1);
    EXPECT_EQ(host_->count("slot 23"), 1);
}

// Level 11 is passed to get the colour guide. The tool has to survive both the state update and a
// complete shot, so the next ready bubble is a rainbow although the level's order holds plain
// colours.
TEST_F(Arming, OnTheColourGuideLevelTheRainbowStaysArmed) {
    BankLayerWalnut* board = ready(11);
    board->onDarColorBubble();
    board->OkUpdateColorBoaState();
    EXPECT_TRUE(board->tools.colourToolArmed);
    EXPECT_TRUE(board->shot.colourGuideActive);
    fireAt({360, 1000});
    ASSERT_TRUE(waitForTurn(host_));
    EXPECT_EQ(board->shot.readyBubble->getType(), BUBBLE_RAINBOW) << "every later ready bubble is a rainbow";
}

TEST_F(Arming, SuperSwapShowsTheThirdBubbleOnlyWithThreeShotsLeft) {
    for (int left : {2, 3}) {
        SCOPED_TRACE(left);
        BankLayerWalnut* board = ready();
        board->setRemainingBubbleCount(left);
        // Hidden by hand, so that if it is visible afterwards the swap must have shown it. With 2
        // shots left it stays hidden; with 3 it appears.
        board->shot.waitBubbles[1]->setVisible(false);
        board->AmbientedetrabalhoBtnSuperSwap();
        EXPECT_TRUE(board->shot.superSwapOn);
        EXPECT_EQ(board->shot.waitBubbles[1]->isVisible(), left >= 3);
        scene->removeAllChildren();
    }
}

// Purple is put on the ready and first waiting bubbles because the board has none. The first pass
// changes nothing while the tool is armed; once it is disarmed, the second recolours both and
// keeps the stored waiting type in step.
TEST_F(Arming, TheQueueTakesAColourStillOnTheBoardUnlessATargetedToolIsArmed) {
    BankLayerWalnut* board = ready();
    for (BlackboardBlack* b : {board->shot.readyBubble.get(), board->shot.waitBubbles[0].get()}) board->changeBubble(b, BUBBLE_PURPLE);
    board->changeBubble(board->shot.waitBubbles[1].get(), BUBBLE_GREEN);
    board->onMelhorDelectMaisBubble();
    board->changeBubbleCorreto();
    EXPECT_EQ(board->shot.readyBubble->getType(), BUBBLE_PURPLE) << "left alone while delete five is armed";
    board->showReadyQuadronegroAni();
    board->changeBubbleCorreto();
    for (BlackboardBlack* b : {board->shot.readyBubble.get(), board->shot.waitBubbles[0].get()}) {
        const BubbleType t = b->getType();
        EXPECT_TRUE(t == BUBBLE_BLUE || t == BUBBLE_GREEN) << "purple is on no bubble of the board: " << t;
    }
    EXPECT_EQ(board->shot.waitTypes[0], board->shot.waitBubbles[0]->getType());
    EXPECT_EQ(board->shot.waitBubbles[1]->getType(), BUBBLE_GREEN) << "a colour on the board stays";
}

// The lock is set by hand to show that arming is refused, then lifted. An armed fireball leaves
// the bubble's type alone and shows through a pooled particle, so cancelling has to remove the
// added children as well as clear the flag.
TEST_F(Arming, TheFireballShowsOnTheReadyBubbleAndCancellingGivesItsKindBack) {
    BankLayerWalnut* board = ready();
    BlackboardBlack* ready = board->shot.readyBubble.get();
    const BubbleType colour = ready->getType();
    board->tools.toolLocked = true;
    board->onBtnFireballMais();
    EXPECT_FALSE(board->tools.fireballArmed) << "a lantern from the bar locks the fireball out";
    board->tools.toolLocked = false;
    board->onBtnFireballMais();
    EXPECT_TRUE(board->tools.fireballArmed);
    EXPECT_EQ(ready->getType(), colour);
    EXPECT_NE(board->pools.fireballParticles[0], nullptr);
    board->MaiscedoFireballBubbleState(false);
    board->showReadyQuadronegroAni();
    EXPECT_FALSE(board->tools.fireballArmed);
    EXPECT_EQ(ready->getType(), colour);
    EXPECT_EQ(ready->childByTag(board::kShadowTag), nullptr) << "the fireball's children went with it";
    EXPECT_EQ(host_->count("panel clearToolSelection 14"), 1);
}

}  // namespace
}  // namespace board_test
