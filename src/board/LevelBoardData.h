#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One level of the built-in level table: 7,200 floats, a header and three 150 x 12 layers.
// Every value is integral except the four charge fractions.
struct LevelBoardData {
    static constexpr int kRows = 150;
    static constexpr int kCols = 12;

    float remainCount;      // shots of the level (the property list's value replaces it)
    float starScore[3];     // rising score values (the property list's "star" serves)
    float pandaCount;       // pandas to free, the level target
    float bombFill[4];      // red, blue, green, yellow charge fractions
    float readyColorIndex;  // colour code of the first ready bubble
    float waitColorIndex;   // colour code of the first waiting bubble
    float rowParity;        // non-zero: rows with an even index are unshifted
    float toolEnable[7];    // colour, super sight, super swap, parrot, anti bad boon, anti death, anti dark
    float reserved[1781];
    float bubbleType[kRows][kCols];  // layer 1: kind or placeholder
    float coverType[kRows][kCols];   // layer 2: colour of a chained bubble
    float subType[kRows][kCols];     // layer 3: sub-type

    int layer1(int row, int col) const { return static_cast<int>(bubbleType[row][col]); }
    int layer2(int row, int col) const { return static_cast<int>(coverType[row][col]); }
    int layer3(int row, int col) const { return static_cast<int>(subType[row][col]); }
    // True when the cell's row has no offset: (row & 1) XOR parity is 1.
    bool rowUnshifted(int row) const { return ((row & 1) ^ (rowParity != 0.0f ? 1 : 0)) == 1; }
};

static_assert(sizeof(LevelBoardData) == 7200 * sizeof(float));
static_assert(offsetof(LevelBoardData, pandaCount) == 4 * sizeof(float));
static_assert(offsetof(LevelBoardData, readyColorIndex) == 9 * sizeof(float));
static_assert(offsetof(LevelBoardData, toolEnable) == 12 * sizeof(float));
static_assert(offsetof(LevelBoardData, bubbleType) == 1800 * sizeof(float));
static_assert(offsetof(LevelBoardData, coverType) == 3600 * sizeof(float));
static_assert(offsetof(LevelBoardData, subType) == 5400 * sizeof(float));

// The built-in table: records 0..839 are the levels by level index, 840 + i is the level-test
// record of level index i (only 840 and 841 are filled). Decoded from the compact bytes built
// into the library on first use; an index outside the table reads an all-zero record.
class LevelBoardTable {
public:
    static constexpr int kRecords = 1680;
    static constexpr int kLevels = 840;
    static constexpr int kTestBase = 840;

    const LevelBoardData& operator[](int index) const;
    static constexpr int size() { return kRecords; }
};

extern const LevelBoardTable levelBoardTable;

// The compact encoding as built into the library.
std::span<const std::uint8_t> embeddedLevelData();

// Group placeholders without a placed neighbour draw from this list by the level's colour count.
inline constexpr int boardRandomColors[6] = {4, 1, 2, 3, 70, 71};
