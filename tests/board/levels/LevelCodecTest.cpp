/*
 * Checks the level codec in both directions: records encoded with their indexes must decode into
 * the same table slots byte for byte, and anything that cannot be kept exactly must be refused.
 * Encoding and decoding both return false on failure and take an error string. The tests share one
 * sample record, which is valid as built and is then round-tripped, spoilt one field at a time, or
 * encoded and damaged as bytes.
 */
#include "board/LevelCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Sets few cells, but telling ones: both ends of a row, the far row 149, a negative colour index,
// and cells that have a value in only one layer.
std::unique_ptr<LevelBoardData> sampleRecord() {
    auto r = std::make_unique<LevelBoardData>();
    r->remainCount = 54;
    r->pandaCount = 6;
    r->readyColorIndex = -1;
    r->waitColorIndex = 70;
    r->rowParity = 1;
    r->toolEnable[0] = 1;
    r->toolEnable[6] = 1;
    r->bombFill[0] = 0.05f;
    r->bombFill[3] = 0.75f;
    r->starScore[0] = 1500;
    r->starScore[1] = 2500;
    r->starScore[2] = 100000;
    r->bubbleType[0][0] = 2;
    // 130 here and 134 below are above 127, so a decoder that read layer values as signed bytes
    // would return them negative.
    r->bubbleType[0][11] = 130;
    r->bubbleType[3][5] = 20;
    r->coverType[3][5] = 62;
    r->subType[7][1] = 134;  // a cell with only a layer-3 value
    r->bubbleType[149][10] = 71;
    return r;
}

TEST(LevelCodec, RoundTripsSparseRecordsAtTheirIndexes) {
    auto a = sampleRecord();
    auto b = std::make_unique<LevelBoardData>();
    b->remainCount = 7;
    b->pandaCount = 2;
    const levels::EncodedRecord items[] = {{3, a.get()}, {841, b.get()}};
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(levels::encodeLevelRecords(items, bytes, error)) << error;

    // make_unique zeroes the array, which lets record 4, lying in the gap between 3 and 841, be
    // compared with an empty record. The table is also far too large for the stack.
    auto table = std::make_unique<LevelBoardData[]>(900);
    ASSERT_TRUE(levels::decodeLevelRecords(bytes, table.get(), 900, error)) << error;
    // A byte comparison covers every field, the reserved ones included, and demands that fractions
    // such as 0.05f come back with the same bits, not merely close.
    EXPECT_EQ(0, std::memcmp(&table[3], a.get(), sizeof(LevelBoardData)));
    EXPECT_EQ(0, std::memcmp(&table[841], b.get(), sizeof(LevelBoardData)));
    const LevelBoardData zero{};
    EXPECT_EQ(0, std::memcmp(&table[4], &zero, sizeof zero));
}

TEST(LevelCodec, RefusesValuesItCannotKeepExactly) {
    struct Case {
        const char* what;
        void (*spoil)(LevelBoardData&);
    };
    // The sample itself encodes, so each refusal is due to its one change. Its fills 0.05 and 0.75
    // are whole hundredths while 0.123 is not, and a layer value has to be a whole number from 0
    // to 255.
    const Case cases[] = {
        {"fraction off the hundredths", [](LevelBoardData& r) { r.bombFill[1] = 0.123f; }},
        {"fractional layer value", [](LevelBoardData& r) { r.bubbleType[2][2] = 1.5f; }},
        {"layer value above a byte", [](LevelBoardData& r) { r.subType[2][2] = 300; }},
        {"negative layer value", [](LevelBoardData& r) { r.coverType[2][2] = -1; }},
        {"parity 2", [](LevelBoardData& r) { r.rowParity = 2; }},
        {"reserved value", [](LevelBoardData& r) { r.reserved[100] = 1; }},
    };
    for (const Case& c : cases) {
        auto r = sampleRecord();
        c.spoil(*r);
        const levels::EncodedRecord items[] = {{0, r.get()}};
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(levels::encodeLevelRecords(items, bytes, error)) << c.what;
    }
}

TEST(LevelCodec, RejectsDamagedBytesWithoutWritingPastTheTable) {
    auto r = sampleRecord();
    const levels::EncodedRecord items[] = {{5, r.get()}};
    std::vector<std::uint8_t> good;
    std::string error;
    ASSERT_TRUE(levels::encodeLevelRecords(items, good, error));

    // Six slots is the smallest table that holds index 5; one slot fewer is tried below.
    auto table = std::make_unique<LevelBoardData[]>(6);
    // Every truncation fails.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_FALSE(levels::decodeLevelRecords(cut, table.get(), 6, error)) << "length " << n;
    }
    // One byte too many must fail as well: the decoder has to account for the whole input, not
    // just stop after the last record.
    auto trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(levels::decodeLevelRecords(trailing, table.get(), 6, error));
    auto badMagic = good;
    badMagic[0] = 'X';
    EXPECT_FALSE(levels::decodeLevelRecords(badMagic, table.get(), 6, error));
    // Index 5 does not fit a table of 5.
    EXPECT_FALSE(levels::decodeLevelRecords(good, table.get(), 5, error));
    // The undamaged bytes still decode into the same table, so the refusals above come from the
    // damage and not from the sample or the table.
    EXPECT_TRUE(levels::decodeLevelRecords(good, table.get(), 6, error)) << error;
}

}  // namespace
