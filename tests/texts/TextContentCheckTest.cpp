#include "engine/text/FreeTypeTextMeasurer.h"
#include "texts/TextContentCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

// Each rule of the check on a text that breaks it, and a text that keeps it.
TEST(TextContentCheck, FindsWhatIsWrongWithAText) {
    const std::tuple<int, int, const char*, const char*, bool> cases[] = {
        // lang, id, text, English, a finding expected
        {1, 1, "Mais Jogos", "More Games", false},
        {1, 1, "", "More Games", true},                     // missing
        {1, 1, "Fatto", "More Games", true},                // placeholder in a translated slot
        {21, 84, "Fatto", "Done", false},                   // Italian for "Done"
        {21, 84, "Fine", "Done", true},
        {11, 90, "Fatto", "Super Aim", false},              // a placeholder column
        {11, 90, "\u0647\u062f\u0641", "Super Aim", true},
        {20, 238, "Fatto", "", false},
        {31, 238, "Zebrać", "", false},
        {53, 238, "", "", true},                             // Swedish translates it
        {2, 203, "Impressive!", "Impressive!", false},      // kept in English
        {2, 203, "¡Impresionante!", "Impressive!", true},
        {5, 201, "Smart", "Smart!", false},
        {1, 57, "Next", "Next", true},                      // merely English
        {10, 57, "Next", "Next", true},                     // and in the wrong script
        {9, 57, "下一个", "Next", true},                      // simplified characters
        {9, 57, "下一個", "Next", false},
        {1, 461, "Ganhou  %d  barras!", "You got  %d  Gold Bars!", false},
        {1, 461, "Ganhou  %s  barras!", "You got  %d  Gold Bars!", true},
        {1, 300, "Nível  %d  %d", "Reach the level  %d", true},
        {20, 461, "Kaptál % d aranyat!", "You got  %d  Gold Bars!", false},
        {20, 461, "Kaptál %d aranyat!", "You got  %d  Gold Bars!", true},  // Hungarian writes "% d"
    };
    for (auto [lang, id, text, english, bad] : cases)
        EXPECT_EQ(!textFinding(lang, id, text, english).empty(), bad) << lang << " " << id << " " << text;
}

TEST(TextContentCheck, EnglishIsComplete) {
    TextCheckReport report = checkTextContent(nullptr);
    const LanguageCheck& english = report.languages.at(0);
    EXPECT_TRUE(english.authored);
    EXPECT_EQ(english.missingIds, 0);
    EXPECT_TRUE(english.findings.empty()) << formatTextCheckReport(report, false);
}

// The check the textcheck tool runs: every shown id of every language the picker offers is
// translated, in its script, with its conversion where it is a format.
TEST(TextContentCheck, PickerLanguagesPass) {
    qe::FreeTypeTextMeasurer measurer(std::vector<std::string>{QUILLORA_BUILD_RESOURCES "/res"});
    TextCheckReport report = checkTextContent(&measurer);
    const std::string text = formatTextCheckReport(report, false);
    // Every picker language is complete: a missing text fails like a wrong one.
    EXPECT_TRUE(report.incompletePickerLanguages.empty()) << text;
    EXPECT_EQ(report.errors, 0) << text;
    for (const LanguageCheck& c : report.languages)
        if (c.picker && c.lang != 0) {
            EXPECT_GE(c.worstFit.id, 0) << c.lang;
        }
}
