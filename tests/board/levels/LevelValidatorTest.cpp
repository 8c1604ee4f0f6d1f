/*
 * Spoils known-good level data in one way at a time and checks that the validator answers with a
 * message holding an expected fragment. The record and property tests first require the untouched
 * input to give no issues, so a message found afterwards can be laid to the spoiled value. Each
 * case edits its own copy, which keeps the shared levelBoardTable and the parsed property list
 * intact for the next one. The set test edits nothing: it hands the validator lookup functions
 * that give a repeated record and no property lists.
 */
#include "board/LevelValidator.h"
#include "LevelTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using levels::LevelIssue;

// Copies the record to the heap, so a case can write to it while the table entry stays as the
// baseline for later cases.
std::unique_ptr<LevelBoardData> copyOf(int record) { return std::make_unique<LevelBoardData>(levelBoardTable[record]); }

// One matching message is enough, and further issues caused by the same edit are tolerated. An
// empty list gives false, so a fault the validator misses fails its case.
bool mentions(const std::vector<LevelIssue>& issues, const std::string& fragment) {
    for (const LevelIssue& i : issues)
        if (i.message.find(fragment) != std::string::npos) return true;
    return false;
}

// Joins the messages for the failure output, one per line; no issues give an empty string.
std::string listed(const std::vector<LevelIssue>& issues) {
    std::string s;
    for (const LevelIssue& i : issues) s += "\n  " + i.message;
    return s;
}

TEST(LevelValidator, RefusesFaultyRecords) {
    struct Case {
        const char* what;
        // Index into levelBoardTable, also passed to the validator beside the data.
        int record;
        // Edits the copy in place. The lambdas capture nothing, which is what lets them convert to
        // this plain function pointer.
        void (*spoil)(LevelBoardData&);
        const char* expected;
    };
    // The numeric cases sit just outside their limits: 35 against a maximum of 34, 1 against a
    // minimum of 2, and 6 against a minimum of 7.
    const Case cases[] = {
        {"target above the pile", 0, [](LevelBoardData& d) { d.pandaCount = 35; }, "outside 2..34"},
        {"target below two", 0, [](LevelBoardData& d) { d.pandaCount = 1; }, "outside 2..34"},
        {"too few shots", 0, [](LevelBoardData& d) { d.remainCount = 6; }, "outside 7..86"},
        {"more question marks than the board holds", 0,
         [](LevelBoardData& d) {
             // 20 rows of 11 cells make 220, which is over the limit of 200. Column 11 is left out
             // because it lies past the end of a shifted row, which is a different fault.
             for (int r = 0; r < 20; ++r)
                 for (int c = 0; c < 11; ++c) d.bubbleType[r][c] = 27;
         },
         "more than the 200"},
        {"a panda cell too few", 0,
         [](LevelBoardData& d) {
             for (int r = 0; r < LevelBoardData::kRows; ++r)
                 for (int c = 0; c < LevelBoardData::kCols; ++c)
                     if (d.subType[r][c] == 52) {
                         // Stops at the first match, so the record ends up exactly one panda cell
                         // short.
                         d.subType[r][c] = 0;
                         return;
                     }
         },
         "panda cells"},
        {"panda on a stone", 0, [](LevelBoardData& d) { d.bubbleType[0][0] = 11, d.subType[0][0] = 52; }, "no plain colour"},
        {"cover colour off a chain", 0, [](LevelBoardData& d) { d.coverType[0][0] = 2; }, "no chain piece"},
        {"chain link without ends", 0, [](LevelBoardData& d) { d.bubbleType[0][4] = 20, d.coverType[0][4] = 2; }, "without an end"},
        {"layer value outside the table's", 0, [](LevelBoardData& d) { d.bubbleType[0][0] = 5; }, "layer-1 value 5"},
        {"cell past a shifted row's end", 0, [](LevelBoardData& d) { d.bubbleType[1][11] = 2; }, "past the end"},
        {"cell hanging from nothing", 0, [](LevelBoardData& d) { d.bubbleType[40][5] = 2; }, "hangs from nothing"},
        {"elf marker outside the elf levels", 0, [](LevelBoardData& d) { d.bubbleType[0][0] = 43; }, "elf markers"},
        {"gift bag without a reward row", 0, [](LevelBoardData& d) { d.bubbleType[0][0] = 66; }, "without a reward row"},
        {"charge for an absent colour", 0, [](LevelBoardData& d) { d.bombFill[2] = 0.1f; }, "absent from the level"},
        {"group placeholders that split", 0,
         [](LevelBoardData& d) {
             // Row 5 is shifted: (5, 3) and (5, 5) both start a group that joins in row 6.
             d.bubbleType[5][3] = d.bubbleType[5][5] = 28;
             // Columns 3 to 5 of row 6 form a bridge between the two starts, which makes one
             // connected group with two beginnings.
             d.bubbleType[6][3] = d.bubbleType[6][4] = d.bubbleType[6][5] = 28;
             // Zeroes subType under all five placeholders, so that no panda value 52 is left on a
             // cell without a plain colour.
             for (int c : {3, 5}) d.subType[5][c] = 0;
             for (int c : {3, 4, 5}) d.subType[6][c] = 0;
         },
         "splits from its group"},
        {"slow cannon type missing", 361,
         [](LevelBoardData& d) {
             // Replaces each 83 in the record, so the type is wholly absent and not just rarer.
             for (int r = 0; r < LevelBoardData::kRows; ++r)
                 for (int c = 0; c < LevelBoardData::kCols; ++c)
                     if (d.bubbleType[r][c] == 83) d.bubbleType[r][c] = 2;
         },
         "slow cannon types"},
        {"gift level without its bags", 230,
         [](LevelBoardData& d) {
             // All four values from 66 to 69 are replaced, so no kind of bag is left.
             for (int r = 0; r < LevelBoardData::kRows; ++r)
                 for (int c = 0; c < LevelBoardData::kCols; ++c)
                     if (d.bubbleType[r][c] >= 66 && d.bubbleType[r][c] <= 69) d.bubbleType[r][c] = 2;
         },
         "gift-bag kinds"},
        {"elf level without a marker", 41,
         [](LevelBoardData& d) {
             for (int r = 0; r < LevelBoardData::kRows; ++r)
                 for (int c = 0; c < LevelBoardData::kCols; ++c)
                     if (d.bubbleType[r][c] >= 42 && d.bubbleType[r][c] <= 44) d.bubbleType[r][c] = 23;
         },
         "without an elf marker"},
    };
    // A baseline that already has issues ends the whole test, while a missed fragment fails its
    // own case and lets the remaining ones run.
    for (const Case& c : cases) {
        ASSERT_TRUE(levels::validateLevelRecord(c.record, levelBoardTable[c.record]).empty()) << c.record;
        auto d = copyOf(c.record);
        c.spoil(*d);
        const auto issues = levels::validateLevelRecord(c.record, *d);
        EXPECT_TRUE(mentions(issues, c.expected)) << c.what << listed(issues);
    }
}

// Uses the list read from hundred_1.xml against record 0. Reading, parsing and the unspoiled
// comparison are all asserted first, since the cases mean nothing without a good list.
TEST(LevelValidator, ChecksThePropertyListAgainstItsRecord) {
    std::string xml;
    ASSERT_TRUE(leveltest::readFile(leveltest::sourcePath("Resources/res/daytime/hundred_1.xml"), xml));
    LevelProperties good;
    std::vector<std::string> problems;
    ASSERT_TRUE(parseLevelProperties(xml, good, problems));
    const LevelBoardData& d = levelBoardTable[0];
    ASSERT_TRUE(levels::validateLevelProperties(0, d, good).empty()) << listed(levels::validateLevelProperties(0, d, good));

    struct Case {
        const char* what;
        void (*spoil)(LevelProperties&);
        const char* expected;
    };
    // Each edit is the smallest that breaks its rule: one presence bit cleared, two equal stars
    // where they must rise, one entry where at least 2 are needed. The swap case depends on the
    // first two colours of the order being different.
    const Case cases[] = {
        {"a key missing", [](LevelProperties& p) { p.keysPresent &= ~LevelProperties::kStar; }, "eight keys"},
        {"stars not rising", [](LevelProperties& p) { p.star[2] = p.star[1]; }, "not rising"},
        {"shots differ", [](LevelProperties& p) { p.remainCount += 1; }, "differs from the record"},
        {"colour not in the level", [](LevelProperties& p) { p.bubbleOrder[3].push_back(71); }, "not one of the level's"},
        {"order too short", [](LevelProperties& p) { p.bubbleOrder[2].resize(1); }, "not 2..500"},
        {"first colours not the header's", [](LevelProperties& p) { std::swap(p.bubbleOrder[0][0], p.bubbleOrder[0][1]); },
         "ready and wait codes"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the edits from piling up.
        LevelProperties p = good;
        c.spoil(p);
        EXPECT_TRUE(mentions(levels::validateLevelProperties(0, d, p), c.expected)) << c.what;
    }
}

TEST(LevelValidator, FindsRepeatedLevelsInTheSet) {
    // Asking for record 5 yields record 4, so the set holds a duplicate without a change to the
    // table. The second function returns null for every record, which brings out the missing-list
    // message.
    levels::LevelSetView view{[](int record) -> const LevelBoardData& { return levelBoardTable[record == 5 ? 4 : record]; },
                              [](int) -> const LevelProperties* { return nullptr; }};
    const auto issues = levels::validateLevelSet(view);
    EXPECT_TRUE(mentions(issues, "same as record 4"));
    EXPECT_TRUE(mentions(issues, "no property list"));
}

}  // namespace
