/*
 * Answers per-language questions from fixed tables keyed by language index. The names are read by
 * position, while the font and picker tables are lists of indices searched from the start. An
 * unknown index matches nothing and falls back to the system font, "not offered" or an empty name.
 */
#include "texts/Languages.h"

#include "texts/LanguageShape.h"

namespace {

// Position is the language index, so entries must not be reordered. Names are not unique: Malay
// stands at 14 and 65, Thai at 16 and 66.
constexpr const char* kNames[kTextLanguageCount] = {
    "English", "Portuguese", "Spanish", "French", "Arabic", "Japanese", "German", "Korean",
    "Hindi", "Chinese, traditional characters", "Russian", "Persian", "Filipino", "Dutch", "Malay",
    "Bengali", "Thai", "Turkish", "Urdu", "Ukrainian", "Hungarian", "Italian", "Indonesian",
    "Vietnamese", "Amharic", "Azerbaijani", "Estonian", "Basque", "Belarusian", "Bulgarian",
    "Icelandic", "Polish", "Danish", "Finnish", "Khmer", "Georgian", "Kyrgyz", "Galician",
    "Catalan", "Czech", "Kannada", "Croatian", "Latvian", "Lao", "Lithuanian", "Romanian",
    "Marathi", "Malayalam", "Macedonian", "Mongolian", "Burmese", "Nepali", "Norwegian", "Swedish",
    "Serbian, Cyrillic script", "Sinhala", "Slovak", "Slovenian", "Swahili", "Telugu", "Tamil",
    "Hebrew", "Greek", "Armenian", "Zulu", "Malay", "Thai",
};

constexpr int kTrueTypeLanguages[] = {0,  1,  2,  3,  6,  13, 17, 21, 22, 25, 26, 27, 30, 32, 33,
                                      37, 38, 39, 41, 42, 44, 45, 52, 53, 56, 57, 58, 64, 66};

}  // namespace

// Entries up to 22 read the main text table, and 31, 45, 53 and 62 are the full further-language
// arrays, so no offered language depends on a short array.
const int kPickerLanguages[kPickerLanguageCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                     10, 13, 17, 20, 21, 22, 31, 45, 53, 62};

bool usesTrueTypeFont(int lang) {
    for (int l : kTrueTypeLanguages)
        if (l == lang) return true;
    return false;
}

const char* fontForLanguage(int lang) { return usesTrueTypeFont(lang) ? kTrueTypeTextFont : kSystemTextFont; }

bool isPickerLanguage(int lang) {
    for (int l : kPickerLanguages)
        if (l == lang) return true;
    return false;
}

const char* languageName(int lang) { return lang >= 0 && lang < kTextLanguageCount ? kNames[lang] : ""; }
