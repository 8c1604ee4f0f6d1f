/*
 * Answers, for a language and an id, what the text there must hold: a placeholder, the unchanged
 * English, or a certain spelling of the number conversion. The answers come from constant lists,
 * so calls leave nothing behind and may come in any order. An empty view means that the rule in
 * question demands nothing for that pair.
 */
#include "texts/TextRules.h"

#include "texts/LanguageShape.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>

namespace {

// Must stay ascending, since isShownTextId searches it by halves. Each id is also an index into a
// vector of kTextRows entries in checkTextContent, and an id listed twice would be checked and
// counted twice.
const std::vector<int> kShownIds = {
    1,   2,   8,   11,  13,  15,  19,  20,  21,  23,  24,  25,  27,  32,  36,  49,  50,  55,  56,  57,  59,
    60,  61,  63,  65,  84,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104,
    105, 106, 107, 108, 109, 110, 111, 112, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 126, 128, 130,
    133, 134, 137, 138, 158, 161, 163, 164, 165, 166, 167, 168, 169, 170, 171, 177, 178, 179, 180, 199, 200,
    201, 202, 203, 204, 205, 206, 207, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 224, 226, 227, 231,
    232, 233, 234, 235, 236, 241, 243, 244, 245, 250, 260, 266, 270, 272, 273, 274, 275, 276, 277, 278, 287,
    290, 293, 297, 298, 299, 300, 316, 321, 322, 324, 325, 326, 327, 328, 329, 330, 342, 343, 358, 360, 363,
    364, 365, 366, 368, 369, 370, 373, 374, 375, 376, 377, 378, 382, 383, 384, 385, 386, 387, 388, 389, 392,
    397, 398, 399, 400, 402, 417, 427, 428, 429, 430, 433, 440, 441, 451, 452, 453, 454, 455, 457, 458, 459,
    460, 461, 462, 463, 464, 465, 466, 467, 470, 471, 472, 473, 474, 475, 476, 478, 479,
};

using Ranges = std::initializer_list<std::pair<int, int>>;

// Both ends of a range belong to it, so {182, 182} stands for a single id.
bool inRanges(int id, Ranges ranges) {
    for (auto [lo, hi] : ranges)
        if (id >= lo && id <= hi) return true;
    return false;
}

// A comma-separated list of ids and ranges ("21,92,177-181").
bool idInList(int id, std::string_view list) {
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        // Without a further comma, the position is npos and substr takes the rest of the list.
        std::string_view item = list.substr(0, comma);
        std::size_t dash = item.find('-');
        int lo = 0, hi = 0;
        // from_chars skips no blanks, so the lists must not contain any: " 92" would leave lo at 0
        // and match id 0 instead of 92. For "177-181" the number before the dash goes to lo and
        // the one after it to hi, so 179 matches.
        std::from_chars(item.data(), item.data() + (dash == std::string_view::npos ? item.size() : dash), lo);
        hi = lo;
        if (dash != std::string_view::npos) std::from_chars(item.data() + dash + 1, item.data() + item.size(), hi);
        if (id >= lo && id <= hi) return true;
        // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would take nothing away
        // and the last item would be read forever.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Translated ids among the placeholders of columns 11, 12, 14, 15, 16, 18, 19 and 23.
constexpr Ranges kTranslatedInPlaceholderColumns = {
    {182, 182}, {192, 193}, {196, 196}, {201, 208}, {215, 215}, {218, 218},
    {223, 223}, {234, 236}, {252, 259}, {266, 266}, {293, 293},
};

bool isPlaceholderColumn(int lang) {
    switch (lang) {
    case 11: case 12: case 14: case 15: case 16: case 18: case 19: case 23: return true;
    default: return false;
    }
}

// Ids kept in English, as the catalogue lists them by language.
const char* keptEnglishList(int lang) {
    switch (lang) {
    case 1: return "21,92,108,175,177-181,187,201-209,241,318,364,398,409,448";
    case 2: return "21,92,108,177-181,187,201-208,358,409";
    case 3: return "89,92,94,106,108,173,175,177-181,194,201-209,226,249,319,409,432,445,473,479";
    case 4: case 8: case 11: case 15: case 16: case 18: case 19: case 23: return "201-208";
    case 5: return "11,201-208";
    case 6: return "11,50,89-90,92,108,173,175,177,179-180,201-208,219,364,373,432,445,452-453,473,479";
    case 7: return "201-208,270";
    case 9: return "201-208,286,309,312,322,364,379";
    case 10: return "94,106,108,180,201-209,454";
    case 12: return "24,196,201-208";
    case 13: return "11,27,89,92,94,96,106,108,175,177-180,184,187,201-208,219,241,275,281,285,287,291,318-319,340,342,347,373,392,437";
    case 14: return "8,24,50,63,196,201-208";
    case 17: return "50,94,108,177-180,201-208,219,252-259,452,454,479";
    case 20: return "94,96,108,129,173,175-180,201-208,226,267,281,318,324,351,479";
    case 21: return "89,92,106,108,127,175,177-180,187,201,203-204,207,229,318-319,324,358,373,377,410,454,479";
    case 22: return "92,94,108,175,177-180,187,201-208,219,226,241,249,364,409,432";
    case 31: return "5,96,108,173-180,201-208,226,284,318,324,340,479";
    case 45: return "21,30,89,92,94,108,127,173,175-180,201-209,275,319,324,330,370,389,397,409,454";
    case 53: return "2,89,96,106,108,175,177-180,194,201-208,287,318-319,335,409,453-454";
    case 62: return "14,96,108,177-180,194,201-208,318,324";
    case 65: return "8-9,18,24,29-30,89-90,94,96,106,108,127,131-132,173,175-176,178,180,187,196,201,205,207-209,211,246,281,286,295,369,397,417,429-430,432,434,454,468";
    case 66: return "175-176,178,180,205,208,369";
    default: return "";
    }
}

}  // namespace

const std::vector<int>& shownTextIds() { return kShownIds; }

bool isShownTextId(int id) { return std::binary_search(kShownIds.begin(), kShownIds.end(), id); }

// The ids returned here are appended to the shown ones by checkTextContent, so they must not be in
// kShownIds too. The vectors are static because a reference to them is returned.
const std::vector<int>& translatedUnshownIds(int lang) {
    static const std::vector<int> swedish = {238};
    static const std::vector<int> none;
    return lang == 53 ? swedish : none;
}

std::string_view expectedPlaceholder(int lang, int id) {
    if (isPlaceholderColumn(lang)) {
        // In these columns the placeholder is the rule from id 84 to 479 and a real text the
        // exception. Language 11 must hold it at id 90, but not at 83 or 215. Ids 201 to 208 have
        // to be among the exceptions, because these languages keep them in English and textFinding
        // asks for the placeholder first.
        if (id < 84 || id > 479 || inRanges(id, kTranslatedInPlaceholderColumns) || (lang == 14 && id == 328))
            return {};
        return "Fatto";
    }
    // None of the ids in these two lines is a shown one, so they matter to a direct call of
    // textFinding and not to the run over shown ids.
    if (lang == 20 && inRanges(id, {{238, 238}, {268, 269}, {301, 308}})) return "Fatto";
    if ((lang == 31 || lang == 45 || lang == 62) && inRanges(id, {{238, 238}, {252, 259}})) return "Zebrać";
    return {};
}

std::string_view keptEnglishText(int lang, int id, std::string_view english) {
    // Must come before the list, which also contains 201 for both languages and would demand the
    // English text instead.
    if ((lang == 5 || lang == 9) && id == 201) return "Smart";
    // The view returned points into the caller's English text, which must stay alive as long as
    // the view is used.
    return idInList(id, keptEnglishList(lang)) ? english : std::string_view();
}

bool listsKeptEnglish(int lang) {
    TextTableKind kind = textTableKindOf(lang);
    return kind == TextTableKind::Main || kind == TextTableKind::FullArray || kind == TextTableKind::Table2;
}

std::string_view expectedConversion(int lang, int id) {
    // The blank is a printf flag that puts a space before a number without a sign, so 5 prints as
    // " 5". textFinding compares the spelling exactly, so a plain "%d" is a finding where "% d" is
    // expected.
    return id == 461 && (lang == 20 || lang == 65 || lang == 66) ? "% d" : "%d";
}
