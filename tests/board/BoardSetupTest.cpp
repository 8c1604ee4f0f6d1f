/*
 * Checks what a board looks like once it has been built from a level record, and how its intro
 * leads to play. Cells are put into the record first, then makeHost builds the board, and the
 * tests inspect bubbles, child nodes by tag, and the grid, attempt and pool tables. Timed tests
 * advance the clock with run and read the host's tally of named calls to see which stage has been
 * reached. The last two tests cover touch input, which depends on a listener agreeing to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardFixture.h"
#include "engine/base/Log.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/AtlasLabel.h"

namespace board_test {
namespace {

class BoardSetup : public BoardTest {
protected:
    static qe::Sprite* child(BlackboardBlack* b, int tag) { return dynamic_cast<qe::Sprite*>(b->childByTag(tag)); }
};

TEST_F(BoardSetup, CoversPandasAndChainsDecorateTheirBubbles) {
    fillRows(0, 0, 1);
    put(1, 0, 1, 0, 15);
    put(1, 1, 2, 0, 16);
    put(1, 2, 3, 0, 63);
    put(1, 3, 2, 0, 52);
    // For a one-way or end kind the fourth argument is the colour underneath: the bubble ends up
    // with type 1, and 47 becomes its subtype and the tag of the overlay child.
    put(1, 4, 47, 1);
    put(1, 5, 36, 3);
    put(1, 6, 20, 2, 52);  // a panda under a chain gets no panda
    record->pandaCount = 1;
    BankLayerWalnut* board = makeHost(3)->board();

    BlackboardBlack* boon = board->bubbleAt(1, 0);
    EXPECT_EQ(boon->getSubType(), 15);
    EXPECT_EQ(child(boon, 15)->sourceName(), "BadboonBubble.png");
    EXPECT_FLOAT_EQ(child(boon, 15)->scale(), 0.95f);
    EXPECT_EQ(child(board->bubbleAt(1, 1), 16)->sourceName(), "addRemainingCount.png");
    EXPECT_EQ(child(board->bubbleAt(1, 2), 63)->sourceName(), "bubble_sub_tool.png");
    EXPECT_FALSE(child(boon, board::kShadowTag)->isVisible());

    BlackboardBlack* panda = board->bubbleAt(1, 3);
    EXPECT_EQ(panda->getSubType(), 52);
    // A panda's own sprite is the empty frame; its colour 2 is drawn by the skeleton child
    // instead, so code that reads the bubble's frame name learns nothing about its colour.
    EXPECT_EQ(panda->sourceName(), "bubble_empty.png");
    auto* colour = dynamic_cast<qe::Skeleton*>(panda->childByTag(board::kPandaBubbleTag));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->file(), "spine/bubble_ani/skeletonBubble_2.skel");
    EXPECT_NE(panda->childByTag(board::kPandaPopTag), nullptr);
    EXPECT_NE(panda->childByTag(board::kPandaShellTag), nullptr);
    BlackboardBlack* figure = board->grid.pandaFigures[1][3].get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getType(), 88);
    // The figure is prepared during setup but stays hidden while the panda is still inside its
    // bubble.
    EXPECT_FALSE(figure->isVisible());
    EXPECT_EQ(figure->localZ(), 151);
    const int skin = board->grid.littlePandas[1][3]->tag();
    // The skin is picked from 1 to 5 and kept as the node's tag as well, so the number can be read
    // back without parsing the skin name.
    EXPECT_TRUE(skin >= 1 && skin <= 5);
    EXPECT_EQ(board->grid.littlePandas[1][3]->skin(), std::to_string(skin));
    EXPECT_EQ(board->grid.pandaIcons[1][3]->sourceName(), "BabyPanda.png");
    EXPECT_EQ(board->grid.pandaFigures[1][6].get(), nullptr);

    BlackboardBlack* oneWay = board->bubbleAt(1, 4);
    EXPECT_EQ(oneWay->getType(), 1);
    EXPECT_EQ(oneWay->getSubType(), 47);
    EXPECT_EQ(child(oneWay, 47)->sourceName(), "bubble_18.png");
    EXPECT_FLOAT_EQ(child(oneWay, 47)->rotation(), -61.f);
    BlackboardBlack* end = board->bubbleAt(1, 5);
    EXPECT_EQ(child(end, 36)->sourceName(), "bubble_36.png");
    EXPECT_FLOAT_EQ(child(end, 36)->rotation(), 0.f);
    EXPECT_EQ(board->bubbleAt(1, 6)->getSubType(), 20);
    EXPECT_TRUE(board->presence.chains);
}

TEST_F(BoardSetup, CountdownsNearTheBottomStartLit) {
    fillRows(0, 11, 1);
    // With the lowest row at 13, row 12 is 1 row away and starts lit, while row 2 is 11 rows away
    // and stays dim.
    put(12, 0, 127);  // lowest row 13: within eight rows
    put(2, 0, 127);
    put(13, 0, 1);
    BankLayerWalnut* board = makeHost(3)->board();
    for (int row : {12, 2}) {
        BlackboardBlack* b = board->bubbleAt(row, 0);
        auto* digits = dynamic_cast<qe::ui::AtlasLabel*>(b->childByTag(127));
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->text(), "7");
        EXPECT_EQ(board->grid.countdownValues[row][0], 7);
        const bool near = row == 12;
        EXPECT_EQ(digits->color(), near ? qe::Color3(255, 255, 255) : qe::Color3(135, 124, 100)) << row;
        EXPECT_EQ(b->childByTag(board::kCountdownParticleTag)->isVisible(), near) << row;
        EXPECT_FALSE(b->childByTag(board::kCountdownShadowTag)->isVisible());
    }
    // The flags are indexed by kind minus 125, so kind 127 uses entry 2. A flag covers the kind as
    // a whole, not a single cell.
    EXPECT_TRUE(board->presence.countdownNearBottom[2]);
}

TEST_F(BoardSetup, QuestionMarksDrawTheirOwnColourOrders) {
    fillRows(0, 0, 1);
    // Row 1 cycles through kinds 2, 3 and 4, which together with the red of row 0 puts exactly
    // four colours on the board.
    for (int c = 0; c < 11; ++c) put(1, c, c % 3 == 0 ? 2 : c % 3 == 1 ? 3 : 4);
    put(2, 0, 27);
    put(2, 5, 27);
    BankLayerWalnut* board = makeHost(3)->board();
    ASSERT_EQ(board->attempt.questionCount, 2);
    for (int k = 0; k < 2; ++k) {
        // Comparing as a set ignores the shuffled order but still catches a repeated colour, since
        // a duplicate would leave fewer than four elements. The entry after the last colour stays
        // 0.
        std::set<int> colours(board->attempt.questionColours[k], board->attempt.questionColours[k] + 4);
        EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4})) << k;
        EXPECT_EQ(board->attempt.questionColours[k][4], 0);
    }
    BlackboardBlack* second = board->bubbleAt(2, 5);
    EXPECT_TRUE(second->getQuestionMark());
    EXPECT_EQ(second->getQuestionMarkId(), 1);
    // Ids count from 0 in build order, and the bubble starts as the first colour of its own row in
    // the table.
    EXPECT_EQ(second->getType(), board->attempt.questionColours[1][0]);
    EXPECT_NE(second->childByTag(board::kQuestionMarkTag), nullptr);
    EXPECT_FALSE(second->childByTag(board::kQuestionMarkerTag)->isVisible());
}

TEST_F(BoardSetup, MoreQuestionMarksThanTheTableHoldsAreLeftOut) {
    put(0, 0, 1);
    int placed = 0;
    // Cell (0, 0) is already taken, so row 0 holds 10 marks, rows 1 to 17 hold 187, and the last 4
    // land in row 18: one more than the 200 the table has room for.
    for (int r = 0; r < 20 && placed < 201; ++r)
        for (int c = r == 0 ? 1 : 0; c < 11 && placed < 201; ++c, ++placed) put(r, c, 27);
    // The capture has to exist before the board is built, because the message is logged during
    // setup.
    qe::LogCapture log;
    BankLayerWalnut* board = makeHost(3)->board();
    EXPECT_EQ(board->attempt.questionCount, 200);
    int built = 0;
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 12; ++c)
            if (board->bubbleAt(r, c) && board->bubbleAt(r, c)->getQuestionMark()) ++built;
    EXPECT_EQ(built, 200);
    EXPECT_TRUE(log.contains("question mark"));
}

TEST_F(BoardSetup, ElvesSitOnPlainBubblesOfTheElfLevels) {
    fillRows(0, 0, 11);
    put(1, 0, 1);
    put(1, 1, 2);
    put(1, 2, 3);
    put(1, 3, 42);       // the marker draws a colour: no seat
    put(1, 4, 1, 0, 15);  // a decorated bubble: no seat
    BankLayerWalnut* board = makeHost(45)->board();
    int elves = 0;
    for (int c = 0; c < 5; ++c)
        if (board->bubbleAt(1, c)->childByTag(board::kElfTag)) {
            ++elves;
            EXPECT_EQ(board->bubbleAt(1, c)->getSubType(), 42);
            EXPECT_LT(c, 3);
        }
    // Columns 0 to 2 are the free plain bubbles, so three elves means none was lost and none went
    // to the marker or the decorated bubble.
    EXPECT_EQ(elves, 3);

    // Replacing the marker shows that the level number alone seats no elves; putting it back with
    // level 50 shows that the marker alone does not either.
    put(1, 3, 1);
    BankLayerWalnut* noMarker = makeHost(45)->board();
    for (int c = 0; c < 5; ++c) EXPECT_EQ(noMarker->bubbleAt(1, c)->childByTag(board::kElfTag), nullptr);
    put(1, 3, 42);
    BankLayerWalnut* otherLevel = makeHost(50)->board();
    for (int c = 0; c < 5; ++c) EXPECT_EQ(otherLevel->bubbleAt(1, c)->childByTag(board::kElfTag), nullptr);
}

TEST_F(BoardSetup, SmokeStonesAndPoolsAreMade) {
    fillRows(0, 0, 1);
    put(1, 0, 11);
    put(2, 2, 73);
    put(2, 6, 78);
    BankLayerWalnut* board = makeHost(3)->board();
    EXPECT_EQ(board->bubbleAt(1, 0)->childCount(), 2u);  // shadow and star
    qe::Node* large = board->bubbleAt(2, 2)->childByTag(board::kSmokeHolderTag);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->childCount(), 19u);
    // The large cloud is showing from the start, whereas the small one is built hidden and sits
    // one z level lower.
    EXPECT_TRUE(large->isVisible());
    EXPECT_EQ(board->bubbleAt(2, 2)->localZ(), 100);
    qe::Node* small = board->bubbleAt(2, 6)->childByTag(board::kSmokeHolderTag);
    EXPECT_EQ(small->childCount(), 7u);
    EXPECT_FALSE(small->isVisible());
    EXPECT_EQ(board->bubbleAt(2, 6)->localZ(), 99);
    // Pool entries are created up front and parked invisible, so play can take one without making
    // a node.
    for (const auto& label : board->pools.scoreLabels) ASSERT_TRUE(label && !label->isVisible());
    for (const auto& sprite : board->pools.effectSprites) ASSERT_TRUE(sprite && !sprite->isVisible());
}

TEST_F(BoardSetup, TheClusterRisesIntoPlaceAndTheIntroFollows) {
    fillRows(0, 8, 2);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    EXPECT_EQ(board->grid.rowSpan, 10);
    EXPECT_FLOAT_EQ(g_blastEndDelay, 1.2f);
    BlackboardBlack* b = board->bubbleAt(4, 3);
    // Bubbles start below their final place at 52 px per row: row 4 begins at 300 - 208 = 92.
    EXPECT_FLOAT_EQ(b->positionY(), 300.f - 52.f * 4);
    EXPECT_TRUE(board->shot.introRunning);
    run(0.8);
    EXPECT_EQ(b->position(), board->getPointByResponderAndAcertar(4, 3));
    EXPECT_EQ(host->count("slot 6"), 0);
    // The clock stands at 1.05 s after this step, so the slot 6 call falls between 0.8 s and 1.05
    // s, and play starts by 1.55 s.
    run(0.25);
    EXPECT_EQ(host->count("slot 6"), 1);
    EXPECT_FALSE(host->playStarted());
    run(0.5);
    EXPECT_TRUE(host->playStarted());
    EXPECT_EQ(host->count("slot 5"), 1);
    EXPECT_TRUE(board->shot.waitBubbles[0]->isVisible());
    EXPECT_FALSE(board->shot.waitBubbles[1]->isVisible());
    run(0.75);
    // Play starting does not end the intro: the flag is checked as cleared only at 2.3 s, well
    // after playStarted has become true.
    EXPECT_FALSE(board->shot.introRunning);
}

TEST_F(BoardSetup, WithoutAListenerTheBoardRefusesTouches) {
    fillRows(0, 2, 1);
    profile().setLevelPronunciar(3);
    BankLayerWalnut::LevelSource source{record.get(), &props};
    BankLayerWalnut* board = BankLayerWalnut::create(source);
    // The board is added straight to the scene with no host, so there is nobody to ask whether a
    // touch is allowed.
    scene->addChild(board);
    finishIntro(board);
    // Touch being enabled is established first; otherwise a board still blocked by its intro would
    // give the same result.
    ASSERT_TRUE(board->isTouchEnabled());
    fireAt({360, 900});
    run(1.0);
    EXPECT_FALSE(board->shot.shotFlying);
    EXPECT_EQ(board->getRemainingBubbleCount(), 30);
    EXPECT_FALSE(board->pools.aimDots[0][0]->isVisible());
}

TEST_F(BoardSetup, AListenerThatSaysNoKeepsTheAimOff) {
    fillRows(0, 2, 1);
    BoardPlayHost* host = makeHost(3);
    finishIntro(host->board());
    // Permission is withdrawn after the intro, so the refusal comes from the listener's answer at
    // touch time. The release must not fire either, since no aim was begun.
    host->allowTouch = false;
    input().touchBegan({360, 900});
    EXPECT_FALSE(host->board()->pools.aimDots[0][0]->isVisible());
    EXPECT_EQ(host->count("scene setCannonLiga"), 0);
    input().touchEnded({360, 900});
    EXPECT_FALSE(host->board()->shot.shotFlying);
}

}  // namespace
}  // namespace board_test
