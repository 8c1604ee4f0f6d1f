#include "texts/TextFit.h"

#include <gtest/gtest.h>

namespace {

float fit(int lang, float w, float h, float boxW, float boxH) {
    std::optional<float> s = fitScale(lang, w, h, boxW, boxH);
    EXPECT_TRUE(s.has_value());
    return s.value_or(-1.0f);
}

}  // namespace

TEST(TextFit, FirstLanguagesTakeTheSmallerQuotient) {
    EXPECT_FLOAT_EQ(fit(0, 145, 25, 290, 50), 2.0f);
    EXPECT_FLOAT_EQ(fit(23, 100, 50, 290, 50), 1.0f);
    EXPECT_EQ(fit(0, 100, 10, 330, 52), 330.0f / 100.0f);  // 3.3, the width quotient
    EXPECT_FLOAT_EQ(fit(5, 660, 52, 330, 52), 0.5f);       // twice as wide as the box
    EXPECT_FLOAT_EQ(fit(1, 50, 20, 330, 52), 2.6f);        // short texts grow
}

TEST(TextFit, FurtherLanguagesKeepATenthOfTheWidthFree) {
    EXPECT_EQ(fit(24, 145, 25, 290, 50), static_cast<float>(290.0 * 0.9 / 145.0));  // 1.8
    EXPECT_FLOAT_EQ(fit(66, 100, 50, 290, 50), 1.0f);   // the height quotient is smaller
    EXPECT_EQ(fit(31, 100, 10, 330, 52), static_cast<float>(2.97));
    EXPECT_FLOAT_EQ(fit(62, 660, 52, 330, 52), 0.45f);
}

// The width term of languages 24 and up is computed in double and narrowed once: here a
// single-precision computation would end one unit lower.
TEST(TextFit, FurtherLanguagesWidthTermIsComputedInDouble) {
    const float w = 140.26f;
    const float expected = static_cast<float>(448.0 * 0.9 / static_cast<double>(w));
    const float single = 0.9f * 448.0f / w;
    ASSERT_NE(expected, single);
    EXPECT_EQ(fit(45, w, 10, 448, 100), expected);
    // Languages below 24 stay in single precision.
    EXPECT_EQ(fit(0, w, 10, 448, 100), 448.0f / w);
}

TEST(TextFit, EmptyContentLeavesTheScaleAlone) {
    for (int lang : {0, 23, 24, 66, 67}) EXPECT_FALSE(fitScale(lang, 0, 0, 330, 52).has_value()) << lang;
    // One zero extent alone still gives the other extent's quotient.
    EXPECT_FLOAT_EQ(fit(0, 0, 26, 330, 52), 2.0f);
    EXPECT_FLOAT_EQ(fit(30, 110, 0, 330, 52), static_cast<float>(330.0 * 0.9 / 110.0));
}

TEST(TextFit, TakesEngineSizes) {
    EXPECT_EQ(fitScale(0, qe::Size(145, 25), qe::Size(290, 50)), std::optional<float>(2.0f));
}
