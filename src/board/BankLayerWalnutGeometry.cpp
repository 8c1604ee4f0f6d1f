/*
 * Converts between board cells and points, and measures how far down the board is filled. The
 * height set from the level record feeds the board top, from which row centres and the guess from
 * a point back to a cell are worked out. The scans over the cells share one lower bound, and the
 * colour scan leaves the list that later draws pick from.
 */
#include "board/BankLayerWalnut.h"

#include <cmath>

#include "board/LevelBoardData.h"
#include "core/SceneGlobals.h"

namespace {

float tallShift() { return is_18Aro() ? board::kTallShift : 0.f; }
int minRowSpan() { return board::kMinRowSpan + (is_18Aro() ? 2 : 0); }

}  // namespace

// With rowParity off the odd rows are unshifted; turning it on swaps the two kinds, so row 3
// becomes shifted.
bool BankLayerWalnut::rowUnshifted(int row) const { return ((row & 1) ^ (grid.rowParity ? 1 : 0)) == 1; }

float BankLayerWalnut::boardTop() const { return grid.boardOffsetY + board::kBoardTop + tallShift(); }

float BankLayerWalnut::rowZeroHeight() const { return rowCentreY(boardTop(), 0); }

qe::Vec2 BankLayerWalnut::getPointByResponderAndAcertar(int row, int col) const {
    return {columnCentreX(rowUnshifted(row), col), rowCentreY(boardTop(), row)};
}

// The row comes back in x and the column in y. Nothing is clamped, so the caller must range-check
// the cell.
qe::Vec2 BankLayerWalnut::getRowAndColChamarPacote(qe::Vec2 point) const {
    const int row = static_cast<int>((boardTop() - point.y) / board::kRowHeight);
    const int col = static_cast<int>((point.x - 30.f * static_cast<float>(row % 2)) / board::kGuessColumnWidth);
    return {static_cast<float>(row), static_cast<float>(col)};
}

BlackboardBlack* BankLayerWalnut::bubbleAt(int row, int col) const {
    return board::inGrid(row, col) ? grid.cells[row][col].get() : nullptr;
}

// For an unshifted cell (4,3) the upper pair is (3,2) and (3,3); for a shifted one it is (3,3) and
// (3,4). Cells outside the grid are returned too.
void BankLayerWalnut::neighbours(int row, int col, bool unshifted, board::Cell out[6]) {
    const int shift = unshifted ? -1 : 0;
    out[0] = {row - 1, col + shift};
    out[1] = {row - 1, col + shift + 1};
    out[2] = {row + 1, col + shift};
    out[3] = {row + 1, col + shift + 1};
    out[4] = {row, col - 1};
    out[5] = {row, col + 1};
}

int BankLayerWalnut::lastRowInUse() const { return grid.rowSpan < board::kRows - 1 ? grid.rowSpan : board::kRows - 1; }

int BankLayerWalnut::getMaxRow() const {
    for (int r = lastRowInUse(); r >= 0; --r)
        for (int c = 0; c < board::kCols; ++c)
            if (grid.cells[r][c]) return r;
    return -1;
}

void BankLayerWalnut::setBubbleAltoHeight(int) {
    const LevelBoardData& record = levelRecord();
    int n = 0;
    for (int r = board::kRows - 1; r >= 0 && n == 0; --r)
        for (int c = 0; c < board::kCols; ++c)
            if (record.layer1(r, c) != 0) {
                n = r + 1;
                break;
            }
    // Raising the offset by one row height per row keeps the bottom edge of the span at the same
    // height, however long the level.
    if (n <= minRowSpan()) n = minRowSpan();
    grid.rowSpan = n;
    grid.boardOffsetY = board::kRowHeight * static_cast<float>(n);
}

void BankLayerWalnut::VilaBoardTypeData(BubbleType* list) {
    static constexpr BubbleType kOrder[6] = {BUBBLE_BLUE, BUBBLE_RED, BUBBLE_YELLOW, BUBBLE_GREEN, BUBBLE_PURPLE, BUBBLE_CYAN};
    bool seen[6] = {};
    attempt.boardTypeCount = 0;
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            const BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr) continue;
            for (int k = 0; k < 6; ++k)
                if (b->getType() == kOrder[k] && !seen[k]) {
                    seen[k] = true;
                    list[attempt.boardTypeCount++] = kOrder[k];
                }
        }
    // An empty board still yields one colour, so a draw over the count has something to pick.
    if (attempt.boardTypeCount == 0) {
        list[0] = BUBBLE_RED;
        attempt.boardTypeCount = 1;
    }
}

