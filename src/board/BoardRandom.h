#pragma once

#include <cstdint>

// The board's random numbers: the process-wide 48-bit generator, reseeded from the time of
// day where the board asks for it.
namespace board_random {

// Seeds the generator with seconds x 100 + microseconds / 100 of the clock's reading.
void reseedFromClock();
// A non-negative 31-bit draw.
std::int32_t next();
// next() modulo n (0 when n is not positive).
int below(int n);
// Uniform in [0, 1).
double unit();

}  // namespace board_random
