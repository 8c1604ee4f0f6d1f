/*
 * Estimates text size from code points alone, ignoring the font name: narrow and wide characters
 * advance by fixed multiples of the font size, zero-width ones not at all. Also keeps the one
 * shared measurer, falling back to the fixed one while none is installed.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/base/Utf8.h"

#include <algorithm>
#include <string>

namespace qe {
namespace {

struct Range {
    char32_t lo, hi;
};

// Both ends of each range are included.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

template <std::size_t N>
bool inRanges(char32_t cp, const Range (&ranges)[N]) {
    return std::any_of(std::begin(ranges), std::end(ranges), [cp](const Range& r) { return cp >= r.lo && cp <= r.hi; });
}

FixedTextMeasurer& fixedMeasurer() {
    static FixedTextMeasurer m;
    return m;
}

const TextMeasurer*& current() {
    static const TextMeasurer* m = nullptr;
    return m;
}

}  // namespace

bool FixedTextMeasurer::isWide(char32_t cp) { return inRanges(cp, kWide); }
bool FixedTextMeasurer::isZeroWidth(char32_t cp) { return inRanges(cp, kZeroWidth); }

Size FixedTextMeasurer::measure(std::string_view utf8, std::string_view, float fontSize) const {
    // Empty text has no height, whereas a lone newline counts as two lines.
    if (utf8.empty()) return {};
    float widest = 0.f, line = 0.f;
    int lines = 1;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
            continue;
        }
        if (isZeroWidth(cp)) continue;
        line += (isWide(cp) ? kWideAdvance : kNarrowAdvance) * fontSize;
    }
    // The last line may have no newline after it, so it is compared here. "ab" above "c" comes out
    // two narrow advances wide and two lines high.
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * kLineHeight * fontSize};
}

// Null brings the fixed measurer back. Only the pointer is stored, so the object must outlive its
// use. The returned previous pointer may be null and can be passed back to restore it.
const TextMeasurer* setTextMeasurer(const TextMeasurer* m) {
    const TextMeasurer* old = current();
    current() = m;
    return old;
}

const TextMeasurer& textMeasurer() { return current() ? *current() : fixedMeasurer(); }

}  // namespace qe
