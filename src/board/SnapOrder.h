#pragma once

#include <cstdint>

namespace board {

// The cells a shot stopped at a point snaps to, nearest first (the 4 x 4 around the row and
// column guessed, a tie going to the one looked at first), whatever stands in them.
struct SnapOrder {
    std::uint8_t count;
    std::int16_t firstRow;
    std::int16_t firstCol;
    std::uint8_t cells[16];  // row offset * 4 + column offset
};

}  // namespace board
