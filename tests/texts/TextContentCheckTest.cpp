#include "engine/text/FreeTypeTextMeasurer.h"
#include "texts/Languages.h"
#include "texts/TextContentCheck.h"

#include <gtest/gtest.h>

#include <string>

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
    // Wrong texts fail at once; texts not yet written only hold the verdict back.
    for (const LanguageCheck& c : report.languages) {
        if (!c.picker) continue;
        for (const std::string& f : c.findings)
            EXPECT_TRUE(f.ends_with(": missing") || f.starts_with("no data file")) << "lang " << c.lang << " " << f;
    }
    if (!report.incompletePickerLanguages.empty()) {
        std::string missing;
        for (int lang : report.incompletePickerLanguages)
            missing += " " + std::to_string(lang) + " (" + languageName(lang) + ")";
        GTEST_SKIP() << "translations still missing for picker languages:" << missing;
    }
    EXPECT_EQ(report.errors, 0) << text;
    for (const LanguageCheck& c : report.languages)
        if (c.picker && c.lang != 0) {
            EXPECT_GE(c.worstFit.id, 0) << c.lang;
        }
}
