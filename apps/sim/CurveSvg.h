#pragma once
// The difficulty curve as an SVG picture: per level the greedy player's win rate and the share
// of the level's shots its won tries used, with the levels that introduce a special marked.
// The text depends on its input alone (fixed number formats, no date), so a rerun
// reproduces the file byte for byte.

#include <string>
#include <vector>

namespace sim {

struct CurvePoint {
    int level = 0;
    double winRate = 0.0;    // 0 to 1
    double shotShare = -1.0;  // 0 to 1; below 0: no try won
};

struct CurveMark {
    int level = 0;
    std::string name;
};

std::string curveSvg(const std::vector<CurvePoint>& points, const std::vector<CurveMark>& marks, int seeds);

// The `special NAME first N` lines of a design schedule, in their order; a line that is not
// one is skipped.
std::vector<CurveMark> scheduleMarks(const std::string& scheduleText);

}  // namespace sim
