/*
 * Converts text between UTF-8 and UTF-16, joining or splitting surrogate pairs for code points
 * from 0x10000 up.
 */
#include "engine/host/Utf16.h"

#include "engine/base/Utf8.h"

namespace qe {

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    char32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        // Advances i past the bytes it decoded, which is why the loop has no step.
        decodeUtf8At(s, i, cp);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, giving the pair D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // The bounds test must precede the reads of s[i + 1].
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, cp);  // an unpaired surrogate becomes U+FFFD
    }
    return out;
}

} // namespace qe
