/*
 * Checks the built-in level table as the game reads it: known header values, empty records for
 * indexes that hold nothing, and embedded bytes equal to the committed data file. The last test
 * runs the validator over the shipped content.
 */
#include "board/LevelBoardData.h"
#include "board/LevelValidator.h"
#include "LevelTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LevelTable, HoldsTheHeaderExamples) {
    struct Example {
        int record, shots, target;
    };
    for (const Example& e : {Example{0, 54, 6}, Example{1, 55, 5}, Example{841, 54, 7}}) {
        const LevelBoardData& d = levelBoardTable[e.record];
        EXPECT_EQ(e.shots, d.remainCount) << e.record;
        EXPECT_EQ(e.target, d.pandaCount) << e.record;
    }
    const LevelBoardData& first = levelBoardTable[0];
    EXPECT_EQ(0, first.readyColorIndex);
    EXPECT_EQ(2, first.waitColorIndex);
    // Parity 1 makes row 0 unshifted, and the rows alternate from there.
    EXPECT_EQ(1, first.rowParity);
    EXPECT_TRUE(first.rowUnshifted(0));
    EXPECT_FALSE(first.rowUnshifted(1));
}

TEST(LevelTable, IndexesOutsideTheTableReadAnEmptyRecord) {
    const LevelBoardData zero{};
    // -1 and 1680 lie just past the two ends of the table; 842 and 1679 below are inside it but
    // hold no level. All must read as zeros.
    for (int index : {-1, 1680, 100000})
        EXPECT_EQ(0, std::memcmp(&levelBoardTable[index], &zero, sizeof zero)) << index;
    EXPECT_EQ(0, std::memcmp(&levelBoardTable[842], &zero, sizeof zero));
    EXPECT_EQ(0, std::memcmp(&levelBoardTable[1679], &zero, sizeof zero));
}

TEST(LevelTable, BuiltInBytesAreTheCommittedData) {
    std::string committed;
    ASSERT_TRUE(leveltest::readFile(leveltest::sourcePath("data/levels/levels.qlv"), committed));
    const auto embedded = embeddedLevelData();
    // The sizes must match before memcmp, which would otherwise read past the end of a shorter
    // committed file.
    ASSERT_EQ(committed.size(), embedded.size());
    EXPECT_EQ(0, std::memcmp(committed.data(), embedded.data(), embedded.size()));
}

TEST(LevelTable, ShippedContentPassesTheValidator) {
    const auto issues = levels::validateShippedLevels(leveltest::sourcePath("Resources/res"));
    // Prints at most 20 problems; the final check gives the full number.
    for (std::size_t i = 0; i < issues.size() && i < 20; ++i)
        ADD_FAILURE() << "record " << issues[i].record << ": " << issues[i].message;
    EXPECT_TRUE(issues.empty()) << issues.size() << " problems";
}

}  // namespace
