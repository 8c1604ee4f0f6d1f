/*
 * Turns a schedule into the whole set of level records, their property lists and the encoded
 * table. Each record is drawn, checked on its own and against the earlier accepted ones, and
 * redrawn until it passes; only then are the set-wide checks and the encoding run. The text
 * functions work on finished properties, so propertyListFiles needs a GeneratedLevels that
 * generateLevels has filled.
 */
#include "LevelGenerator.h"

#include "board/LevelCodec.h"
#include "board/LevelValidator.h"
#include "LevelMaker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace levelgen {
namespace {

constexpr int kDraws = 40;

// Hashes the raw bytes, padding included, so equal levels match only because makeLevel zeroes the
// whole record first. The hash just narrows the search: generateLevels settles a hit with memcmp.
std::uint64_t hashRecord(const LevelBoardData& d) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&d);
    for (std::size_t i = 0; i < sizeof d; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

std::string joinInts(const int* values, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        if (i) s += ", ";
        s += std::to_string(values[i]);
    }
    return s;
}

// Fractions are whole hundredths; printed from integers so the text never depends on
// floating-point formatting.
std::string hundredths(float fraction) {
    // Adding 0.5 before truncating absorbs float error, so a stored 0.07 gives h = 7 and prints as
    // 0.07. Expects a fraction that is not negative.
    const int h = static_cast<int>(fraction * 100.0f + 0.5f);
    std::string s = std::to_string(h / 100) + ".";
    s += static_cast<char>('0' + (h % 100) / 10);
    s += static_cast<char>('0' + h % 10);
    return s;
}

}  // namespace

std::string propertyListText(const LevelProperties& props) {
    std::string fills;
    for (int i = 0; i < 4; ++i) fills += (i ? ", " : "") + hundredths(props.bombFill[i]);
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Values go in unescaped, which holds as long as they consist of digits, commas, spaces and
    // points.
    auto entry = [&](const std::string& key, const std::string& value) {
        text += "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
    };
    entry("remainCount", std::to_string(props.remainCount));
    entry("star", joinInts(props.star, 3));
    entry("bombFill", fills);
    for (int k = 0; k < LevelProperties::kOrders; ++k)
        entry("bubbleOrder" + std::to_string(k + 1), joinInts(props.bubbleOrder[k].data(), props.bubbleOrder[k].size()));
    text += "</dict>\n</plist>\n";
    return text;
}

std::vector<std::pair<std::string, std::string>> propertyListFiles(const GeneratedLevels& levels) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int record = 0; record < kGeneratedRecords; ++record) {
        if (record == LevelBoardTable::kTestBase) continue;  // the test record of level index 0 is never played
        const bool test = record > LevelBoardTable::kTestBase;
        files.emplace_back(levelPropertiesFileName(levels::levelIndexOfRecord(record), test),
                           propertyListText(levels.properties[static_cast<std::size_t>(record)]));
    }
    return files;
}

bool generateLevels(const Schedule& schedule, GeneratedLevels& out, std::string& error) {
    // makeLevel reduces an introduction level to a single new kind, so two specials sharing a
    // first level would leave one of them without its introduction.
    for (std::size_t i = 0; i < schedule.specials.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (schedule.specials[i].first == schedule.specials[j].first) {
                error = schedule.specials[i].name + " and " + schedule.specials[j].name + " are introduced together";
                return false;
            }
    out.records.assign(kGeneratedRecords, LevelBoardData{});
    out.properties.assign(kGeneratedRecords, LevelProperties{});
    std::unordered_map<std::uint64_t, int> seen;
    for (int record = 0; record < kGeneratedRecords; ++record) {
        LevelBoardData& data = out.records[static_cast<std::size_t>(record)];
        LevelProperties& props = out.properties[static_cast<std::size_t>(record)];
        std::vector<levels::LevelIssue> issues;
        bool accepted = false;
        const int firstDraw = schedule.firstDraw(record);
        for (int draw = firstDraw; draw < firstDraw + kDraws && !accepted; ++draw) {
            // A false return means the schedule itself is at fault, which no other draw can cure,
            // so the run stops at once.
            if (!makeLevel(schedule, record, draw, data, props, error)) return false;
            issues = levels::validateLevelRecord(record, data);
            if (record != LevelBoardTable::kTestBase) {
                auto listed = levels::validateLevelProperties(record, data, props);
                issues.insert(issues.end(), listed.begin(), listed.end());
            }
            // The map holds accepted records only, so a level is compared with earlier ones and
            // the later twin is the one redrawn.
            const auto twin = seen.find(hashRecord(data));
            if (twin != seen.end() &&
                std::memcmp(&out.records[static_cast<std::size_t>(twin->second)], &data, sizeof data) == 0)
                issues.push_back({record, "same as record " + std::to_string(twin->second)});
            accepted = issues.empty();
            if (!accepted && std::getenv("LEVELGEN_VERBOSE"))
                std::fprintf(stderr, "record %d draw %d: %s\n", record, draw, issues.front().message.c_str());
        }
        // The issues list still holds the last draw's findings, and is not empty here because an
        // empty list would have been accepted.
        if (!accepted) {
            error = "record " + std::to_string(record) + " fails its checks in every draw: " + issues.front().message;
            return false;
        }
        seen.emplace(hashRecord(data), record);
    }
    levels::LevelSetView view{
        [&out](int record) -> const LevelBoardData& {
            // The static zero record lets the accessor return a reference even for an index out of
            // range.
            static const LevelBoardData zero{};
            return record >= 0 && record < kGeneratedRecords ? out.records[static_cast<std::size_t>(record)] : zero;
        },
        [&out](int record) -> const LevelProperties* {
            if (record < 0 || record >= kGeneratedRecords || record == LevelBoardTable::kTestBase) return nullptr;
            return &out.properties[static_cast<std::size_t>(record)];
        }};
    const auto issues = levels::validateLevelSet(view);
    if (!issues.empty()) {
        error = "the levels as a set fail: " + issues.front().message;
        // Lists at most 20 problems, counting the first one above.
        for (std::size_t i = 1; i < issues.size() && i < 20; ++i) error += "; " + issues[i].message;
        return false;
    }
    // The items point into out.records, so that vector must not be resized before the encoder
    // returns.
    std::vector<levels::EncodedRecord> items;
    for (int record = 0; record < kGeneratedRecords; ++record)
        items.push_back({record, &out.records[static_cast<std::size_t>(record)]});
    return levels::encodeLevelRecords(items, out.encoded, error);
}

}  // namespace levelgen
