#pragma once

#include "board/LevelBoardData.h"

#include <string>
#include <string_view>
#include <vector>

// The values of a level's property list "daytime/hundred_%d.xml".
struct LevelProperties {
    static constexpr int kOrders = 5;
    static constexpr int kMaxOrderLength = 500;  // one row of the launcher's colour order

    // Bits of `keysPresent`, one per key.
    enum Key : unsigned {
        kRemainCount = 1u << 0,
        kStar = 1u << 1,
        kBombFill = 1u << 2,
        kBubbleOrder1 = 1u << 3,  // kBubbleOrder1 << k for "bubbleOrder" k + 1
        kAllKeys = (1u << 8) - 1,
    };

    int remainCount = 0;
    int star[3] = {0, 0, 0};
    float bombFill[4] = {0, 0, 0, 0};  // red, blue, green, yellow
    std::vector<int> bubbleOrder[kOrders];
    unsigned keysPresent = 0;  // keys read from the file with all their tokens

    // The record's header values and empty orders: what an absent file or key leaves in place.
    static LevelProperties fromRecord(const LevelBoardData& record);
};

// "daytime/hundred_%d.xml" with the level index + 1, or "daytime/hundred_%d_test.xml".
std::string levelPropertiesFileName(int levelIndex, bool testSet);

// Reads a property-list dictionary into `props`. A key that is absent, or a list with fewer
// tokens than it needs, keeps what `props` already holds for the missing values; an order
// list longer than kMaxOrderLength is cut there. Each such case adds a line to `issues`.
// Returns false (with an issue) when the text is not a property-list dictionary.
bool parseLevelProperties(std::string_view xml, LevelProperties& props,
                          std::vector<std::string>& issues);

// The whole read of one level: starts from the record's values, then reads the file at
// `path` when it exists. Problems are logged and also returned in `issues`.
LevelProperties loadLevelProperties(const std::string& path, const LevelBoardData& record,
                                    std::vector<std::string>* issues = nullptr);

// The shot count the board plays with: from level index 30 on, a list value of 21 or more
// loses int(n x 0.099999994) shots, the product taken in single precision.
int cutRemainCount(int levelIndex, int listedShots);

// Tokens of a list value: split at ',' and ' ', empty tokens dropped.
std::vector<std::string_view> splitListValue(std::string_view value);
