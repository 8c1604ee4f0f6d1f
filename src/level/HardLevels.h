#pragma once

#include <array>

#include "board/LevelRules.h"

// The hard levels, by level index: 1 marks a level that the pre-level dialog dresses in its
// hard look and whose level-complete coins are worth more; every other entry is 0.
extern const std::array<int, levels::kLevelCount> hardLevelFlags;

// False for an index outside the table.
bool isHardLevel(int levelIndex);
