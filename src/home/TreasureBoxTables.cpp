/*
 * Holds the reward rows and box levels as constant tables and answers two lookups on them. One
 * turns a row number into three rewards, the other turns the highest level reached into the index
 * of the next level box. Neither function keeps state, so the caller has to store the row and the
 * index between calls.
 */
#include "home/TreasureBoxTables.h"

namespace {

// Stores only what differs between rows: boxRewardRow adds the coin kind and the item amount of 1.
struct RowTriple {
    int coinsBefore;
    int item;
    int coinsAfter;
};

// The middle number is a BoxRewardType, so renumbering that enum would change the rewards. The
// first row gives 12 coins, one BOX_REWARD_COLOR_BUBBLE and 11 coins.
constexpr std::array<RowTriple, kBoxRewardRows> kRows{{
    {12, 4, 11}, {12, 3, 12}, {11, 10, 15}, {9, 5, 13}, {15, 8, 16},
    {13, 10, 20}, {17, 3, 17}, {13, 5, 16}, {28, 10, 31}, {12, 6, 17},
    {15, 8, 12}, {13, 10, 15}, {16, 8, 12}, {18, 3, 19}, {22, 10, 27},
    {13, 4, 15}, {16, 7, 12}, {11, 10, 16}, {20, 3, 18}, {10, 2, 7},
    {18, 10, 11}, {16, 5, 13}, {8, 6, 9}, {10, 10, 8}, {10, 3, 10},
    {14, 7, 16}, {8, 10, 8}, {16, 6, 18}, {12, 3, 8}, {10, 10, 16},
    {10, 5, 16}, {16, 3, 13}, {12, 10, 16}, {11, 3, 12}, {13, 4, 16},
    {8, 10, 18}, {16, 6, 10}, {8, 7, 19}, {11, 10, 27}, {16, 3, 18},
    {8, 5, 9}, {7, 10, 9}, {18, 8, 16}, {9, 7, 13}, {15, 10, 6},
    {13, 4, 10}, {17, 3, 7}, {13, 10, 16}, {8, 7, 11}, {9, 6, 17},
    {15, 10, 12}, {13, 9, 15}, {16, 8, 12}, {8, 10, 9}, {12, 9, 17},
    {13, 4, 15}, {16, 10, 12}, {11, 4, 16}, {20, 3, 18}, {10, 10, 7},
    {18, 3, 18}, {16, 5, 18}, {8, 10, 9}, {10, 4, 8}, {10, 3, 10},
    {14, 10, 16}, {8, 7, 8}, {16, 6, 18}, {12, 10, 8}, {20, 5, 16},
    {10, 5, 6}, {16, 10, 13}, {12, 9, 16}, {11, 3, 16}, {13, 10, 16},
    {8, 5, 8}, {16, 6, 10}, {8, 10, 9}, {11, 8, 7}, {16, 3, 18},
    {16, 10, 18}, {16, 3, 18}, {16, 9, 18}, {16, 10, 18}, {16, 4, 18},
    {16, 7, 18}, {16, 10, 18}, {16, 5, 18}, {16, 6, 18}, {16, 10, 18},
    {16, 7, 18}, {16, 5, 18}, {16, 10, 18}, {16, 7, 18}, {16, 3, 18},
    {16, 10, 18}, {16, 4, 18}, {16, 7, 18}, {16, 10, 18}, {16, 6, 18},
    {7, 9, 9}, {18, 10, 16}, {9, 7, 13}, {15, 8, 6}, {13, 10, 10},
    {17, 3, 7}, {13, 5, 26}, {8, 10, 11}, {9, 6, 17}, {15, 8, 12},
    {13, 10, 15}, {16, 8, 12}, {6, 3, 9}, {8, 10, 9}, {12, 9, 17},
    {13, 4, 15}, {16, 7, 12}, {11, 10, 16}, {20, 3, 18}, {10, 4, 7},
    {10, 10, 6}, {16, 3, 13}, {12, 7, 16}, {11, 10, 16}, {13, 4, 16},
    {8, 5, 8}, {16, 10, 10}, {8, 7, 9}, {11, 8, 7}, {16, 10, 18},
    {16, 6, 18}, {16, 5, 18}, {16, 10, 18}, {16, 3, 18}, {16, 4, 18},
    {16, 10, 18}, {16, 5, 18}, {16, 4, 18}, {16, 10, 18}, {16, 3, 18},
    {10, 5, 16}, {16, 10, 13}, {12, 9, 16}, {11, 3, 12}, {13, 10, 16},
    {8, 5, 18}, {16, 6, 10}, {8, 10, 19}, {11, 8, 27}, {16, 3, 18},
}};

constexpr std::array<int, 100> makeLevels() {
    std::array<int, 100> levels{};
    // Index 0 gives 10 and index 98 gives 990; the last entry leaves the step of ten and is set by
    // hand.
    for (int i = 0; i < 99; ++i)
        levels[static_cast<std::size_t>(i)] = (i + 1) * 10;
    levels[99] = 1100;
    return levels;
}

// Must equal the entry at index kLevelBoxCount - 1, here 84 * 10.
constexpr int kLastBoxLevel = 840;

}  // namespace

const std::array<int, 100> levelBoxLevels = makeLevels();

std::array<BoxReward, kBoxRewardSlots> boxRewardRow(int row) {
    // The result is three rewards of kind 0 and amount 0, which is no BoxRewardType.
    if (row < 0 || row >= kBoxRewardRows)
        return {};
    const RowTriple& r = kRows[static_cast<std::size_t>(row)];
    return {{{BOX_REWARD_COINS, r.coinsBefore}, {r.item, 1}, {BOX_REWARD_COINS, r.coinsAfter}}};
}

int levelBoxIndexFor(int maxLevel, int storedIndex) {
    int index = storedIndex;
    // Levels rise along the table, so the last match wins: level 25 passes 10 and 20 and gives
    // index 2, whose box is at 30. Below level 10 nothing matches and the stored index stays.
    for (int i = 0; i < kLevelBoxCount; ++i)
        if (maxLevel >= levelBoxLevels[static_cast<std::size_t>(i)])
            index = i + 1;
    // At 840 the loop alone would give 84. Setting 83 keeps the last box on offer, and 841 then
    // moves past it to 84.
    if (maxLevel == kLastBoxLevel)
        index = kLevelBoxCount - 1;  // the last box stays the next one
    else if (maxLevel > kLastBoxLevel)
        index = kLevelBoxCount;
    return index;
}
