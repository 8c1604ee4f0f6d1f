/*
 * Checks the table of level records as a whole, each record against its own property list, and
 * gathers the findings as issues instead of stopping at the first. validateShippedLevels reads the
 * lists from disk, joins them with levelBoardTable in a LevelSetView and passes that to
 * validateLevelSet. There each filled record goes through validateLevelRecord, a duplicate test
 * and, if it has a list, validateLevelProperties. The checks that need several records at once,
 * the fixed examples and the use of the layer values, come last.
 */
#include "board/LevelRules.h"
#include "board/LevelValidator.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace levels {
namespace {

constexpr int kFilledRecords = 842;  // the levels and the two test records

// Folds the record's raw bytes into 64 bits by xor and multiply. The hash only finds a candidate
// for the duplicate test; validateLevelSet confirms it with memcmp, so a collision gives no false
// report.
std::uint64_t recordHash(const LevelBoardData& d) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&d);
    for (std::size_t i = 0; i < sizeof(LevelBoardData); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

bool allZero(const LevelBoardData& d) {
    static const LevelBoardData zero{};
    return std::memcmp(&d, &zero, sizeof zero) == 0;
}

// Marks the values seen in the playable levels, one table per layer, then reports each permitted
// value left unmarked. Test records do not count as use. The second pass starts at 1 because 0 is
// an empty cell, and its issues carry record -1 since they belong to no single record.
void coverage(const LevelSetView& set, std::vector<LevelIssue>& issues) {
    bool used[3][256] = {};
    for (int i = 0; i < kLevelCount; ++i) {
        const LevelBoardData& d = set.record(i);
        for (int r = 0; r < LevelBoardData::kRows; ++r)
            for (int c = 0; c < LevelBoardData::kCols; ++c) {
                const int v[3] = {d.layer1(r, c), d.layer2(r, c), d.layer3(r, c)};
                for (int k = 0; k < 3; ++k)
                    if (v[k] >= 0 && v[k] < 256) used[k][v[k]] = true;
            }
    }
    bool (*const listed[3])(int) = {isLayer1Value, isLayer2Value, isLayer3Value};
    for (int k = 0; k < 3; ++k)
        for (int v = 1; v < 256; ++v)
            if (listed[k](v) && !used[k][v])
                issues.push_back({-1, "layer-" + std::to_string(k + 1) + " value " + std::to_string(v) +
                                          " is used by no level"});
}

void examples(const LevelSetView& set, std::vector<LevelIssue>& issues) {
    struct Example {
        int record, shots, target, ready, wait, parity;
    };
    // -1: not fixed by the examples.
    const Example list[] = {{0, 54, 6, 0, 2, 1}, {1, 55, 5, -1, -1, -1}, {841, 54, 7, -1, -1, -1}};
    for (const Example& e : list) {
        const LevelBoardData& d = set.record(e.record);
        auto check = [&](float actual, int wanted, const char* what) {
            if (wanted != -1 && static_cast<int>(actual) != wanted)
                issues.push_back({e.record, std::string(what) + " should be " + std::to_string(wanted)});
        };
        check(d.remainCount, e.shots, "shots");
        check(d.pandaCount, e.target, "target");
        // For record 0 the wanted codes 0 and 2 are blue and yellow, one less than colour types 1
        // and 3.
        check(d.readyColorIndex, e.ready, "ready code");
        check(d.waitColorIndex, e.wait, "wait code");
        check(d.rowParity, e.parity, "row parity");
    }
}

}  // namespace

std::vector<LevelIssue> validateLevelProperties(int record, const LevelBoardData& data,
                                                const LevelProperties& props) {
    std::vector<LevelIssue> issues;
    auto issue = [&](std::string what) { issues.push_back({record, std::move(what)}); };
    // validateShippedLevels sets keysPresent to 0 when parsing fails, so such a list is caught
    // here; the comparisons below still run on whatever fields it holds.
    if (props.keysPresent != LevelProperties::kAllKeys) issue("property list lacks some of its eight keys");
    if (props.remainCount != static_cast<int>(data.remainCount))
        issue("remainCount " + std::to_string(props.remainCount) + " differs from the record's shots");
    if (!(props.star[0] > 0 && props.star[0] < props.star[1] && props.star[1] < props.star[2]))
        issue("star thresholds not rising and positive");
    for (int i = 0; i < 3; ++i)
        if (props.star[i] != static_cast<int>(data.starScore[i])) {
            issue("star thresholds differ from the record's");
            break;
        }
    for (int i = 0; i < 4; ++i)
        if (props.bombFill[i] != data.bombFill[i]) {
            issue("bombFill differs from the record's charge fractions");
            break;
        }
    // Only literal layer-1 colours count, so an order may not name a colour that merely a
    // placeholder could draw.
    const std::vector<int> colours = levelColours(data);
    for (int k = 0; k < LevelProperties::kOrders; ++k) {
        const std::vector<int>& order = props.bubbleOrder[k];
        const std::string name = "bubbleOrder" + std::to_string(k + 1);
        if (order.size() < 2 || order.size() > LevelProperties::kMaxOrderLength)
            issue(name + " holds " + std::to_string(order.size()) + " colours, not 2..500");
        for (int colour : order)
            if (std::find(colours.begin(), colours.end(), colour) == colours.end()) {
                issue(name + " holds colour " + std::to_string(colour) + ", not one of the level's");
                break;
            }
    }
    const std::vector<int>& first = props.bubbleOrder[0];
    // The size test must come first, as it guards the two index reads. An order that opens with 1,
    // 3 needs ready code 0 and wait code 2.
    if (first.size() >= 2 && (colourCode(first[0]) != static_cast<int>(data.readyColorIndex) ||
                              colourCode(first[1]) != static_cast<int>(data.waitColorIndex)))
        issue("ready and wait codes do not name the first launcher colours");
    return issues;
}

std::vector<LevelIssue> validateLevelSet(const LevelSetView& set) {
    std::vector<LevelIssue> issues;
    std::map<std::uint64_t, int> seen;
    for (int i = 0; i < kFilledRecords; ++i) {
        const LevelBoardData& d = set.record(i);
        // An empty record gets this one issue and never enters the map, so two empty records are
        // not also reported as duplicates.
        if (allZero(d)) {
            issues.push_back({i, "record is empty"});
            continue;
        }
        auto own = validateLevelRecord(i, d);
        issues.insert(issues.end(), own.begin(), own.end());
        // emplace keeps the earlier record on a repeat, so a third copy is also reported against
        // the first.
        const auto [it, inserted] = seen.emplace(recordHash(d), i);
        if (!inserted && std::memcmp(&set.record(it->second), &d, sizeof d) == 0)
            issues.push_back({i, "same as record " + std::to_string(it->second)});
        // Record 840 may go without a list, but a list supplied for it is still checked.
        const bool hasList = i != LevelBoardTable::kTestBase;  // record 840 is never played
        const LevelProperties* props = set.properties(i);
        if (hasList && !props) {
            issues.push_back({i, "no property list"});
        } else if (props) {
            auto listed = validateLevelProperties(i, d, *props);
            issues.insert(issues.end(), listed.begin(), listed.end());
        }
    }
    for (int i = kFilledRecords; i < LevelBoardTable::kRecords; ++i)
        if (!allZero(set.record(i))) issues.push_back({i, "an unused test record holds data"});
    examples(set, issues);
    coverage(set, issues);
    return issues;
}

std::vector<LevelIssue> validateShippedLevels(const std::string& resRoot) {
    std::vector<std::unique_ptr<LevelProperties>> lists(kFilledRecords);
    std::vector<LevelIssue> issues;
    for (int i = 0; i < kFilledRecords; ++i) {
        if (i == LevelBoardTable::kTestBase) continue;
        const bool test = i > LevelBoardTable::kTestBase;
        const std::string path = resRoot + "/" + levelPropertiesFileName(levelIndexOfRecord(i), test);
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened leaves a null entry, which validateLevelSet reports as a
        // missing list.
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        auto props = std::make_unique<LevelProperties>();
        std::vector<std::string> problems;
        if (!parseLevelProperties(text.str(), *props, problems)) props->keysPresent = 0;
        for (const std::string& p : problems) issues.push_back({i, path + ": " + p});
        lists[i] = std::move(props);
    }
    // The second callback holds a reference to lists, so the view must not outlive this function.
    LevelSetView view{
        [](int record) -> const LevelBoardData& { return levelBoardTable[record]; },
        [&lists](int record) -> const LevelProperties* {
            return record >= 0 && record < kFilledRecords ? lists[record].get() : nullptr;
        }};
    auto found = validateLevelSet(view);
    issues.insert(issues.end(), found.begin(), found.end());
    return issues;
}

}  // namespace levels
