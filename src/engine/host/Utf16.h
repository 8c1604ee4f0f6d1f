#pragma once

#include <string>
#include <string_view>

namespace qe {

// Conversions between UTF-8 and UTF-16 (the strings of the Java side). Malformed input
// (broken or overlong sequences, surrogates encoded in UTF-8, unpaired surrogates in UTF-16)
// becomes U+FFFD; nothing is dropped silently and NUL passes through.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace qe
