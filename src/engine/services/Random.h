#pragma once

#include <cstdint>

namespace qe {

// A 48-bit linear congruential generator: x' = (0x5DEECE66D * x + 0xB) mod 2^48.
// Seeded as the C library's srand48 does (high 32 bits = seed, low 16 bits = 0x330E), it yields
// exactly the sequences of lrand48 (top 31 bits), mrand48 (top 32 bits, signed) and drand48
// (x / 2^48) for that seed.
class Random48 {
public:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr std::uint64_t kIncrement = 0xBULL;
    static constexpr std::uint64_t kMask = (1ULL << 48) - 1;

    // An unseeded generator starts from state 0, as the C library's does.
    Random48() = default;
    explicit Random48(std::int64_t seed) { seed48(seed); }

    // Only the low 32 bits of the seed count.
    void seed48(std::int64_t seed) {
        state_ = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
    }
    std::uint64_t state() const { return state_; }
    void setState(std::uint64_t state) { state_ = state & kMask; }

    // Uniform in [0, 2^31).
    std::int32_t next31() { return static_cast<std::int32_t>(step() >> 17); }
    // Uniform in [-2^31, 2^31).
    std::int32_t nextSigned32() {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(step() >> 16));
    }
    // Uniform in [0, 1), 48 bits of precision.
    double nextUnit() { return static_cast<double>(step()) * (1.0 / 281474976710656.0); }

private:
    std::uint64_t step() {
        state_ = (kMultiplier * state_ + kIncrement) & kMask;
        return state_;
    }

    std::uint64_t state_ = 0;
};

// The process-wide 48-bit generator (thread-safe). Same sequence as lrand48/drand48 after
// srand48 with the same seed; before any seeding, the same as the C library's unseeded one.
void seedRandom48(std::int64_t seed);
std::int32_t random31();     // lrand48: [0, 2^31)
std::int32_t randomSigned32(); // mrand48: [-2^31, 2^31)
double randomUnit();         // drand48: [0, 1)

// The 31-bit draw where the game asks for plain "rand": a second, independent process-wide
// stream of the same 48-bit generator, seeded by srand31 (the seed taken as for seedRandom48)
// and answering its top 31 bits. Its initial seed is 1. It is deterministic for a seed but is
// not the C library's rand() sequence.
void srand31(std::uint32_t seed);
std::int32_t rand31();
inline constexpr std::int32_t kRand31Max = 0x7FFFFFFF;

} // namespace qe
