#pragma once

#include <string>
#include <vector>

namespace qe {
class TextMeasurer;
}

// Checks the built-in texts of every language against the rules of its table (TextRules)
// and measures how each language's texts fit their boxes compared with English.
//
// A finding in a language that the picker offers is an error; in any other language it is
// a note: those languages can never become current, and their files may still be in
// progress. A language without a data file is reported, not fatal, unless the picker
// offers it.

struct FitRatio {
    int id = -1;
    float ratio = 1.0f;  // the language's fitted scale over the English one, same box
};

struct LanguageCheck {
    int lang = 0;
    bool authored = false;         // a data file exists
    bool picker = false;           // the picker offers the language
    int checkedIds = 0;            // shown (and translated unshown) ids within the language's texts
    int missingIds = 0;            // of those, empty
    std::vector<std::string> findings;  // "id N: reason"
    FitRatio worstFit;              // lowest ratio over the shown, translated ids
    std::vector<FitRatio> tightFits;  // ids whose ratio is below kTightFitRatio
};

struct TextCheckReport {
    std::vector<LanguageCheck> languages;  // 0 to 66
    int errors = 0;                        // findings in picker languages
    std::vector<int> incompletePickerLanguages;  // picker languages with a missing file or text
};

// A text shrinking below this share of the English scale in the same box is worth a shorter
// wording.
inline constexpr float kTightFitRatio = 0.6f;

// The font size at which the fit is compared; the fit ratio hardly depends on it.
inline constexpr float kCheckFontSize = 30.0f;

// What is wrong with the text of a shown id in a language, given the English text of the
// id; "" when the text is as it must be.
std::string textFinding(int lang, int id, const std::string& text, const std::string& english);

// measurer may be null: the fit columns then stay at their defaults.
TextCheckReport checkTextContent(const qe::TextMeasurer* measurer);

// Human-readable report: per language a summary line, then its findings (notes of other
// languages only when verbose), then the totals.
std::string formatTextCheckReport(const TextCheckReport& report, bool verbose);

// Markdown table of each language's worst fit relative to English.
std::string formatWorstFitTable(const TextCheckReport& report);
