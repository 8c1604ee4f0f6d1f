#pragma once

#include <string>
#include <string_view>

namespace qe {

// Conversions between UTF-8 and UTF-16 (the strings of the Java side). Malformed input
// becomes U+FFFD: each UTF-8 byte that starts no well-formed sequence (engine/base/Utf8.h),
// each unpaired surrogate in UTF-16. Nothing is dropped silently and NUL passes through.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace qe
