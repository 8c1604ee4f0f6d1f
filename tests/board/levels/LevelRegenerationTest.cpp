/*
 * Ties the committed level data to the schedule it is generated from. The first test parses the
 * schedule, generates all levels in memory and compares the encoded table and every property list
 * with the files in the source tree, so a change to the schedule or the generator fails until the
 * files are generated again. The second test covers the schedule reader itself.
 */
#include "levelgen/LevelGenerator.h"
#include "LevelTestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelRegeneration, GeneratorReproducesTheCommittedContent) {
    std::string text, error;
    ASSERT_TRUE(leveltest::readFile(leveltest::sourcePath("data/levels/schedule.txt"), text));
    levelgen::Schedule schedule;
    ASSERT_TRUE(levelgen::parseSchedule(text, schedule, error)) << error;
    levelgen::GeneratedLevels levels;
    ASSERT_TRUE(levelgen::generateLevels(schedule, levels, error)) << error;

    std::string committed;
    ASSERT_TRUE(leveltest::readFile(leveltest::sourcePath("data/levels/levels.qlv"), committed));
    // Compared inside EXPECT_TRUE so that a mismatch prints the hint below and not two binary
    // files.
    EXPECT_TRUE(committed == std::string(levels.encoded.begin(), levels.encoded.end()))
        << "data/levels/levels.qlv is not what the schedule gives; run levelgen (docs/levels.md)";

    const auto files = levelgen::propertyListFiles(levels);
    EXPECT_EQ(841u, files.size());
    int differing = 0;
    for (const auto& [name, content] : files) {
        std::string shipped;
        // A file that cannot be read counts as differing, just like one with other content.
        if (!leveltest::readFile(leveltest::sourcePath("Resources/res/" + name), shipped) || shipped != content) {
            // Names the first five files only; counting goes on, and the check after the loop
            // gives the total.
            if (++differing <= 5) ADD_FAILURE() << name << " is not what the schedule gives";
        }
    }
    EXPECT_EQ(0, differing);
}

TEST(LevelRegeneration, ScheduleReaderRejectsMalformedLines) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The error has to point at the offending line, counted from 1. A schedule whose first curve
    // starts at level 5 is reported for lacking level 0 instead.
    const Case cases[] = {
        {"curve 0 rows 8\nspecial stone first ten values 11\n", "line 2"},
        {"curve 0 rows 8\nbogus 1\n", "line 2"},
        {"curve 5 rows 8\n", "start at level 0"},
        {"curve 0 rows 8\ncurve 0 rows 9\n", "line 2"},
        {"curve 0 rows 8\nredraw 5 0\n", "line 2"},
        {"curve 0 rows 8\nredraw 5\n", "line 2"},
    };
    for (const Case& c : cases) {
        levelgen::Schedule s;
        std::string error;
        EXPECT_FALSE(levelgen::parseSchedule(c.text, s, error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
    }
    levelgen::Schedule s;
    std::string error;
    ASSERT_TRUE(levelgen::parseSchedule("curve 0 rows 8 shots 50\ncurve 100 rows 18 shots 30\n"
                                        "special stone first 10 every 5 count 2 6 values 11\n",
                                        s, error));
    // Level 50 is halfway between the two curve points: rows 8 + (18 - 8) / 2 = 13 and shots 50 -
    // (50 - 30) / 2 = 40.
    EXPECT_EQ(13, s.at(50).rows);
    EXPECT_EQ(40, s.at(50).shots);
    const levelgen::SpecialPlan* stone = s.special("stone");
    ASSERT_NE(nullptr, stone);
    // First 10, every 5 gives 10, 15, 20 and so on: 16 is off the step, and 5 fits the step but
    // comes before the first.
    EXPECT_TRUE(levelgen::Schedule::scheduled(*stone, 15));
    EXPECT_FALSE(levelgen::Schedule::scheduled(*stone, 16));
    EXPECT_FALSE(levelgen::Schedule::scheduled(*stone, 5));
}

}  // namespace
