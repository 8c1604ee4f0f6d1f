#pragma once

#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"

#include <functional>
#include <string>
#include <vector>

namespace levels {

struct LevelIssue {
    int record;  // record index, or -1 for the set as a whole
    std::string message;
};

// The level index whose rules apply to a record: records 840 + i stand for level index i.
constexpr int levelIndexOfRecord(int record) {
    return record >= LevelBoardTable::kTestBase ? record - LevelBoardTable::kTestBase : record;
}

// The level's colour list: each literal colour of layer 1 in reading order, once.
std::vector<int> levelColours(const LevelBoardData& record);

// Checks of one record on its own: value ranges, targets and panda cells, question marks,
// placeholders and covers, chains, anchoring, elves, cannons, gift bags, charge fractions.
std::vector<LevelIssue> validateLevelRecord(int record, const LevelBoardData& data);

// Checks of a level's property list against its record.
std::vector<LevelIssue> validateLevelProperties(int record, const LevelBoardData& data,
                                                const LevelProperties& props);

// The records 0..841 with their property lists (null where a record has none).
struct LevelSetView {
    std::function<const LevelBoardData&(int record)> record;
    std::function<const LevelProperties*(int record)> properties;
};

// Every per-record check plus those across the set: the filled and empty records, the
// header examples, distinct levels, every listed layer value in use, property lists present.
std::vector<LevelIssue> validateLevelSet(const LevelSetView& set);

// The shipped content: the built-in table and the property lists under `resRoot`
// (the folder that holds "daytime/").
std::vector<LevelIssue> validateShippedLevels(const std::string& resRoot);

}  // namespace levels
