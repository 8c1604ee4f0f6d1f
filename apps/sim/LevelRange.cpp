/*
 * Parses one level or a span of levels, writing the results only when the whole text is valid.
 */
#include "LevelRange.h"

#include <charconv>

#include "board/LevelBoardData.h"

namespace sim {
namespace {

bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

}  // namespace

bool parseLevelRange(const std::string& text, int& first, int& last) {
    long long a = 0;
    long long b = 0;
    // Searching from 1 leaves a leading minus to the number: "-5" parses as -5 and fails the range
    // test, while "10-20" splits at 2.
    const auto dash = text.find('-', 1);
    if (dash == std::string::npos) {
        if (!parseInt(text, a)) return false;
        b = a;
    } else if (!parseInt(text.substr(0, dash), a) || !parseInt(text.substr(dash + 1), b)) {
        return false;
    }
    if (a < 0 || b < a || b >= LevelBoardTable::kLevels) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

}  // namespace sim
