/*
 * Turns a short list of hard level indexes into a flag table, so isHardLevel() needs one bounds
 * check and one read.
 */
#include "level/HardLevels.h"

namespace {
// Each value is used directly as an index in makeFlags(), so it must lie below kLevelCount; 293
// needs a table of at least 294 entries.
constexpr int kHardLevels[] = {15,  21,  28,  33,  39,  45,  48,  53,  56,  61,  66,  69,  74,
                               80,  82,  84,  88,  97,  100, 104, 113, 125, 131, 135, 142, 148,
                               152, 153, 166, 174, 178, 187, 194, 202, 208, 212, 217, 227, 229,
                               234, 238, 243, 245, 250, 256, 263, 267, 275, 287, 293};

constexpr std::array<int, levels::kLevelCount> makeFlags() {
    std::array<int, levels::kLevelCount> flags{};
    for (int level : kHardLevels) flags[static_cast<std::size_t>(level)] = 1;
    return flags;
}
}  // namespace

const std::array<int, levels::kLevelCount> hardLevelFlags = makeFlags();

bool isHardLevel(int levelIndex) {
    return levelIndex >= 0 && levelIndex < levels::kLevelCount && hardLevelFlags[static_cast<std::size_t>(levelIndex)] == 1;
}
