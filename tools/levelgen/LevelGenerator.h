#pragma once

#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"
#include "Schedule.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

inline constexpr int kGeneratedRecords = 842;  // 840 levels and the test records 840, 841

struct GeneratedLevels {
    std::vector<LevelBoardData> records;       // by record index, 0..841
    std::vector<LevelProperties> properties;   // by record index; 840's is never written
    std::vector<std::uint8_t> encoded;         // the compact table
};

// Makes every record from the schedule; each record is checked and remade with another
// draw until it passes. Fails only when the schedule asks for something impossible.
bool generateLevels(const Schedule& schedule, GeneratedLevels& out, std::string& error);

// The property list files: (path under the resource root, text), in record order.
std::vector<std::pair<std::string, std::string>> propertyListFiles(const GeneratedLevels& levels);
std::string propertyListText(const LevelProperties& props);

}  // namespace levelgen
