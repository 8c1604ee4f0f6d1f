#pragma once
// A text label. Its content size is what the installed text measurer answers for the text,
// font and font size, unless a fixed area is set.

#include <string>
#include <string_view>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Widget {
public:
    static Label* create();
    // `font` is a TrueType file ("text.ttf") or a system font name ("Arial").
    static Label* create(std::string_view text, std::string_view font, float fontSize);
    bool init() override;
    bool init(std::string_view text, std::string_view font, float fontSize);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    // The text read as a decimal integer (leading blanks and sign allowed, stops at the first
    // non-digit); 0 when it does not start with a number; clamped to the int range.
    int textAsInt() const;

    const std::string& font() const { return font_; }
    void setFont(std::string_view font);
    // A font given by file (ends in ".ttf" or ".otf") rather than a system name.
    bool isFontFile() const;
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);

    // A fixed text area (0 x 0 = size follows the text).
    Size areaSize() const { return area_; }
    void setAreaSize(Size s);
    // The measured size of the text, whatever the area.
    Size textSize() const { return textSize_; }

    Color4 textColor() const { return textColor_; }
    void setTextColor(Color4 c) { textColor_ = c; }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    TextVAlign verticalAlign() const { return valign_; }
    void setVerticalAlign(TextVAlign a) { valign_ = a; }
    // Outline and shadow are kept as state only.
    int outlineSize() const { return outline_; }
    void setOutline(Color4 color, int size) { outlineColor_ = color; outline_ = size; }
    Color4 outlineColor() const { return outlineColor_; }

    // Re-measures (after the measurer was replaced).
    void remeasure();

    std::string typeName() const override { return "Label"; }

    Label() = default;

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 0.f;
    Size area_;
    Size textSize_;
    Color4 textColor_;
    Color4 outlineColor_;
    int outline_ = 0;
    TextAlign align_ = TextAlign::Left;
    TextVAlign valign_ = TextVAlign::Top;
};

}  // namespace qe::ui
