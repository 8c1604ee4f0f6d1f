#pragma once

#include <string>
#include <string_view>

// Writing systems, as far as the content check tells texts apart.
enum class TextScript {
    Common,  // digits, blanks, punctuation, symbols: belong to every script
    Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, Devanagari, Bengali, Tamil, Telugu, Kannada,
    Malayalam, Sinhala, Thai, Lao, Myanmar, Georgian, Hangul, Ethiopic, Khmer, Kana, Han, Other,
};

TextScript scriptOfCodePoint(char32_t cp);
const char* scriptName(TextScript script);

// The script a language is written in (Japanese: Kana, with Han accepted too).
TextScript scriptOfLanguage(int lang);

// Checks that a text is written in its language's script: for a Latin-script language no
// letter of another script; for any other language at least one letter of its own script
// and none of a third one (Latin loan words and brand names pass). For traditional
// Chinese, a simplified-only character is refused. Returns "" when the text passes, else
// a short reason.
std::string scriptProblem(int lang, std::string_view utf8);
