#pragma once

#include "board/LevelBoardData.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace levels {

// Compact, sparse encoding of level records (all integers little-endian):
//   "QLV1", u16 record count, then per record in rising index order:
//   u16 index; u8 shots, u8 target, i8 ready code, i8 wait code, u8 parity, u8 booster switches
//   (bit k = switch k); u8 charge fractions in hundredths (red, blue, green, yellow);
//   u32 star scores x3; u8 row count n; then per row 0..n-1: u16 mask of cells holding any
//   layer value, u16 mask of those with a layer-2 or layer-3 value, one layer-1 byte per
//   cell of the first mask, then a layer-2 and a layer-3 byte per cell of the second mask.

struct EncodedRecord {
    int index;
    const LevelBoardData* record;
};

// Fails (false, with a reason) when a value cannot be represented exactly.
bool encodeLevelRecords(std::span<const EncodedRecord> records, std::vector<std::uint8_t>& out,
                        std::string& error);

// Fills the records named by the bytes into table[index]; table entries must start zeroed.
// Rejects truncated or malformed input without writing past the table.
bool decodeLevelRecords(std::span<const std::uint8_t> bytes, LevelBoardData* table, int tableSize,
                        std::string& error);

// Checks the whole encoding as decodeLevelRecords does, without decoding the cells, and sets
// offsets[index] to where record index starts (0 for a record the bytes do not hold). On a
// failure every offset is 0.
bool indexLevelRecords(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> offsets,
                       std::string& error);
// Decodes the one record at an offset from indexLevelRecords into a zeroed record.
bool decodeLevelRecordAt(std::span<const std::uint8_t> bytes, std::uint32_t offset, LevelBoardData& record);

}  // namespace levels
