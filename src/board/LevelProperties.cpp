/*
 * Builds the playing values of a level from its built-in record and an optional property-list
 * file. loadLevelProperties starts from the record's values, reads the file and lets
 * parseLevelProperties overwrite what the file supplies, so a missing file or key falls back to
 * the record. List values go through splitListValue and are then converted token by token.
 * Problems are collected as text lines and do not stop the read, except when there is no
 * dictionary to read.
 */
#include "board/LevelProperties.h"

#include "engine/base/Log.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Copied because strtol needs a terminating zero, which a view into a longer list lacks. Text
// without a leading number gives 0, and "12abc" gives 12.
int parseInt(std::string_view token) {
    const std::string text(token);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

float parseDecimal(std::string_view token) {
    const std::string text(token);
    return std::strtof(text.c_str(), nullptr);
}

bool hasDigit(std::string_view token) {
    for (char c : token)
        if (c >= '0' && c <= '9') return true;
    return false;
}

// The bit of a known key, 0 for others: "bubbleOrder3" gives 8 << 2 = 32.
unsigned keyBit(std::string_view name) {
    if (name == "remainCount") return LevelProperties::kRemainCount;
    if (name == "star") return LevelProperties::kStar;
    if (name == "bombFill") return LevelProperties::kBombFill;
    if (name.size() == 12 && name.substr(0, 11) == "bubbleOrder" && name[11] >= '1' && name[11] <= '5')
        return LevelProperties::kBubbleOrder1 << (name[11] - '1');
    return 0;
}

void logIssue(const std::string& line) { qe::log("level properties: " + line); }

// Reads up to `count` leading tokens of a list; reports a short list.
template <typename T, typename Parse>
bool readFixedList(std::string_view key, std::string_view value, T* out, int count, Parse parse,
                   std::vector<std::string>& issues) {
    const auto tokens = splitListValue(value);
    const int n = static_cast<int>(tokens.size()) < count ? static_cast<int>(tokens.size()) : count;
    // Entries past n are not written and keep the record's values.
    for (int i = 0; i < n; ++i) out[i] = parse(tokens[i]);
    // False leaves the key's keysPresent bit unset, although the leading values were taken over.
    if (n < count) {
        issues.push_back(std::string(key) + " has " + std::to_string(n) + " of " +
                         std::to_string(count) + " values; the rest keep the record's");
        return false;
    }
    return true;
}

}  // namespace

// The casts drop fractions. keysPresent stays 0, as nothing came from a file yet.
LevelProperties LevelProperties::fromRecord(const LevelBoardData& record) {
    LevelProperties p;
    p.remainCount = static_cast<int>(record.remainCount);
    for (int i = 0; i < 3; ++i) p.star[i] = static_cast<int>(record.starScore[i]);
    for (int i = 0; i < 4; ++i) p.bombFill[i] = record.bombFill[i];
    return p;
}

// Files count from 1: level index 0 reads hundred_1.xml.
std::string levelPropertiesFileName(int levelIndex, bool testSet) {
    return "daytime/hundred_" + std::to_string(levelIndex + 1) + (testSet ? "_test.xml" : ".xml");
}

// The tokens are views into value, so its text must outlive them. ", 3,,4 " gives "3" and "4".
std::vector<std::string_view> splitListValue(std::string_view value) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == ',' || value[i] == ' ')) ++i;
        std::size_t j = i;
        while (j < value.size() && value[j] != ',' && value[j] != ' ') ++j;
        // i and j meet here when separators end the text; without the test an empty token would be
        // added.
        if (j > i) tokens.push_back(value.substr(i, j - i));
        i = j;
    }
    return tokens;
}

int cutRemainCount(int levelIndex, int listedShots) {
    if (levelIndex < 30 || listedShots < 21) return listedShots;
    // The factor is just under a tenth, so 30 shots give 2.9999998, cut to 2, and 28 remain; a
    // plain 0.1 would take 3. 35 shots lose 3 and leave 32.
    const float cut = static_cast<float>(listedShots) * 0.099999994f;
    return listedShots - static_cast<int>(cut);
}

bool parseLevelProperties(std::string_view xml, LevelProperties& props,
                          std::vector<std::string>& issues) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    // The dictionary may sit inside a plist element or be the root itself.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    // A parse error counts even if a dictionary was found in the part read before it. props is
    // still unchanged at this point.
    if (!parsed || !dict) {
        issues.push_back("not a property-list dictionary");
        return false;
    }
    // Keys met by name, whatever their value. Kept apart from keysPresent so that a short list is
    // reported as short and not also as missing.
    unsigned seen = 0;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const std::string_view name = key.child_value();
        seen |= keyBit(name);
        // The value is the node right after its key, so the two must stay adjacent. Without one
        // the value is empty and is handled as an empty list.
        const pugi::xml_node valueNode = key.next_sibling();
        const std::string_view value = valueNode ? valueNode.child_value() : std::string_view{};
        if (name == "remainCount") {
            const auto tokens = splitListValue(value);
            // parseInt would turn text without a digit into 0 and leave the level with no shots.
            if (tokens.empty() || !hasDigit(tokens[0])) {
                issues.push_back("remainCount has no number; the record's shots stay");
                continue;
            }
            props.remainCount = parseInt(tokens[0]);
            props.keysPresent |= LevelProperties::kRemainCount;
        } else if (name == "star") {
            if (readFixedList(name, value, props.star, 3, parseInt, issues))
                props.keysPresent |= LevelProperties::kStar;
        } else if (name == "bombFill") {
            if (readFixedList(name, value, props.bombFill, 4, parseDecimal, issues))
                props.keysPresent |= LevelProperties::kBombFill;
        } else if (name.size() == 12 && name.substr(0, 11) == "bubbleOrder" && name[11] >= '1' &&
                   name[11] <= '5') {
            const int k = name[11] - '1';
            const auto tokens = splitListValue(value);
            std::vector<int>& order = props.bubbleOrder[k];
            // A repeated key replaces the earlier order and does not extend it. An empty list is
            // accepted: the order is empty and its bit is set.
            order.clear();
            for (std::size_t i = 0; i < tokens.size() && i < LevelProperties::kMaxOrderLength; ++i)
                order.push_back(parseInt(tokens[i]));
            if (tokens.size() > LevelProperties::kMaxOrderLength)
                issues.push_back(std::string(name) + " has " + std::to_string(tokens.size()) +
                                 " colours; only the first 500 are kept");
            props.keysPresent |= LevelProperties::kBubbleOrder1 << k;
        }
    }
    // In the order of the Key bits, as the loop below uses the bit number as the index.
    static const char* const names[8] = {"remainCount",  "star",         "bombFill",
                                         "bubbleOrder1", "bubbleOrder2", "bubbleOrder3",
                                         "bubbleOrder4", "bubbleOrder5"};
    for (int bit = 0; bit < 8; ++bit)
        if (!(seen & (1u << bit)))
            issues.push_back(std::string("key ") + names[bit] + " is missing; " +
                             (bit < 3 ? "the record's value stays" : "its order stays empty"));
    return true;
}

LevelProperties loadLevelProperties(const std::string& path, const LevelBoardData& record,
                                    std::vector<std::string>* issues) {
    LevelProperties props = LevelProperties::fromRecord(record);
    // Kept separate from the caller's list, whose older lines would otherwise be logged again and
    // given this path.
    std::vector<std::string> found;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        found.push_back(path + " not found; the record's values and empty orders serve");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        const std::string xml = text.str();
        // The result can be ignored: on false props still holds the record's values and found
        // holds the reason.
        parseLevelProperties(xml, props, found);
        for (std::string& line : found) line = path + ": " + line;
    }
    for (const std::string& line : found) logIssue(line);
    if (issues) issues->insert(issues->end(), found.begin(), found.end());
    return props;
}
