#include "texts/TextTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The tables go in the reverse order of their building: the two-column table, the
// further-language arrays from 64 down to 24, the main table last.
std::string expectedReleaseOrder() {
    std::string order = "T2 ";
    for (int lang = 64; lang >= 24; --lang) order += "E" + std::to_string(lang) + " ";
    return order + "M ";
}

}  // namespace

TEST(TextTablesDeathTest, AreReleasedAtExitInReverseBuildOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setTextReleaseTrace(2);
            std::exit(0);
        },
        testing::ExitedWithCode(0), expectedReleaseOrder());
}

TEST(TextTables, StartUpRunsOnce) {
    const std::string* before = &langTextTable.at(1, 0);
    const std::string text = *before;
    initLocalizedTexts();  // already run at load: nothing is built twice
    EXPECT_EQ(&langTextTable.at(1, 0), before);
    EXPECT_EQ(langTextTable.at(1, 0), text);
}
