/*
 * Checks how a level's property list is read over the values of its board record. The properties
 * start from the record, the parser replaces what the text gives, and the rest stays; keysPresent
 * and the issues list tell which keys were complete and which were not. Small helpers build the
 * XML text, so each test shows only the entries it is about. Shot cutting, list splitting and file
 * naming are tested apart from the parser.
 */
#include "board/LevelProperties.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

// Nothing is escaped here, so keys and values must not contain characters such as < or &.
std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

// Every value differs from zero and from the values in the test texts, so a kept record value can
// be told from a parsed or a default one.
std::unique_ptr<LevelBoardData> header() {
    auto r = std::make_unique<LevelBoardData>();
    r->remainCount = 33;
    r->starScore[0] = 10;
    r->starScore[1] = 20;
    r->starScore[2] = 30;
    r->bombFill[2] = 0.25f;
    return r;
}

TEST(LevelProperties, ReadsAllEightKeys) {
    std::string xml = entry("remainCount", "54") + entry("star", "1500, 2500, 4000") +
                      entry("bombFill", "0.05, 0.10, 0, 0.75");
    // Each order ends in its own number, so two swapped orders would show: bubbleOrder1 goes to
    // index 0 and ends in 1, bubbleOrder5 goes to index 4 and ends in 5.
    for (int k = 1; k <= 5; ++k) xml += entry("bubbleOrder" + std::to_string(k), "2, 2, 3, " + std::to_string(k));
    LevelProperties p;
    std::vector<std::string> issues;
    ASSERT_TRUE(parseLevelProperties(plist(xml), p, issues));
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(LevelProperties::kAllKeys, p.keysPresent);
    EXPECT_EQ(54, p.remainCount);
    EXPECT_EQ(2500, p.star[1]);
    EXPECT_FLOAT_EQ(0.10f, p.bombFill[1]);
    EXPECT_FLOAT_EQ(0.75f, p.bombFill[3]);
    EXPECT_EQ((std::vector<int>{2, 2, 3, 1}), p.bubbleOrder[0]);
    EXPECT_EQ((std::vector<int>{2, 2, 3, 5}), p.bubbleOrder[4]);
}

TEST(LevelProperties, ShotCutFromLevelIndexThirty) {
    struct Case {
        int level, listed, played;
    };
    // Index 29 plays all 40 listed shots, index 30 only 37. From there on a list of 20 stays whole
    // while 21 drops to 19, so one more listed shot can mean one fewer played.
    for (const Case& c : {Case{29, 40, 40}, Case{30, 40, 37}, Case{30, 20, 20}, Case{30, 21, 19},
                          Case{30, 30, 28}, Case{30, 50, 46}, Case{839, 86, 78}})
        EXPECT_EQ(c.played, cutRemainCount(c.level, c.listed)) << c.level << " " << c.listed;
}

TEST(LevelProperties, MissingKeysKeepTheRecordsValuesAndAreLogged) {
    // The capture has to exist before the load below, whose message it is searched for.
    qe::LogCapture log;
    auto rec = header();
    // The record goes in first because the parser leaves a field alone when its key is missing; a
    // default-constructed object would not hold the 33 shots expected below.
    LevelProperties p = LevelProperties::fromRecord(*rec);
    std::vector<std::string> issues;
    ASSERT_TRUE(parseLevelProperties(plist(entry("bubbleOrder2", "4, 4")), p, issues));
    EXPECT_EQ(33, p.remainCount);
    EXPECT_EQ(30, p.star[2]);
    EXPECT_FLOAT_EQ(0.25f, p.bombFill[2]);
    EXPECT_TRUE(p.bubbleOrder[0].empty());
    EXPECT_EQ((std::vector<int>{4, 4}), p.bubbleOrder[1]);
    // The order keys take neighbouring bits, so the first order's bit shifted by one is the bit of
    // bubbleOrder2, the only key given.
    EXPECT_EQ(LevelProperties::kBubbleOrder1 << 1, p.keysPresent);
    EXPECT_EQ(7u, issues.size());  // remainCount, star, bombFill and four orders

    // The whole read of an absent file: the record's header and empty orders, logged.
    std::vector<std::string> found;
    const LevelProperties absent = loadLevelProperties("/nonexistent/hundred_1.xml", *rec, &found);
    EXPECT_EQ(33, absent.remainCount);
    EXPECT_EQ(20, absent.star[1]);
    for (const auto& order : absent.bubbleOrder) EXPECT_TRUE(order.empty());
    // An absent file is one issue as a whole, not one for each of the eight keys.
    EXPECT_EQ(1u, found.size());
    EXPECT_TRUE(log.contains("hundred_1.xml"));
}

TEST(LevelProperties, BoundsTheTokenCounts) {
    auto rec = header();
    LevelProperties p = LevelProperties::fromRecord(*rec);
    std::string longOrder;
    // Writes 600 values running 1, 2, 3, 4 and over again. Only 500 are kept, and the last of
    // them, at index 499, is 1 + 499 % 4 = 4.
    for (int i = 0; i < 600; ++i) longOrder += (i ? ", " : "") + std::to_string(1 + i % 4);
    std::vector<std::string> issues;
    ASSERT_TRUE(parseLevelProperties(
        plist(entry("remainCount", "many") + entry("star", "100, 200") + entry("bombFill", "0.5") +
              entry("bubbleOrder1", longOrder)),
        p, issues));
    EXPECT_EQ(33, p.remainCount);  // no number: the record's shots stay
    // A short list still replaces the leading values it has: two stars overwrite the first two and
    // the third remains 30. It just does not set its bit in keysPresent.
    EXPECT_EQ(100, p.star[0]);
    EXPECT_EQ(200, p.star[1]);
    EXPECT_EQ(30, p.star[2]);  // the missing third keeps the record's
    EXPECT_FLOAT_EQ(0.5f, p.bombFill[0]);
    EXPECT_FLOAT_EQ(0.25f, p.bombFill[2]);
    ASSERT_EQ(500u, p.bubbleOrder[0].size());
    EXPECT_EQ(4, p.bubbleOrder[0][499]);
    EXPECT_EQ(LevelProperties::kBubbleOrder1, p.keysPresent);  // short lists do not count as present
}

TEST(LevelProperties, RefusesTextThatIsNoDictionary) {
    // No text, an unclosed tag, a property list whose root is an array, and plain words: each must
    // fail with a single issue.
    for (const char* text : {"", "<plist>", "<plist><array/></plist>", "not xml at all"}) {
        LevelProperties p;
        std::vector<std::string> issues;
        EXPECT_FALSE(parseLevelProperties(text, p, issues)) << text;
        EXPECT_EQ(1u, issues.size());
    }
}

TEST(LevelProperties, SplitsAtCommasAndSpacesAndNamesFiles) {
    // Blanks and commas in a row count as one break, and those at the ends yield no empty tokens,
    // so four remain: 1, 2, 3 and 4.
    const auto tokens = splitListValue(" 1,2  3, ,4,");
    ASSERT_EQ(4u, tokens.size());
    EXPECT_EQ("3", tokens[2]);
    // Level indexes count from 0 but file names from 1, so index 0 is hundred_1; the flag adds
    // _test.
    EXPECT_EQ("daytime/hundred_1.xml", levelPropertiesFileName(0, false));
    EXPECT_EQ("daytime/hundred_2_test.xml", levelPropertiesFileName(1, true));
}

}  // namespace
