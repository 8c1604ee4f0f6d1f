#include "engine/text/FontChain.h"
#include "engine/text/FreeTypeTextMeasurer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

qe::FreeTypeTextMeasurer& measurer() {
    static qe::FreeTypeTextMeasurer m(std::vector<std::string>{QUILLORA_BUILD_RESOURCES "/res"});
    return m;
}

float width(std::string_view text, std::string_view font = "text.ttf", float size = 30) {
    return measurer().measure(text, font, size).width;
}

}  // namespace

TEST(FreeTypeMeasurer, FindsTheLabelFonts) {
    EXPECT_TRUE(measurer().hasFont("text.ttf"));  // installed among the build's resources
    EXPECT_TRUE(measurer().hasFont("Arial"));
    EXPECT_FALSE(measurer().hasFont("missing.ttf"));
}

TEST(FreeTypeMeasurer, MeasuresLinesAndScalesLinearly) {
    EXPECT_EQ(measurer().measure("", "text.ttf", 30), qe::Size());
    qe::Size one = measurer().measure("Thanks for watching", "text.ttf", 30);
    qe::Size two = measurer().measure("Thanks for watching\nthe video!", "text.ttf", 30);
    EXPECT_GT(one.width, 0);
    EXPECT_FLOAT_EQ(two.width, one.width);  // the widest line
    EXPECT_FLOAT_EQ(two.height, 2 * one.height);
    qe::Size big = measurer().measure("Thanks for watching", "text.ttf", 60);
    EXPECT_FLOAT_EQ(big.width, 2 * one.width);
    EXPECT_FLOAT_EQ(big.height, 2 * one.height);
    EXPECT_LT(width("iiii"), width("WWWW"));  // proportional, not per code point
}

// HarfBuzz applies the font's kerning and joins Arabic letters into their contextual forms.
TEST(FreeTypeMeasurer, ShapesRuns) {
    EXPECT_LT(width("AV"), width("A") + width("V"));
    const char* joined = "\u0644\u0639\u0628";  // three joining Arabic letters
    float isolated = width("\u0644", "Arial") + width("\u0639", "Arial") + width("\u0628", "Arial");
    EXPECT_NE(width(joined, "Arial"), isolated);
}

TEST(FreeTypeMeasurer, FallsBackPerCodePointForOtherScripts) {
    const char* texts[] = {"Больше игр", "Περισσότερα", "更多遊戲", "その他", "더 많은 게임", "और गेम", "আরও গেম",
                           "เกมเพิ่มเติม", "ហ្គេមច្រើន", "ተጨማሪ", "ألعاب", "עוד משחקים", "მეტი", "Ավելի"};
    const bool notoInstalled = std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    for (const char* text : texts) {
        EXPECT_GT(width(text, "Arial"), 0) << text;
        if (notoInstalled) {
            EXPECT_EQ(measurer().missingGlyphs(text, "Arial"), 0) << text;
        }
    }
    // Latin text keeps the label's own font: Liberation Sans is narrower than DejaVu Sans.
    EXPECT_LT(width("More Games", "Arial"), width("More Games", "text.ttf"));
}

TEST(FreeTypeMeasurer, DegradesWhenFontsAreMissing) {
    // A label font that is not installed is measured with the fallback faces.
    EXPECT_GT(width("More Games", "missing.ttf"), 0);
    // With no face at all the estimate stands in.
    qe::FreeTypeTextMeasurer none([](std::string_view) { return std::string(); });
    qe::Size s = none.measure("abcd", "missing.ttf", 10);
    EXPECT_GT(s.width, 0);
    EXPECT_GT(s.height, 0);
}
