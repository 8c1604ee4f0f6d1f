#pragma once
// The built-in tables of the level boxes and the star chest: the box levels, the reward rows
// a chest draws from in turn, and the kinds of reward.

#include <array>

// The view the treasure-box pop-up opens in.
enum TreasureBoxShowType : int {
    TREASURE_BOX_CHEST_PROGRESS = 0,
    TREASURE_BOX_CHEST_OPEN = 1,
    TREASURE_BOX_LEVEL = 2,
};

// What one reward of a box or chest grants.
enum BoxRewardType : int {
    BOX_REWARD_COINS = 1,
    BOX_REWARD_SUPER_SIGHT = 2,
    BOX_REWARD_SUPER_SWAP = 3,
    BOX_REWARD_COLOR_BUBBLE = 4,
    BOX_REWARD_BAD_BOON = 5,
    BOX_REWARD_DEATH = 6,
    BOX_REWARD_PARROT = 7,
    BOX_REWARD_DARK_POWERS = 8,
    BOX_REWARD_LIFE = 9,
    BOX_REWARD_FREE_DROP = 10,
};

// 10, 20 ... 990, then 1100. Only the first kLevelBoxCount entries (10 ... 840) are box levels.
extern const std::array<int, 100> levelBoxLevels;
inline constexpr int kLevelBoxCount = 84;

// One reward: a kind and how many.
struct BoxReward {
    int kind = 0;
    int amount = 0;
};
inline constexpr int kBoxRewardRows = 150;
inline constexpr int kBoxRewardSlots = 3;
// The three rewards of a row (coins, one item, coins); rows outside the table give nothing.
std::array<BoxReward, kBoxRewardSlots> boxRewardRow(int row);

// The index in levelBoxLevels of the next box level for the highest level reached: the count
// of box levels not above it (the stored index when there is none), 83 at the last level.
int levelBoxIndexFor(int maxLevel, int storedIndex);
