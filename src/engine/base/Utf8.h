#pragma once
// UTF-8 decoding and encoding, the one implementation for the engine (text measurement, Java
// strings) and the game's text checks. Header-only, so build-time tools can use it without
// the library.
//
// Well-formed means the shortest form of a code point up to U+10FFFF that is not a
// surrogate. Each byte that does not begin a well-formed sequence stands for one U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace qe {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at s[i] (i < s.size()). A well-formed sequence sets cp,
// moves i past it and answers true. Otherwise (a stray or invalid byte, a sequence cut short,
// an overlong form, an encoded surrogate, a value above U+10FFFF) cp becomes U+FFFD, i moves
// one byte on and the answer is false.
inline bool decodeUtf8At(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        cp = c;
        ++i;
        return true;
    }
    std::size_t extra = 0;
    char32_t value = 0, least = 0;
    if ((c & 0xE0) == 0xC0) { extra = 1; value = c & 0x1F; least = 0x80; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; value = c & 0x0F; least = 0x800; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; value = c & 0x07; least = 0x10000; }
    bool ok = extra > 0 && s.size() - i > extra;
    for (std::size_t k = 1; ok && k <= extra; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        ok = (d & 0xC0) == 0x80;
        value = (value << 6) | (d & 0x3F);
    }
    ok = ok && value >= least && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    if (!ok) {
        cp = kReplacementCharacter;
        ++i;
        return false;
    }
    cp = value;
    i += extra + 1;
    return true;
}

inline bool isValidUtf8(std::string_view s) {
    char32_t cp;
    for (std::size_t i = 0; i < s.size();)
        if (!decodeUtf8At(s, i, cp)) return false;
    return true;
}

// Every code point, malformed bytes as U+FFFD.
inline std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    char32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        decodeUtf8At(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

// Appends the encoding of cp; a surrogate or a value above U+10FFFF is written as U+FFFD.
inline void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace qe
