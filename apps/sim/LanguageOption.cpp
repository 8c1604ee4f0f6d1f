/*
 * Maps the text of the language option to a language index through one table, which also supplies
 * the list of codes for messages.
 */
#include "LanguageOption.h"

#include <charconv>

namespace sim {
namespace {

struct Code {
    const char* code;
    int index;
};

// English, then the picker's list in its order.
constexpr Code kCodes[] = {
    {"en", 0},  {"es", 2},  {"pt", 1},  {"ar", 4},  {"fr", 3},  {"ja", 5},  {"de", 6},  {"ko", 7},  {"hi", 8},
    {"zh-Hant", 9}, {"ru", 10}, {"it", 21}, {"nl", 13}, {"tr", 17}, {"id", 22}, {"sv", 53}, {"hu", 20},
    {"pl", 31}, {"ro", 45}, {"el", 62}, {"ms", 65}, {"th", 66},
};

}  // namespace

std::optional<int> languageFromOption(std::string_view text) {
    for (const Code& c : kCodes)
        if (text == c.code) return c.index;
    // A short form of zh-Hant, left out of the table so that languageCodeList does not show it.
    if (text == "zh") return 9;
    // Indexes without a code in the table are accepted too, such as 11; "11x" and 67 are not.
    int index = -1;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || index < 0 || index >= kLanguageCount)
        return std::nullopt;
    return index;
}

std::string languageCodeList() {
    std::string out;
    for (const Code& c : kCodes) {
        if (!out.empty()) out += ", ";
        out += c.code;
    }
    return out;
}

}  // namespace sim
