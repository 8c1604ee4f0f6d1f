/*
 * Draws distinct random numbers by rejection: zeros and repeats are thrown away and drawn again.
 */
#include "core/RandomDraws.h"

#include <cstdint>

#include "engine/services/Clock.h"
#include "engine/services/Random.h"

int JogadorArray(int value, const int* values, int count) {
    for (int i = 0; values != nullptr && i < count; ++i) {
        if (values[i] == value)
            return 0;
    }
    return 1;
}

int DeveArray(int* out, int count, int range) {
    if (out == nullptr || count <= 0)
        return 0;
    // Clamping is what lets the loop end: count 5 with range 4 draws three values, then writes two
    // zeros. A range of 1 or less draws nothing, so the modulo never sees zero.
    const int available = range > 1 ? range - 1 : 0;
    const int wanted = count < available ? count : available;
    qe::seedRandom48(qe::Clock::nowMicros() / 1000);
    int stored = 0;
    while (stored < wanted) {
        const int g = qe::random31() % range;
        if (g != 0 && JogadorArray(g, out, stored) != 0)
            out[stored++] = g;
    }
    for (int i = stored; i < count; ++i)
        out[i] = 0;
    return stored;
}
