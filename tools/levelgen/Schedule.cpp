/*
 * Reads the design schedule from text and answers per-level questions from it. parseSchedule takes
 * one line at a time, chooses a branch by the head word and fills a Schedule that it has first
 * reset. The query methods then work on that data without changing it: at() blends the two curve
 * points around a level, while scheduled() and countAt() do arithmetic on one special's plan.
 * Parsing refuses curve levels that do not rise, which is what lets at() divide by the gap between
 * two points.
 */
#include "Schedule.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace levelgen {
namespace {

// The whole token must be a decimal number, so "12x" is refused. The empty check is needed because
// strtoll would stop at once on the terminator and pass an empty token as 0.
bool toInt(const std::string& token, long long& v) {
    if (token.empty()) return false;
    char* end = nullptr;
    v = std::strtoll(token.c_str(), &end, 10);
    return end && *end == '\0';
}

// Doubling before the division keeps the half for rounding. From 8 to 11 at 1/2, scaled is 3 and
// (3 + 1) / 2 adds 2, giving 10; from 11 to 8 it is -3 and gives 9, so halves move towards b. A
// num larger than den runs on past b.
int lerp(int a, int b, int num, int den) {
    if (den == 0) return a;
    const long long scaled = static_cast<long long>(b - a) * num * 2 / den;
    return a + static_cast<int>((scaled + (scaled >= 0 ? 1 : -1)) / 2);  // rounded half away
}

// "key value key value ..." pairs after the head word.
bool readPairs(const std::vector<std::string>& words, std::size_t from,
               const std::vector<std::string>& keys, std::vector<long long*> slots,
               std::vector<int>* values) {
    // Keys may come in any order, and a slot whose key is missing keeps the caller's default. An
    // unknown key, or one without a number, fails the line.
    for (std::size_t i = from; i < words.size();) {
        // Takes the rest of the line, so it has to be the last key. With no list to fill, the word
        // counts as an unknown key.
        if (values && words[i] == "values") {
            for (++i; i < words.size(); ++i) {
                long long v = 0;
                if (!toInt(words[i], v)) return false;
                values->push_back(static_cast<int>(v));
            }
            break;
        }
        const auto k = std::find(keys.begin(), keys.end(), words[i]);
        if (k == keys.end() || i + 1 >= words.size()) return false;
        if (!toInt(words[i + 1], *slots[static_cast<std::size_t>(k - keys.begin())])) return false;
        i += 2;
    }
    return true;
}

}  // namespace

CurvePoint Schedule::at(int level) const {
    if (curve.empty()) return {};
    if (level <= curve.front().level) return curve.front();
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const CurvePoint& a = curve[i - 1];
        const CurvePoint& b = curve[i];
        // Uses the first segment that ends at or after the level. Levels up to the first point
        // have already returned, so num lies in 1..den.
        if (level > b.level) continue;
        const int num = level - a.level, den = b.level - a.level;
        CurvePoint p;
        p.level = level;
        p.rows = lerp(a.rows, b.rows, num, den);
        p.colours = lerp(a.colours, b.colours, num, den);
        p.pandas = lerp(a.pandas, b.pandas, num, den);
        p.shots = lerp(a.shots, b.shots, num, den);
        p.fill = lerp(a.fill, b.fill, num, den);
        p.cohesion = lerp(a.cohesion, b.cohesion, num, den);
        p.patch = lerp(a.patch, b.patch, num, den);
        return p;
    }
    // Past the last point the curve stays flat, and the returned point carries its own level, not
    // the one asked for.
    return curve.back();
}

const HeaderFix* Schedule::fix(int record) const {
    for (const HeaderFix& f : fixes)
        if (f.record == record) return &f;
    return nullptr;
}

int Schedule::firstDraw(int record) const {
    const auto it = firstDraws.find(record);
    return it == firstDraws.end() ? 0 : it->second;
}

const SpecialPlan* Schedule::special(std::string_view name) const {
    for (const SpecialPlan& s : specials)
        if (s.name == name) return &s;
    return nullptr;
}

bool Schedule::isHard(int level) const {
    return std::find(hardLevels.begin(), hardLevels.end(), level) != hardLevels.end();
}

// With first 5, every 10 and until 30 this holds for 5, 15 and 25. An every of 0 leaves only the
// introduction, and testing it first avoids a division by zero.
bool Schedule::scheduled(const SpecialPlan& plan, int level) {
    if (level < plan.first || level > plan.until) return false;
    if (level == plan.first) return true;
    return plan.every > 0 && (level - plan.first) % plan.every == 0;
}

// Grows linearly up to level 839: with first 39 and counts 1 to 5, level 439 is 400/800 of the way
// and gives 3. The two max calls hold earlier levels at countFirst and keep the divisor above zero
// for a plan that starts at 839.
int Schedule::countAt(const SpecialPlan& plan, int level) {
    return lerp(plan.countFirst, plan.countLast, std::max(0, level - plan.first),
                std::max(1, 839 - plan.first));
}

bool parseSchedule(std::string_view text, Schedule& out, std::string& error) {
    out = Schedule{};
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        bool ok = true;
        const std::string& head = words[0];
        if (head == "seed" && words.size() == 2) {
            long long v = 0;
            ok = toInt(words[1], v) && v >= 0;
            out.seed = static_cast<std::uint64_t>(v);
        } else if (head == "curve" && words.size() >= 2) {
            // Omitted keys take these values, not those of the previous point.
            long long level = 0, rows = 8, colours = 3, pandas = 6, shots = 60, fill = 10, cohesion = 60, patch = 0;
            ok = toInt(words[1], level) &&
                 readPairs(words, 2, {"rows", "colours", "pandas", "shots", "fill", "cohesion", "patch"},
                           {&rows, &colours, &pandas, &shots, &fill, &cohesion, &patch}, nullptr) &&
                 (out.curve.empty() || level > out.curve.back().level);
            out.curve.push_back({static_cast<int>(level), static_cast<int>(rows), static_cast<int>(colours),
                                 static_cast<int>(pandas), static_cast<int>(shots), static_cast<int>(fill),
                                 static_cast<int>(cohesion), static_cast<int>(patch)});
        } else if (head == "fix" && words.size() >= 2) {
            long long record = 0, shots = HeaderFix::kFree, target = HeaderFix::kFree,
                      ready = HeaderFix::kFree, wait = HeaderFix::kFree, parity = HeaderFix::kFree;
            ok = toInt(words[1], record) &&
                 readPairs(words, 2, {"shots", "target", "ready", "wait", "parity"},
                           {&shots, &target, &ready, &wait, &parity}, nullptr);
            out.fixes.push_back({static_cast<int>(record), static_cast<int>(shots), static_cast<int>(target),
                                 static_cast<int>(ready), static_cast<int>(wait), static_cast<int>(parity)});
        } else if (head == "redraw" && words.size() == 3) {
            long long level = 0, draw = 0;
            ok = toInt(words[1], level) && toInt(words[2], draw) && level >= 0 && draw >= 1;
            out.firstDraws[static_cast<int>(level)] = static_cast<int>(draw);
        } else if (head == "hard" && words.size() >= 2) {
            long long percent = 100;
            ok = toInt(words[1], percent);
            out.hardShotsPercent = static_cast<int>(percent);
            for (std::size_t i = 2; ok && i < words.size(); ++i) {
                long long v = 0;
                ok = toInt(words[i], v);
                out.hardLevels.push_back(static_cast<int>(v));
            }
        } else if (head == "special" && words.size() >= 2) {
            SpecialPlan plan;
            plan.name = words[1];
            long long first = 0, every = 0, until = 839, chance = 0, countFirst = 1, countLast = 1;
            std::vector<std::string> w(words);
            // "count A B" is one key with two numbers: fold it into two keys.
            for (std::size_t i = 2; i + 2 < w.size(); ++i)
                if (w[i] == "count") {
                    // "count 2 6" becomes "countFirst 2 countLast 6". The loop bound guarantees
                    // two words after count; with fewer, count stays as it is and readPairs
                    // refuses it as unknown.
                    w.insert(w.begin() + static_cast<long>(i) + 2, "countLast");
                    w[i] = "countFirst";
                    break;
                }
            ok = readPairs(w, 2, {"first", "every", "until", "chance", "countFirst", "countLast"},
                           {&first, &every, &until, &chance, &countFirst, &countLast}, &plan.values);
            plan.first = static_cast<int>(first);
            plan.every = static_cast<int>(every);
            plan.until = static_cast<int>(until);
            plan.chance = static_cast<int>(chance);
            plan.countFirst = static_cast<int>(countFirst);
            plan.countLast = static_cast<int>(countLast);
            out.specials.push_back(std::move(plan));
        } else {
            ok = false;
        }
        if (!ok) {
            // out keeps what was read so far, which may include values of the refused line, so it
            // is not usable after false.
            error = "schedule line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    if (out.curve.empty() || out.curve.front().level != 0) {
        error = "schedule: the curve must start at level 0";
        return false;
    }
    return true;
}

}  // namespace levelgen
