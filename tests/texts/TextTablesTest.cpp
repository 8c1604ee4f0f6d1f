/*
 * Checks the text tables and box sizes as they stand once the library has loaded. Lookups are held
 * against the stores behind them: the main table for languages 0 to 23, one array each for 24 to
 * 64, and the second table for 65 and 66. The contents are compared with a separate reading of the
 * data files, so that a mistake in the generator's own reader is not repeated here. No test
 * changes the tables, so they can run in any order.
 */
#include "texts/LanguageShape.h"
#include "texts/TextBoxes.h"
#include "texts/TextData.h"
#include "texts/TextLookup.h"
#include "texts/TextTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

namespace {

// An independent reading of one data file: id -> text with the escapes resolved.
std::map<int, std::string> readDataFile(int lang) {
    // The number is padded to two digits: language 5 gives /data/texts/lang-05.txt.
    char name[32];
    std::snprintf(name, sizeof name, "/data/texts/lang-%02d.txt", lang);
    // A file that cannot be opened leaves the map empty, and the comparison below then fails on
    // any slot that holds a text.
    std::ifstream in(std::string(QUILLORA_SOURCE_DIR) + name);
    std::map<int, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        std::string raw = line.substr(tab + 1), text;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\') {
                char e = raw[++i];
                // A character other than n or t stands for itself, which turns a doubled backslash
                // into a single one.
                text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                text += raw[i];
            }
        }
        texts[std::stoi(line.substr(0, tab))] = text;
    }
    return texts;
}

}  // namespace

// Calls no start-up function first: the point is that loading alone has filled the tables.
TEST(TextTables, AreBuiltWhenTheLibraryHasLoaded) {
    EXPECT_TRUE(langTextTable.built());
    EXPECT_TRUE(langTextTable2.built());
    // Index 0 belongs to language 24, hence the offset in the message.
    for (int i = 0; i < kExtraTextArrayCount; ++i) EXPECT_NE(extraLangTexts[i].slots, nullptr) << i + 24;
    EXPECT_EQ(TuristaSize[0], qe::Size(330, 52));
}

TEST(TextTables, FurtherLanguageArraysHaveTheirSlotCounts) {
    for (int lang = 24; lang <= 64; ++lang) {
        // These four languages have room for ids 0 to 479; the other arrays stop at id 99.
        const bool full = lang == 31 || lang == 45 || lang == 53 || lang == 62;
        EXPECT_EQ(extraLangTexts[lang - 24].count, full ? 480 : 100) << lang;
    }
}

TEST(TextTables, SlotsPastEachLanguagesTextsAreEmpty) {
    for (int lang = 0; lang < 24; ++lang)
        for (int id = 482; id < 500; ++id) EXPECT_EQ(localizedText(id, lang), "") << lang << " " << id;
    for (int lang = 24; lang <= 64; ++lang) {
        // The short arrays have 100 slots but texts only up to id 84. Ids 85 to 99 are thus empty
        // slots, while from 100 on there is no slot and the lookup itself must give the empty
        // text.
        const int first = (lang == 31 || lang == 45 || lang == 53 || lang == 62) ? 480 : 85;
        for (int id = first; id < 500; ++id) EXPECT_EQ(localizedText(id, lang), "") << lang << " " << id;
    }
    for (int lang : {65, 66})
        for (int id = 479; id < 500; ++id) EXPECT_EQ(localizedText(id, lang), "") << lang << " " << id;
}

TEST(TextTables, OutOfRangeLookupsGiveTheEmptyText) {
    // The pairs step outside the languages 0 to 66, below id 0 and past the last id. The final one
    // has a valid language and an id below 500, but lies past the texts of language 65.
    for (auto [id, lang] : {std::pair{1, 67}, {1, 1000}, {1, -1}, {-1, 0}, {500, 0}, {100000, 31}, {480, 65}})
        EXPECT_EQ(localizedText(id, lang), "") << id << " in " << lang;
}

TEST(TextTables, LookupReadsTheTablesInPlace) {
    // Addresses are compared, since a copy would hold the same letters and still pass a comparison
    // of texts.
    EXPECT_EQ(&localizedText(1, 0), &langTextTable.at(1, 0));
    EXPECT_EQ(&localizedText(5, 31), &extraLangTexts[31 - 24].slots[5]);
    // Languages 65 and 66 are columns 0 and 1 of the second table.
    EXPECT_EQ(&localizedText(7, 65), &langTextTable2.at(7, 0));
    EXPECT_EQ(&localizedText(7, 66), &langTextTable2.at(7, 1));
}

// Blanks, punctuation and line breaks stand exactly as the screens show them.
TEST(TextTables, EnglishTextsKeepTheirExactLetters) {
    const std::pair<int, const char*> cases[] = {
        {1, "More Games"},
        {8, "Level"},
        {20, "Best\nValue"},
        {49, "How would you like to rate us ?"},
        {63, "Score:"},
        {84, "Done"},
        {91, "Extends your aim. which gives\nyou expert accuracy."},
        {97, "Rainbow Bubbles can pop any\nColored bubble !"},
        {138, "Stone Bubbles cannot be\nmatched.Drop them by popping\nbubbles around them!"},
        {235, "Max lives \n + 1 foreved"},
        {277, "You can now buy\nyour piggy bank.or keep\ncollecting gold."},
        {290, "Use Rainbow Bubbles\nas much as you wantfor\nthis level!"},
        {299, "You have reach the\nmax times of getting\nlives by watching\nvideo, try tomorrow."},
        {300, "Reach the level  %d\nto open Box!"},
        {387, "one spin daily;booster won is free."},
        {388, "booster is not refundable; cannot\nbe exchanged; ransferred or used\nin other games."},
        {461, "You got  %d  Gold Bars!"},
        {476, "Up to 100,00 coins"},
        {479, "Bonus X2"},
    };
    for (auto [id, text] : cases) EXPECT_EQ(localizedText(id, 0), text) << id;
    for (int id : {36, 93, 95, 99, 101, 103, 105, 107, 109})
        EXPECT_EQ(std::count(localizedText(id, 0).begin(), localizedText(id, 0).end(), '\n'), 1) << id;
}

// The Romanian text of id 478 carries two zero-width spaces between two of its words.
TEST(TextTables, RomanianKeepsItsZeroWidthSpaces) {
    const std::string& text = localizedText(478, 45);
    std::size_t count = 0;
    // The search goes on one byte after each hit. The character takes three bytes in UTF-8, so it
    // cannot be found again inside itself.
    for (std::size_t at = text.find("\u200B"); at != std::string::npos; at = text.find("\u200B", at + 1)) ++count;
    EXPECT_EQ(count, 2u) << text;
}

// Every text of every data file reaches its table slot unchanged.
TEST(TextTables, HoldEveryAuthoredTextOfTheDataFiles) {
    for (int lang = 0; lang < kTextLanguageCount; ++lang) {
        if (!kTextSources[lang].authored) continue;
        std::map<int, std::string> texts = readDataFile(lang);
        for (int id = 0; id < kMainTextIds; ++id) {
            auto it = texts.find(id);
            // An id the file leaves out must be empty in the table, so gaps are checked as well as
            // texts.
            EXPECT_EQ(localizedText(id, lang), it == texts.end() ? "" : it->second) << "lang " << lang << " id " << id;
        }
    }
}

TEST(TextBoxes, HoldTheScreensBoxes) {
    const std::tuple<int, float, float> cases[] = {
        {0, 330, 52},  {9, 100, 100},  {29, 53, 33},   {30, 53, 33},  {32, 290, 50},  {84, 220, 56},
        {115, 680, 50}, {299, 480, 188}, {391, 280, 17}, {461, 580, 50}, {479, 205, 46},
    };
    for (auto [id, w, h] : cases) EXPECT_EQ(TuristaSize[id], qe::Size(w, h)) << id;
    for (int id = 0; id < kTextBoxCount; ++id) {
        // Widths run from 53 to 680 and heights start at 17; no box is taller than it is wide.
        EXPECT_GE(TuristaSize[id].width, 53) << id;
        EXPECT_LE(TuristaSize[id].width, 680) << id;
        EXPECT_GE(TuristaSize[id].height, 17) << id;
        EXPECT_LE(TuristaSize[id].height, TuristaSize[id].width) << id;
    }
    // The boxes spread over 286 sizes; 420 x 85 and 500 x 60 are the most frequent, 16 ids each.
    std::map<std::pair<float, float>, int> uses;
    // A size seen for the first time starts at 0, so the map ends with one entry for each distinct
    // size and its number of ids.
    for (int id = 0; id < kTextBoxCount; ++id) ++uses[{TuristaSize[id].width, TuristaSize[id].height}];
    EXPECT_EQ(uses.size(), 286u);
    EXPECT_EQ((uses[{420.0f, 85.0f}]), 16);
    EXPECT_EQ((uses[{500.0f, 60.0f}]), 16);
    for (const auto& [box, n] : uses) {
        // With the rest below 16, the two sizes above are the only ones at the top.
        if (box != std::pair{420.0f, 85.0f} && box != std::pair{500.0f, 60.0f}) {
            EXPECT_LT(n, 16) << box.first << " x " << box.second;
        }
    }
    // Ids on either side of the range 0 to 479 give a default size and must not read outside the
    // array.
    EXPECT_EQ(textBoxFor(480), qe::Size());
    EXPECT_EQ(textBoxFor(-1), qe::Size());
}
