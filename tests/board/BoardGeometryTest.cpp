/*
 * Builds boards from small level records and checks the mapping between cells and pixel positions
 * in both directions, plus the queries that scan the cell table. The inherited record has to be
 * filled before makeHost, because the board takes its layout from it while being built. Row parity
 * is the shared input: it sets the horizontal shift of a row, and the neighbour columns depend on
 * that same shift.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class BoardGeometry : public BoardTest {};

TEST_F(BoardGeometry, RowParityDecidesWhichRowsAreShifted) {
    for (int parity : {0, 1}) {
        record->rowParity = static_cast<float>(parity);
        put(0, 0, 1);
        BankLayerWalnut* board = makeHost(3)->board();
        const float row0 = board->getPointByResponderAndAcertar(0, 0).x;
        const float row1 = board->getPointByResponderAndAcertar(1, 0).x;
        // Columns are 60 px apart and a shifted row starts half a cell further right. With parity
        // 1, row 0 is unshifted, so column 11 lies at 30 + 11 * 60 = 690; with parity 0 it lies at
        // 60 + 11 * 60 = 720.
        EXPECT_EQ(row0, parity ? 30.f : 60.f) << "parity " << parity;
        EXPECT_EQ(row1, parity ? 60.f : 30.f) << "parity " << parity;
        EXPECT_EQ(board->getPointByResponderAndAcertar(0, 11).x, parity ? 690.f : 720.f);
        EXPECT_EQ(board->bubbleAt(0, 0)->getFlag(), parity == 1);
        scene->removeAllChildren();
    }
}

TEST_F(BoardGeometry, SpanAndOffsetFollowTheLowestRowAndTheScreen) {
    const struct {
        int lowestRow;
        bool tall;
        int span;
        float offset;
        float row0;
    } cases[] = {
        {5, false, 10, 520.f, 520.f + 636.f - 30.f},
        {5, true, 12, 624.f, 624.f + 636.f + 56.f - 30.f},
        {9, false, 10, 520.f, 520.f + 606.f},
        {20, false, 21, 1092.f, 1092.f + 606.f},
    };
    for (const auto& c : cases) {
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        put(0, 0, 1);
        put(c.lowestRow, 0, 2);
        set_18Fogosdeartificio(c.tall ? 1 : 0);
        BankLayerWalnut* board = makeHost(3)->board();
        // The span is the number of rows in use, but at least 10, or 12 on a tall screen; the
        // offset is 52 px per row of it. Lowest row 5 gives 10 and 520, while lowest row 20 gives
        // 21 and 21 * 52 = 1092.
        EXPECT_EQ(board->grid.rowSpan, c.span) << c.lowestRow << " tall " << c.tall;
        EXPECT_EQ(board->grid.boardOffsetY, c.offset);
        EXPECT_EQ(board->getPointByResponderAndAcertar(0, 0).y, c.row0);
        EXPECT_EQ(board->getPointByResponderAndAcertar(2, 0).y, c.row0 - 104.f);
        EXPECT_EQ(board->grid.lowestLevelRow, c.lowestRow);
        scene->removeAllChildren();
    }
}

TEST_F(BoardGeometry, FirstGuessUsesTheWideColumnAndNoParity) {
    put(0, 0, 1);
    BankLayerWalnut* board = makeHost(3)->board();
    ASSERT_FALSE(board->rowUnshifted(3));
    const qe::Vec2 centre = board->getPointByResponderAndAcertar(3, 11);
    EXPECT_EQ(centre.x, 720.f);
    const qe::Vec2 guess = board->getRowAndColChamarPacote(centre);
    EXPECT_EQ(guess.x, 3.f);
    EXPECT_EQ(guess.y, 11.f);
    // The 62 px columns put x = 620 of an even row in column 10, not 9 (no parity, no half cell).
    EXPECT_EQ(board->getRowAndColChamarPacote({620.f, centre.y}).y, 9.f);
    EXPECT_EQ(board->getRowAndColChamarPacote({620.f, board->getPointByResponderAndAcertar(2, 0).y}).y, 10.f);
}

TEST_F(BoardGeometry, NeighboursFollowTheRowAlignment) {
    board::Cell n[6];
    BankLayerWalnut::neighbours(4, 5, true, n);
    // Order matters to callers that index the result: two above, two below, then left and right.
    // An unshifted row touches columns c - 1 and c in the adjacent rows, a shifted one c and c +
    // 1.
    const board::Cell unshifted[6] = {{3, 4}, {3, 5}, {5, 4}, {5, 5}, {4, 4}, {4, 6}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(n[i], unshifted[i]) << i;
    BankLayerWalnut::neighbours(4, 5, false, n);
    const board::Cell shifted[6] = {{3, 5}, {3, 6}, {5, 5}, {5, 6}, {4, 4}, {4, 6}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(n[i], shifted[i]) << i;
    // Neighbours are not clipped at the edges, so callers have to test inGrid before indexing the
    // cells; here entry 0 is row -1 and entry 4 is column -1.
    BankLayerWalnut::neighbours(0, 0, true, n);
    EXPECT_FALSE(board::inGrid(n[0]));
    EXPECT_FALSE(board::inGrid(n[4]));
}

TEST_F(BoardGeometry, MaxRowAndBoardColoursReadTheCells) {
    put(0, 0, 11);
    put(0, 1, 6);
    put(1, 0, 11);
    BankLayerWalnut* board = makeHost(3)->board();
    EXPECT_EQ(board->getMaxRow(), 1);
    BubbleType list[6] = {};
    board->VilaBoardTypeData(list);
    EXPECT_EQ(list[0], BUBBLE_RED);
    EXPECT_EQ(board->getBoardTypeCount(), 1);
    for (auto& row : board->grid.cells)
        for (auto& cell : row) cell = nullptr;
    // The maximum is worked out from the cells at call time, so an emptied table gives -1 rather
    // than the row found earlier.
    EXPECT_EQ(board->getMaxRow(), -1);
}

TEST_F(BoardGeometry, TheSnapStaysInTheGridWhateverThePoint) {
    fillRows(0, 3, 1);
    BankLayerWalnut* board = makeHost(3)->board();
    for (qe::Vec2 p : {qe::Vec2{-500, 5000}, qe::Vec2{2000, -3000}, qe::Vec2{360, 20000}, qe::Vec2{-1, -1}}) {
        bool flag = false;
        const board::Cell c = board->snapCell(p, &flag);
        EXPECT_TRUE(board::inGrid(c)) << p.x << "," << p.y;
        EXPECT_EQ(board->bubbleAt(c.row, c.col), nullptr);
    }
}

}  // namespace
}  // namespace board_test
