#pragma once

// Per-language facts: the label font class, the English name, whether the language picker
// offers the language, and the placeholder that stands for a missing translation.

inline constexpr const char* kTrueTypeTextFont = "text.ttf";
inline constexpr const char* kSystemTextFont = "Arial";
inline constexpr const char* kTextPlaceholder = "Fatto";
inline constexpr const char* kTextPlaceholderFull = "Zebrać";  // Polish, Romanian, Greek

inline constexpr int kPickerLanguageCount = 20;
extern const int kPickerLanguages[kPickerLanguageCount];  // ascending

// "text.ttf" or "Arial"; "Arial" for an index outside 0 to 66.
const char* fontForLanguage(int lang);
bool usesTrueTypeFont(int lang);
bool isPickerLanguage(int lang);
// English name, e.g. "Chinese, traditional characters"; "" outside 0 to 66.
const char* languageName(int lang);
