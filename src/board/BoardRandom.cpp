/*
 * Thin wrappers over the engine's one shared generator, so reseeding here also shifts other users'
 * draws.
 */
#include "board/BoardRandom.h"

#include "engine/services/Clock.h"
#include "engine/services/Random.h"

namespace board_random {

void reseedFromClock() {
    const std::int64_t micros = qe::Clock::nowMicros();
    const std::int64_t seconds = micros / 1000000;
    const std::int64_t rest = micros % 1000000;
    // A reading of 5250000 gives 5 * 100 + 2500 = 3000.
    qe::seedRandom48(seconds * 100 + rest / 100);
}

std::int32_t next() { return qe::random31(); }

// A non-positive n returns 0 without using up a draw.
int below(int n) { return n > 0 ? static_cast<int>(next() % n) : 0; }

double unit() { return qe::randomUnit(); }

}  // namespace board_random
