/*
 * Keeps a button's image names and optional title in step with its size. Each load asks
 * imageSizeOf first and stores the name only when a size comes back, so a failed load leaves the
 * earlier image in place. The normal image alone sets the content size, and a size change through
 * setContentSize recentres the title.
 */
#include "engine/ui/Button.h"

namespace qe::ui {

Button* Button::create() { return qe::create<Button>(); }

Button* Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled,
                       ImageSource source) {
    return qe::create<Button>(normal, pressed, disabled, source);
}

// Empty names skip all three loads, leaving a touchable button with no image.
bool Button::init() { return init("", "", "", ImageSource::File); }

bool Button::init(std::string_view normal, std::string_view pressed, std::string_view disabled,
                  ImageSource source) {
    Widget::init();
    setTouchEnabled(true);
    if (!normal.empty()) loadNormal(normal, source);
    if (!pressed.empty()) loadPressed(pressed, source);
    if (!disabled.empty()) loadDisabled(disabled, source);
    return true;
}

void Button::loadNormal(std::string_view image, ImageSource source) {
    source_ = source;
    auto size = imageSizeOf(image, source);
    if (!size) return;
    normal_ = image;
    setContentSize(*size);
}

void Button::loadPressed(std::string_view image, ImageSource source) {
    if (imageSizeOf(image, source)) pressed_ = image;
}

void Button::loadDisabled(std::string_view image, ImageSource source) {
    if (imageSizeOf(image, source)) disabled_ = image;
}

const std::string& Button::shownImage() const {
    // A state without its own image falls through: a disabled button lacking a disabled image
    // shows the pressed one if highlighted, otherwise the normal one.
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

Label* Button::titleLabel() {
    if (!title_) {
        title_ = Label::create();
        Size s = contentSize();
        title_->setPosition(s.width / 2.f, s.height / 2.f);
        addChild(title_, 1);
    }
    return title_;
}

// Only looks at the label, so reading never creates it; the setters below do.
std::string Button::titleText() const { return title_ ? title_->text() : std::string(); }
void Button::setTitleText(std::string_view text) { titleLabel()->setText(text); }
void Button::setTitleFont(std::string_view font) { titleLabel()->setFont(font); }
void Button::setTitleFontSize(float size) { titleLabel()->setFontSize(size); }
void Button::setTitleColor(Color3 color) { titleLabel()->setColor(color); }

void Button::setContentSize(Size s) {
    Widget::setContentSize(s);
    if (title_) title_->setPosition(s.width / 2.f, s.height / 2.f);
}

}  // namespace qe::ui
