#pragma once
// "N" or "A-B": a range of level indexes within 0-839, as `play` and `solve` take them.

#include <string>

namespace sim {

bool parseLevelRange(const std::string& text, int& first, int& last);

}  // namespace sim
