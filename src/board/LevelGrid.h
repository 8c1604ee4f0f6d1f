#pragma once

#include "board/LevelBoardData.h"

// Cell steps on the level grid. A row is unshifted when (row & 1) XOR parity is 1; from an
// unshifted row the upper and lower neighbours are at columns c - 1 and c, from a shifted row
// at c and c + 1. Shifted rows use columns 0..10 only (column 11 lies on the screen edge).
namespace levels {

enum class Step { Left, Right, UpLeft, UpRight, DownLeft, DownRight };

inline constexpr Step kAllSteps[6] = {Step::UpLeft,   Step::UpRight, Step::DownLeft,
                                      Step::DownRight, Step::Left,    Step::Right};

constexpr bool rowUnshifted(int row, bool parity) { return (((row & 1) ^ (parity ? 1 : 0)) == 1); }

constexpr bool cellUsable(int row, int col, bool parity) {
    return row >= 0 && row < LevelBoardData::kRows && col >= 0 &&
           col < (rowUnshifted(row, parity) ? LevelBoardData::kCols : LevelBoardData::kCols - 1);
}

struct Cell {
    int row;
    int col;
};

constexpr Cell step(Cell c, Step s, bool parity) {
    const int shift = rowUnshifted(c.row, parity) ? -1 : 0;
    switch (s) {
        case Step::Left: return {c.row, c.col - 1};
        case Step::Right: return {c.row, c.col + 1};
        case Step::UpLeft: return {c.row - 1, c.col + shift};
        case Step::UpRight: return {c.row - 1, c.col + shift + 1};
        case Step::DownLeft: return {c.row + 1, c.col + shift};
        case Step::DownRight: return {c.row + 1, c.col + shift + 1};
    }
    return c;
}

// Inside the 150 x 12 grid (the board's own neighbour test, not the usable-column rule).
constexpr bool inGrid(Cell c) {
    return c.row >= 0 && c.row < LevelBoardData::kRows && c.col >= 0 && c.col < LevelBoardData::kCols;
}

}  // namespace levels
