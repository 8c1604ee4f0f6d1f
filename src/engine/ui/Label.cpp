/*
 * Turns text, font and font size into a node size, and reads text as a number. Each setter here
 * ends in remeasure, which asks the installed measurer and then applies the fixed area, so
 * textSize_ and the content size stay current.
 */
#include "engine/ui/Label.h"

#include <cctype>
#include <climits>

#include "engine/ui/AtlasLabel.h"

namespace qe::ui {

int parseIntPrefix(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // Leaving the loop early keeps long digit strings from overflowing v. The limit is INT_MAX
        // + 1 so that "-2147483648" is still read in full and negates to exactly INT_MIN; larger
        // magnitudes are clamped below.
        if (v > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

Label* Label::create() { return qe::create<Label>(); }

Label* Label::create(std::string_view text, std::string_view font, float fontSize) {
    return qe::create<Label>(text, font, fontSize);
}

bool Label::init() { return init("", "", 24.f); }

bool Label::init(std::string_view text, std::string_view font, float fontSize) {
    Widget::init();
    text_ = text;
    font_ = font;
    fontSize_ = fontSize;
    remeasure();
    return true;
}

void Label::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    remeasure();
}

int Label::textAsInt() const { return parseIntPrefix(text_); }

void Label::setFont(std::string_view font) {
    font_ = font;
    remeasure();
}

bool Label::isFontFile() const {
    // Compares the tail in lower case, so "A.TTF" matches; ext itself must be given in lower case.
    auto ends = [this](std::string_view ext) {
        if (font_.size() < ext.size()) return false;
        for (std::size_t i = 0; i < ext.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(font_[font_.size() - ext.size() + i])) != ext[i]) return false;
        return true;
    };
    return ends(".ttf") || ends(".otf");
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    remeasure();
}

void Label::setAreaSize(Size s) {
    area_ = s;
    remeasure();
}

void Label::remeasure() {
    textSize_ = textMeasurer().measure(text_, font_, fontSize_);
    // An axis left at 0 follows the text: area 200 x 0 with text measuring 80 x 30 gives 200 x 30.
    bool fixed = area_.width > 0.f || area_.height > 0.f;
    Node::setContentSize(fixed ? Size{area_.width > 0.f ? area_.width : textSize_.width,
                                      area_.height > 0.f ? area_.height : textSize_.height}
                               : textSize_);
}

}  // namespace qe::ui
