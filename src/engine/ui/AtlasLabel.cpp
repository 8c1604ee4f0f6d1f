/*
 * Keeps the content size of two kinds of label in step with their text and font settings. Each
 * init() and size-relevant setter stores its value and then calls resize(), which atlas labels
 * answer by multiplication and bitmap labels by asking a replaceable measurer. That measurer is
 * shared by all bitmap labels.
 */
#include "engine/ui/AtlasLabel.h"

#include "engine/ui/TextMeasurer.h"

namespace qe::ui {
namespace {
// Returns a reference to the pointer itself, so the setter can assign through it.
const TextMeasurer*& bitmapMeasurer() {
    static const TextMeasurer* m = nullptr;
    return m;
}
}  // namespace

// Existing labels keep their size until their next resize(). The measurer must stay alive while it
// is set; the returned one allows it to be restored.
const TextMeasurer* setBitmapFontMeasurer(const TextMeasurer* m) {
    const TextMeasurer* old = bitmapMeasurer();
    bitmapMeasurer() = m;
    return old;
}

AtlasLabel* AtlasLabel::create() { return qe::create<AtlasLabel>(); }

AtlasLabel* AtlasLabel::create(std::string_view text, std::string_view atlas, float w, float h, char start) {
    return qe::create<AtlasLabel>(text, atlas, w, h, start);
}

bool AtlasLabel::init() { return init("", "", 0.f, 0.f, '0'); }

bool AtlasLabel::init(std::string_view text, std::string_view atlas, float w, float h, char start) {
    Widget::init();
    text_ = text;
    atlas_ = atlas;
    glyphWidth_ = w;
    glyphHeight_ = h;
    startChar_ = start;
    resize();
    return true;
}

void AtlasLabel::setText(std::string_view text) {
    text_ = text;
    resize();
}

int AtlasLabel::textAsInt() const { return parseIntPrefix(text_); }

void AtlasLabel::resize() {
    // Each byte of the text takes one glyph cell: "12:30" with 10 x 16 glyphs is 50 x 16. Empty
    // text gets the default Size, without the glyph height.
    setContentSize(text_.empty() ? Size{} : Size{glyphWidth_ * static_cast<float>(text_.size()), glyphHeight_});
}

BitmapLabel* BitmapLabel::create() { return qe::create<BitmapLabel>(); }

BitmapLabel* BitmapLabel::create(std::string_view text, std::string_view font) {
    return qe::create<BitmapLabel>(text, font);
}

bool BitmapLabel::init() { return init("", ""); }

bool BitmapLabel::init(std::string_view text, std::string_view font) {
    Widget::init();
    text_ = text;
    font_ = font;
    resize();
    return true;
}

void BitmapLabel::setText(std::string_view text) {
    text_ = text;
    resize();
}

int BitmapLabel::textAsInt() const { return parseIntPrefix(text_); }

void BitmapLabel::setFontFile(std::string_view file) {
    font_ = file;
    resize();
}

void BitmapLabel::setNominalSize(float s) {
    nominal_ = s;
    resize();
}

void BitmapLabel::resize() {
    static const FixedTextMeasurer fixed;
    // Looked up at every resize, so a newly set measurer applies from the next change on.
    const TextMeasurer& m = bitmapMeasurer() ? *bitmapMeasurer() : fixed;
    setContentSize(m.measure(text_, font_, nominal_));
}

}  // namespace qe::ui
