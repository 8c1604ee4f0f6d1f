/*
 * Checks the engine's random sources. The 48-bit generator, as an object and as the process-wide
 * one, must give the C library's numbers draw for draw, so both are seeded alike and compared
 * value by value. The separate rand31 stream is tested on its own: the same seed must repeat the
 * same numbers even while the 48-bit stream is being drawn from.
 */
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>

#include "engine/services/Random.h"

namespace {

class RandomMatchesLibc : public ::testing::TestWithParam<long> {};

TEST_P(RandomMatchesLibc, InstanceFollowsTheCLibrarySequences) {
    const long seed = GetParam();
    // One generator for each kind of draw, since a draw moves the state on. The library has a
    // single hidden state, so srand48 is called again before each loop.
    qe::Random48 r31(seed), r32(seed), unit(seed);
    srand48(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(r31.next31(), lrand48()) << "draw " << i;
    srand48(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(r32.nextSigned32(), mrand48()) << "draw " << i;
    srand48(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(unit.nextUnit(), drand48()) << "draw " << i;
}

TEST_P(RandomMatchesLibc, ProcessWideGeneratorFollowsTheCLibrary) {
    const long seed = GetParam();
    qe::seedRandom48(seed);
    srand48(seed);
    // Mixing the three kinds checks that they share one state: a draw that moved it by a different
    // amount would put the following comparisons out of step.
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(qe::random31(), lrand48());
        ASSERT_EQ(qe::randomUnit(), drand48());
        ASSERT_EQ(qe::randomSigned32(), mrand48());
    }
}

// Only the low 32 bits of a seed count, as with srand48.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomMatchesLibc,
                         ::testing::Values(0L, 1L, 42L, -1L, 0x7FFFFFFFL, 123456789L, 0x1234567890L),
                         [](const ::testing::TestParamInfo<long>& info) {
                             // Test names may not hold a minus sign, so -1 becomes "seedMinus1".
                             const long seed = info.param;
                             return seed < 0 ? "seedMinus" + std::to_string(-seed) : "seed" + std::to_string(seed);
                         });

TEST(Random48, UnseededStartsFromZeroState) {
    qe::Random48 r;
    EXPECT_EQ(r.state(), 0u);
    EXPECT_EQ(r.next31(), 0);  // (0 * a + 11) >> 17
    EXPECT_EQ(r.state(), 0xBu);
}

TEST(Random48, DrawsStayInRange) {
    qe::Random48 r(7);
    for (int i = 0; i < 10000; ++i) {
        double u = r.nextUnit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ASSERT_GE(r.next31(), 0);
    }
}

TEST(Rand31, SeedGivesARepeatableStreamIndependentOfThe48BitOne) {
    qe::srand31(99);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(qe::rand31());
    qe::srand31(99);
    qe::seedRandom48(5);
    for (int i = 0; i < 50; ++i) {
        qe::random31();  // draws on the other stream change nothing here
        ASSERT_EQ(qe::rand31(), first[i]);
    }
    qe::srand31(100);
    EXPECT_NE(qe::rand31(), first[0]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, qe::kRand31Max);
    }
}

} // namespace
