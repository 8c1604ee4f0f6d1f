#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// One point of the difficulty curve; values between two points are interpolated.
struct CurvePoint {
    int level = 0;
    int rows = 8;          // rows of the board
    int colours = 3;       // colours in play
    int pandas = 6;        // target
    int shots = 60;        // listed shots per 100 bubbles
    int fill = 10;         // lantern charge per bubble, in hundredths
    int cohesion = 60;     // chance in percent that a bubble copies a neighbour's colour
    int patch = 0;         // largest single-colour patch at the start (0: no limit)
};

// When a kind of special appears: first at `first` (its introduction, alone), then every
// `every` levels up to `until`, and besides on any later level with `chance` percent.
struct SpecialPlan {
    std::string name;
    int first = 0;
    int every = 0;
    int until = 839;
    int chance = 0;
    int countFirst = 1;  // how many at the introduction ...
    int countLast = 1;   // ... growing to this by level 839
    std::vector<int> values;  // the layer values the kind may use
};

// Header values a record must have; -100 leaves a value to the generator.
struct HeaderFix {
    static constexpr int kFree = -100;
    int record = 0;
    int shots = kFree;
    int target = kFree;
    int ready = kFree;
    int wait = kFree;
    int parity = kFree;
};

struct Schedule {
    std::uint64_t seed = 1;
    std::vector<CurvePoint> curve;  // rising levels, first at 0, last at 839
    std::vector<SpecialPlan> specials;
    std::vector<HeaderFix> fixes;
    std::vector<int> hardLevels;
    int hardShotsPercent = 100;  // shots of a hard level against the curve's
    // Levels whose first draws are passed over: another layout from the same curve values.
    std::map<int, int> firstDraws;

    CurvePoint at(int level) const;
    const HeaderFix* fix(int record) const;
    const SpecialPlan* special(std::string_view name) const;
    bool isHard(int level) const;
    int firstDraw(int record) const;
    // The plan's introduction or recurrence falls on this level (chance draws aside).
    static bool scheduled(const SpecialPlan& plan, int level);
    static int countAt(const SpecialPlan& plan, int level);
};

// Reads the schedule text; on a malformed line returns false with the line's number.
bool parseSchedule(std::string_view text, Schedule& out, std::string& error);

}  // namespace levelgen
