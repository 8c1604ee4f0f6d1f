#pragma once
// How labels learn their size. The default measurer is deterministic and font-independent:
//
//   - the text is split into lines on '\n';
//   - a code point is 0.5 x fontSize wide, or 1.0 x fontSize when it is wide (CJK ideographs,
//     kana, hangul, full-width forms and other East Asian wide ranges); combining marks and
//     zero-width characters are 0 wide; malformed UTF-8 bytes count as one narrow code point;
//   - width = the widest line; height = lines x 1.25 x fontSize (an empty text is 0 x 0).
//
// A real font measurer can be installed in its place.

#include <string_view>

#include "engine/base/Geometry.h"

namespace qe {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(std::string_view utf8, std::string_view font, float fontSize) const = 0;
};

class FixedTextMeasurer : public TextMeasurer {
public:
    Size measure(std::string_view utf8, std::string_view font, float fontSize) const override;

    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.25f;
    // True for code points measured as wide.
    static bool isWide(char32_t cp);
    static bool isZeroWidth(char32_t cp);
};

// The measurer labels use; not owned. nullptr restores the fixed one. Returns the previous.
const TextMeasurer* setTextMeasurer(const TextMeasurer* measurer);
const TextMeasurer& textMeasurer();

}  // namespace qe
