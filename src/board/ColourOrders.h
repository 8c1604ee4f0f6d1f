#pragma once
// The launcher colours of each attempt at a level, a row per attempt, 0 where no colour was
// drawn yet. A level is played a few attempts at a time, so a row is made on its first use:
// the full table would be 400 KB to clear for every board.

#include <array>
#include <cstddef>
#include <memory>

#include "board/BoardConstants.h"

namespace board {

class ColourOrders {
public:
    // The row, made (all zeros) on first use.
    int* operator[](int row) {
        std::unique_ptr<int[]>& r = rows_[static_cast<std::size_t>(row)];
        if (!r) r = std::make_unique<int[]>(kOrderColumns);
        return r.get();
    }
    // Every row back to zeros.
    void clear() {
        for (auto& r : rows_) r.reset();
    }

private:
    std::array<std::unique_ptr<int[]>, kOrderRows> rows_;
};

}  // namespace board
