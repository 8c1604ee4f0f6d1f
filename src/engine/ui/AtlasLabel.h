#pragma once
// A label drawn from a character atlas: fixed-size glyphs laid out in order from a start
// character. Content size = (number of characters x glyph width, glyph height).

#include <string>
#include <string_view>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class AtlasLabel : public Widget {
public:
    static AtlasLabel* create();
    static AtlasLabel* create(std::string_view text, std::string_view atlasImage, float glyphWidth,
                              float glyphHeight, char startChar);
    bool init() override;
    bool init(std::string_view text, std::string_view atlasImage, float glyphWidth,
              float glyphHeight, char startChar);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    int textAsInt() const;
    const std::string& atlasImage() const { return atlas_; }
    float glyphWidth() const { return glyphWidth_; }
    float glyphHeight() const { return glyphHeight_; }
    char startChar() const { return startChar_; }

    std::string typeName() const override { return "AtlasLabel"; }

    AtlasLabel() = default;

private:
    void resize();

    std::string text_;
    std::string atlas_;
    float glyphWidth_ = 0.f;
    float glyphHeight_ = 0.f;
    char startChar_ = '0';
};

// A label in a bitmap font file ("….fnt"). Measured by the bitmap-font measurer (by default
// the fixed metric at the font's nominal size).
class BitmapLabel : public Widget {
public:
    static BitmapLabel* create();
    static BitmapLabel* create(std::string_view text, std::string_view fontFile);
    bool init() override;
    bool init(std::string_view text, std::string_view fontFile);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    int textAsInt() const;
    const std::string& fontFile() const { return font_; }
    void setFontFile(std::string_view file);
    // Nominal size the measurer is asked for (32 unless set).
    float nominalSize() const { return nominal_; }
    void setNominalSize(float s);

    std::string typeName() const override { return "BitmapLabel"; }

    BitmapLabel() = default;

private:
    void resize();

    std::string text_;
    std::string font_;
    float nominal_ = 32.f;
};

// The measurer bitmap labels use (not owned; nullptr restores the fixed one).
const TextMeasurer* setBitmapFontMeasurer(const TextMeasurer* measurer);

// Parses a decimal integer prefix as Label::textAsInt describes.
int parseIntPrefix(std::string_view text);

}  // namespace qe::ui
