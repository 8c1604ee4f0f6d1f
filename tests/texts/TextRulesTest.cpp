/*
 * Pins the rules that give each language and text id its expected placeholder, font, picker entry,
 * kept English and number conversion. The first placeholder test works on the rule alone; the
 * second holds the same rule against the built tables, for the languages that have an authored
 * file. The other tests check totals together with single cases, so a change to a rule shows up
 * even where no single case names it.
 */
#include "texts/LanguageShape.h"
#include "texts/Languages.h"
#include "texts/TextData.h"
#include "texts/TextLookup.h"
#include "texts/TextRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both ends count, so 84 to 119 covers 36 ids. An empty expected text means the id has no
// placeholder.
int placeholdersBetween(int lang, int first, int last) {
    int n = 0;
    for (int id = first; id <= last; ++id) n += !expectedPlaceholder(lang, id).empty();
    return n;
}

}  // namespace

// The counts the main table's column descriptions give.
TEST(TextPlaceholders, FollowEachColumnsPattern) {
    for (int lang : {11, 12, 15, 16, 18, 19, 23}) {
        // The three narrower ranges below add up to 258, which leaves 110 placeholders for the 120
        // ids from 240 to 359.
        EXPECT_EQ(placeholdersBetween(lang, 84, 479), 368) << lang;
        EXPECT_EQ(placeholdersBetween(lang, 84, 119), 36) << lang;
        EXPECT_EQ(placeholdersBetween(lang, 120, 239), 102) << lang;
        EXPECT_EQ(placeholdersBetween(lang, 360, 479), 120) << lang;
    }
    // One fewer than the columns above: id 328 is the gap, as the next two lines show.
    EXPECT_EQ(placeholdersBetween(14, 84, 479), 367);
    EXPECT_TRUE(expectedPlaceholder(14, 328).empty());
    EXPECT_EQ(expectedPlaceholder(11, 328), "Fatto");
    for (int id : {238, 268, 269, 301, 308}) EXPECT_EQ(expectedPlaceholder(20, id), "Fatto") << id;
    // The five ids above are among these eleven. The last loop of this test finds none below 84 or
    // from 480 on, so all eleven lie between 84 and 479.
    EXPECT_EQ(placeholdersBetween(20, 0, 481), 11);
    for (int lang : {31, 45, 62}) {
        EXPECT_EQ(expectedPlaceholder(lang, 238), "Zebrać");
        EXPECT_EQ(placeholdersBetween(lang, 0, 479), 9) << lang;
    }
    for (int lang : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17, 21, 22, 53, 65, 66, 24, 64})
        EXPECT_EQ(placeholdersBetween(lang, 0, 481), 0) << lang;
    for (int lang = 0; lang < 24; ++lang) {
        EXPECT_EQ(placeholdersBetween(lang, 0, 83), 0) << lang;
        EXPECT_EQ(placeholdersBetween(lang, 480, 481), 0) << lang;
    }
}

// The data files hold the placeholder exactly where the pattern puts it; Italian's "Fatto"
// at id 84 is its word for "Done". Only the languages whose file exists are read.
TEST(TextPlaceholders, StandExactlyWhereThePatternPutsThem) {
    for (int lang = 0; lang < kTextLanguageCount; ++lang) {
        if (!kTextSources[lang].authored) continue;
        for (int id = 0; id < authoredTextCountOf(lang); ++id) {
            const std::string& text = localizedText(id, lang);
            const std::string_view expected = expectedPlaceholder(lang, id);
            if (!expected.empty()) {
                EXPECT_EQ(text, expected) << "lang " << lang << " id " << id;
            } else if (!(lang == 21 && id == 84)) {
                EXPECT_TRUE(text != "Fatto" && text != "Zebrać") << "lang " << lang << " id " << id;
            }
        }
    }
    // The loop above only exempts this text from the check for stray placeholders, so its value is
    // checked here.
    if (kTextSources[21].authored) {
        EXPECT_EQ(localizedText(84, 21), "Fatto");
    }
}

TEST(TextFonts, FollowTheLanguage) {
    int trueType = 0;
    // The std::string makes this a comparison of letters; two plain char pointers would be
    // compared by address.
    for (int lang = 0; lang < kTextLanguageCount; ++lang) trueType += std::string(fontForLanguage(lang)) == "text.ttf";
    EXPECT_EQ(trueType, 29);
    // The last two cases, 67 and -1, name no language of the tables and expect Arial.
    const std::pair<int, const char*> cases[] = {
        {0, "text.ttf"}, {4, "Arial"},    {9, "Arial"},     {20, "Arial"},  {21, "text.ttf"}, {22, "text.ttf"},
        {23, "Arial"},   {24, "Arial"},   {25, "text.ttf"}, {31, "Arial"},  {45, "text.ttf"}, {53, "text.ttf"},
        {62, "Arial"},   {64, "text.ttf"}, {65, "Arial"},   {66, "text.ttf"}, {67, "Arial"},  {-1, "Arial"},
    };
    for (auto [lang, font] : cases) EXPECT_STREQ(fontForLanguage(lang), font) << lang;
}

TEST(TextRules, PickerOffersTwentyLanguages) {
    int offered = 0;
    for (int lang = 0; lang < kTextLanguageCount; ++lang) offered += isPickerLanguage(lang);
    EXPECT_EQ(offered, 20);
    for (int lang : {11, 12, 14, 15, 16, 18, 19, 23, 24, 65, 66}) EXPECT_FALSE(isPickerLanguage(lang)) << lang;
    for (int lang : {20, 21, 31, 45, 53, 62}) EXPECT_TRUE(isPickerLanguage(lang)) << lang;
}

TEST(TextRules, KnowTheShownIdsAndKeptEnglish) {
    EXPECT_EQ(shownTextIds().size(), 206u);  // the catalogue's 203 and the remove-ads offer's three
    int shownBelow120 = 0;
    for (int id : shownTextIds()) shownBelow120 += id < 120;
    EXPECT_EQ(shownBelow120, 55);
    EXPECT_FALSE(isShownTextId(208));
    EXPECT_FALSE(isShownTextId(480));
    EXPECT_EQ(keptEnglishText(5, 201, "Smart!"), "Smart");
    EXPECT_EQ(keptEnglishText(2, 203, "Impressive!"), "Impressive!");
    EXPECT_TRUE(keptEnglishText(21, 202, "Brilliant!").empty());
    // In printf "% d" puts a blank before a number that is not negative, so 5 comes out as " 5".
    // The two spellings are therefore told apart.
    EXPECT_EQ(expectedConversion(20, 461), "% d");
    EXPECT_EQ(expectedConversion(20, 300), "%d");
    EXPECT_EQ(expectedConversion(66, 461), "% d");
}
