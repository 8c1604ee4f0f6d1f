#pragma once

#include <string_view>
#include <vector>

// What the content of each language must look like: the ids that screens show, where a
// language holds a placeholder instead of a translation, which ids keep the English text
// unchanged, and how the format texts spell their conversion.

// Ids that some screen shows, ascending.
const std::vector<int>& shownTextIds();
bool isShownTextId(int id);

// Ids that no screen shows but the language translates all the same: Swedish 238, where
// Polish, Romanian and Greek hold their placeholder. Empty for every other language.
const std::vector<int>& translatedUnshownIds(int lang);

// Ids whose text is a format with one integer argument.
inline bool isFormatTextId(int id) { return id == 300 || id == 461; }

// The placeholder that stands at (lang, id) instead of a translation ("Fatto" or
// "Zebrać"), or an empty view where the language translates the id.
std::string_view expectedPlaceholder(int lang, int id);

// The text that (lang, id) must hold because the language keeps it unchanged from English
// ("Smart" for id 201 in Japanese and Chinese); an empty view where it is translated.
// Only languages 0 to 23 and the full further languages list such ids.
std::string_view keptEnglishText(int lang, int id, std::string_view english);

// Whether the language's ids equal to English are listed one by one (so any other id that
// equals English is suspect). False for the short further languages, whose loan words are
// not listed.
bool listsKeptEnglish(int lang);

// The integer conversion that the format texts of a language spell: "% d" for id 461 in
// Hungarian and in the second Malay and Thai set, "%d" otherwise.
std::string_view expectedConversion(int lang, int id);
