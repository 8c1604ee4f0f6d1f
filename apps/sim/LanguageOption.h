#pragma once
// --lang: a language by its code, as the language picker lists the languages, or by index.

#include <optional>
#include <string>
#include <string_view>

namespace sim {

inline constexpr int kLanguageCount = 67;

// The language index of a code ("en", "pt", "zh-Hant", ...) or of an index 0 to 66.
std::optional<int> languageFromOption(std::string_view text);
// "en, pt, es, ..." for messages and the help.
std::string languageCodeList();

}  // namespace sim
