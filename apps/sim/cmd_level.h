#pragma once

#include <string>
#include <vector>

// `level N` (a record index 0 to 841) and `level all` (every filled record in order): a
// block per record with its header, colour list, non-empty cells and property-list values.
int runLevelCommand(const std::vector<std::string>& args);
