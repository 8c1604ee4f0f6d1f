/*
 * Checks a shot from the aim to its landing: which touches may aim, what the aim line shows, when
 * the flying bubble touches something and which cell it snaps to. The first tests ask the board's
 * geometry directly, with no shot fired. The later ones send touches through the input, where
 * pressing shows the aim line and letting go fires. predictLanding must name the same cell as the
 * real flight, so the tests ask it before they fire, while the board is still unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"

namespace board_test {
namespace {

class ShotFlight : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        put(0, 11, 2, 0, 52);  // a panda keeps the level open
    }
};

TEST_F(ShotFlight, ContactNeedsLessThanFortyEightPixels) {
    put(5, 5, 1);
    BankLayerWalnut* board = makeHost(3)->board();
    const qe::Vec2 c = board->getPointByResponderAndAcertar(5, 5);
    // The limit is two radii of 24 pixels, and exactly 48 is not yet contact, to the side or from
    // below.
    EXPECT_FALSE(board->checkCollideAmpla2({c.x + 48.f, c.y}));
    EXPECT_TRUE(board->checkCollideAmpla2({c.x + 47.9f, c.y}));
    EXPECT_FALSE(board->checkCollideAmpla2({c.x, c.y - 48.f}));
    EXPECT_TRUE(BankLayerWalnut::isContinenteWithBubble({0, 0}, 24, {47.99f, 0}, 24));
    EXPECT_FALSE(BankLayerWalnut::isContinenteWithBubble({0, 0}, 24, {48.f, 0}, 24));
    // The ceiling counts as contact from the centre height of row 0 up.
    EXPECT_TRUE(board->checkCollideAmpla2({300.f, board->rowZeroHeight()}));
    EXPECT_FALSE(board->checkCollideAmpla2({300.f, board->rowZeroHeight() - 1.f}));
}

// A stopped shot looks at the 4 x 4 cells from one row and one column before the cell guessed
// at its point, clipped to the grid (a shifted row has no column 11), nearest first.
TEST_F(ShotFlight, TheSnapLooksAtTheFourByFourCellsAroundTheGuess) {
    struct Case {
        int row, col;  // the cell whose centre is the point
        int firstRow, firstCol, count;
    };
    put(9, 0, 1);
    BankLayerWalnut* board = makeHost(3)->board();
    ASSERT_TRUE(board->rowUnshifted(4));
    // Row 4 is unshifted, so rows 3 and 5 are shifted. At 4,11 the block covers rows 3 to 6 and
    // columns 10 and 11; the shifted rows give one cell each and the others two, 6 in all. At 4,10
    // columns 9 to 11 give 2 + 3 + 2 + 3 = 10. At 0,0 the block starts at the corner and still has
    // all 16.
    for (const Case c : {Case{4, 4, 3, 3, 16}, Case{5, 4, 4, 3, 16}, Case{0, 0, 0, 0, 16}, Case{4, 11, 3, 10, 6},
                         Case{4, 10, 3, 9, 10}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        const board::SnapOrder order = board->snapOrder(board->getPointByResponderAndAcertar(c.row, c.col));
        EXPECT_EQ(order.firstRow, c.firstRow);
        EXPECT_EQ(order.firstCol, c.firstCol);
        EXPECT_EQ(static_cast<int>(order.count), c.count);
        ASSERT_GT(order.count, 0);
        // A cell is stored as its number within the block, four to a row: for 4,4 with the block
        // starting at 3,3 that is 1 x 4 + 1 = 5, the guessed cell itself.
        EXPECT_EQ(static_cast<int>(order.cells[0]), (c.row - c.firstRow) * 4 + (c.col - c.firstCol));
    }
}

TEST_F(ShotFlight, SnapTiesGoToTheUpperRowThenTheLeftColumn) {
    put(9, 0, 1);
    BankLayerWalnut* board = makeHost(3)->board();
    bool flag = false;
    const qe::Vec2 a = board->getPointByResponderAndAcertar(4, 4);
    const qe::Vec2 b = board->getPointByResponderAndAcertar(4, 5);
    // The point halfway between two cells is equally far from both, so only the tie rule decides:
    // left here, the upper row below.
    EXPECT_EQ(board->snapCell((a + b) * 0.5f, &flag), (board::Cell{4, 4}));
    const qe::Vec2 below = board->getPointByResponderAndAcertar(5, 4);
    EXPECT_EQ(board->snapCell((a + below) * 0.5f, &flag), (board::Cell{4, 4}));
    // snapCell also hands back whether the landing row is unshifted, which the placed bubble needs
    // as its flag.
    EXPECT_EQ(flag, board->rowUnshifted(4));
}

// Column 11 of a shifted row would stand past the wall, half off the screen: row 0 too.
TEST_F(ShotFlight, ShiftedRowsNeverTakeTheEdgeColumn) {
    for (const int row : {3, 0}) {
        SCOPED_TRACE(row);
        freshRecord();
        // Picks the parity that makes the row under test a shifted one; the assertion below makes
        // sure of it.
        record->rowParity = row == 0 ? 0 : 1;
        put(9, 0, 1);
        // freshRecord() dropped the panda from SetUp, so the level gets another.
        put(1, 0, 2, 0, 52);
        BankLayerWalnut* board = makeHost(3)->board();
        ASSERT_FALSE(board->rowUnshifted(row));
        bool flag = false;
        // Aims the snap at the very point where column 11 would have its centre; it must give way
        // to column 10.
        const board::Cell c = board->snapCell(board->getPointByResponderAndAcertar(row, 11), &flag);
        EXPECT_EQ(c.row, row);
        EXPECT_EQ(c.col, 10);
        // Nor does any aim, up the right wall or after a bounce off the left one.
        for (float x = -0.9f; x <= 0.9f; x += 0.01f) {
            const board::Cell landing = board->predictLanding(qe::Vec2{x, 1.f}.normalized());
            EXPECT_FALSE(landing.col == 11 && !board->rowUnshifted(landing.row)) << x << " " << landing.row;
        }
    }
}

TEST_F(ShotFlight, AFullNeighbourhoodSnapsToTheNearestFreeCellNotOntoABubble) {
    // Fills rows 0 to 6, so all the cells around the guess at 3,5 are taken.
    for (int r = 0; r <= 6; ++r)
        for (int c = 0; c < 12; ++c) put(r, c, 1);
    BankLayerWalnut* board = makeHost(3)->board();
    bool flag = false;
    const board::Cell c = board->snapCell(board->getPointByResponderAndAcertar(3, 5), &flag);
    EXPECT_EQ(board->bubbleAt(c.row, c.col), nullptr);
    // The search has to widen beyond its usual block, and row 7 is the first with a free cell.
    EXPECT_EQ(c.row, 7);
    EXPECT_EQ(flag, board->rowUnshifted(7));
}

TEST_F(ShotFlight, AShotStraightUpAnEmptyColumnStopsAtRowZero) {
    fillRows(0, 0, 3);
    // Opens a gap in the top row around column 5, so that nothing but the ceiling can stop the
    // shot.
    for (int c = 4; c <= 7; ++c) put(0, c, 0);
    props.bubbleOrder[0] = std::vector<int>(30, 1);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    const qe::Vec2 target = board->getPointByResponderAndAcertar(0, 5);
    fireAt({target.x, 900.f});
    ASSERT_TRUE(board->shot.shotFlying);
    // While a shot flies the board must not take another, whichever of the two switches holds it
    // back.
    EXPECT_FALSE(board->isTouchEnabled() && board->shot.canShoot);
    run(2.0);
    EXPECT_EQ(board->shot.lastLandingRow, 0);
    EXPECT_EQ(board->bubbleAt(0, board->shot.lastLandingCol)->getType(), 1);
    EXPECT_EQ(host->count("slot 2 29"), 1);
}

TEST_F(ShotFlight, ShotsBounceOffTheWallsAndLandWhereTheAimLineSaid) {
    store->setBool("sound", true);
    fillRows(0, 1, 3);
    props.bubbleOrder[0] = std::vector<int>(30, 1);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    // A unit vector: 0.9 across leaves the square root of 0.19, about 0.44, upwards, flat enough
    // to meet a wall.
    const qe::Vec2 d{0.9f, std::sqrt(1.f - 0.81f)};
    // Asked before the shot, since the landed bubble would change the answer. It also fills in the
    // bounce points checked next.
    const board::Cell predicted = board->predictLanding(d);
    EXPECT_NE(board->shot.bouncePoint1, qe::Vec2{});
    fireAt(board::kLauncher + d * 300.f);
    run(3.0);
    EXPECT_EQ(board->shot.lastLandingRow, predicted.row);
    EXPECT_EQ(board->shot.lastLandingCol, predicted.col);
    const auto effects = qe::Audio::shared().recorder()->effects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "pc_ape_apesar.wav"), effects.end());
}

TEST_F(ShotFlight, TheAimGateRefusesFlatAndDownwardDirectionsAndTheBandEdges) {
    fillRows(0, 1, 3);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    // 0.9 across is the flattest direction tried that still aims; 0.91 is refused.
    const qe::Vec2 steep = board::kLauncher + qe::Vec2{0.9f, std::sqrt(1.f - 0.81f)} * 300.f;
    const qe::Vec2 flat = board::kLauncher + qe::Vec2{0.91f, std::sqrt(1.f - 0.91f * 0.91f)} * 300.f;
    // The last two points lie at heights 256 and 1216, the edges of the band that takes touches,
    // and the edges themselves do not count as inside.
    for (qe::Vec2 p : {flat, qe::Vec2{700, 270}, qe::Vec2{360, 0.2f * 1280}, qe::Vec2{360, 0.95f * 1280}}) {
        fireAt(p);
        EXPECT_FALSE(board->shot.shotFlying) << p.x << "," << p.y;
    }
    // The same touch handling does accept the steep point, which shows that the refusals above
    // came from the gate.
    input().touchBegan(steep);
    EXPECT_TRUE(board->pools.aimDots[0][0]->isVisible());
    EXPECT_TRUE(board->pools.landingMarker->isVisible());
    input().touchEnded(steep);
    EXPECT_TRUE(board->shot.shotFlying);
    EXPECT_FALSE(board->pools.aimDots[0][0]->isVisible());
}

TEST_F(ShotFlight, TheLongAimLineRunsPastItsBouncesToTheLandingCell) {
    fillRows(0, 1, 3);
    props.bubbleOrder[0] = std::vector<int>(30, 1);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    const qe::Vec2 d{0.85f, std::sqrt(1.f - 0.85f * 0.85f)};
    input().touchBegan(board::kLauncher + d * 300.f);
    int shown = 0;
    for (const auto& dot : board->pools.aimDots[0])
        if (dot->isVisible()) ++shown;
    EXPECT_GT(shown, 10);
    EXPECT_LE(shown, 90);
    EXPECT_NE(board->shot.bouncePoint1, qe::Vec2{});
    EXPECT_EQ(board->pools.aimDots[0][0]->sourceName(), "bubble_point_light_1.png");
    // The marker stands on the centre of the predicted cell, not where the bubble would touch.
    EXPECT_EQ(board->pools.landingMarker->position(), board->shot.predictedLandingCentre);
    EXPECT_GT(host->count("scene setCannonLiga"), 0);
    input().touchEnded(board::kLauncher + d * 300.f);

    // Once the colour tool is armed the dots change to the grey picture; looking at the third line
    // shows that the change is not limited to the first.
    board->tools.colourToolArmed = true;
    board->updateLine(1, true);
    EXPECT_EQ(board->pools.aimDots[2][99]->sourceName(), "bubble_point_gray_light.png");
    EXPECT_EQ(host->count("scene updateArrowVela 1 1"), 1);
}

// A shorter aim hides the dots the longer one showed, while the dots march; the shot hides
// every dot for good.
TEST_F(ShotFlight, EveryDotALongerAimShowedIsHiddenByAShorterAimAndByTheShot) {
    fillRows(0, 1, 3);
    props.bubbleOrder[0] = std::vector<int>(30, 1);
    BoardPlayHost* host = makeHost(3);
    BankLayerWalnut* board = host->board();
    finishIntro(board);
    auto shown = [&] {
        int n = 0;
        for (const auto& line : board->pools.aimDots)
            for (const auto& dot : line) n += dot->isVisible() ? 1 : 0;
        return n;
    };
    // The highest visible dot rather than their number, because the check below needs to know
    // where the line ends.
    auto lastShown = [&] {
        int last = -1;
        for (int i = 0; i < board::kAimDots; ++i)
            if (board->pools.aimDots[0][i]->isVisible()) last = i;
        return last;
    };
    const qe::Vec2 along = board::kLauncher + qe::Vec2{0.85f, std::sqrt(1.f - 0.85f * 0.85f)} * 300.f;
    const qe::Vec2 straight = board::kLauncher + qe::Vec2{0.f, 300.f};
    input().touchBegan(along);
    // Gives the dots time to march, so that the hiding is tested on a moving line.
    run(0.3);
    const int longLine = lastShown();
    input().touchMoved(straight);
    run(0.3);
    const int shortLine = lastShown();
    // If the second aim were not shorter, the loop below would prove nothing.
    ASSERT_LT(shortLine, longLine);
    for (int i = shortLine + 1; i < board::kAimDots; ++i) EXPECT_FALSE(board->pools.aimDots[0][i]->isVisible()) << i;
    input().touchEnded(straight);
    EXPECT_EQ(shown(), 0);
    // Time passes after the shot to show that the march does not bring a dot back.
    run(1.5);
    EXPECT_EQ(shown(), 0);
}

TEST_F(ShotFlight, ATouchDuringTheIntroFinishesItInsteadOfAiming) {
    fillRows(0, 14, 3);
    BoardPlayHost* host = makeHost(3);
    // The intro is left running here on purpose, unlike in the tests that call finishIntro().
    BankLayerWalnut* board = host->board();
    run(0.1);
    fireAt({360, 900});
    // The touch is spent on ending the intro, so it neither aims nor fires.
    EXPECT_TRUE(board->shot.introSkipped);
    EXPECT_FALSE(board->shot.shotFlying);
    // The normal intro of 15 rows ends at 2.7 s; the fast one moves the cluster in about
    // 0.4 s and then plays the intro steps (1.3 s).
    run(1.85);
    // 0.1 + 0.4 + 1.3 = 1.8 s fits into the 1.95 s run so far, while the normal intro would still
    // be going until 2.7 s.
    EXPECT_FALSE(board->shot.introRunning);
    // The shortened intro must still leave the lowest row exactly on its grid points.
    EXPECT_EQ(board->bubbleAt(14, 0)->position(), board->getPointByResponderAndAcertar(14, 0));
}

}  // namespace
}  // namespace board_test
