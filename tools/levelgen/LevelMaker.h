#pragma once

#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"
#include "Schedule.h"

#include <cstdint>
#include <string>

namespace levelgen {

// Makes one record and its property list. `draw` selects another set of random draws for
// the same design (used to remake a record that failed its checks). False with a reason
// when the schedule names something unknown.
bool makeLevel(const Schedule& schedule, int record, int draw, LevelBoardData& out,
               LevelProperties& props, std::string& error);

}  // namespace levelgen
