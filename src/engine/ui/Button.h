#pragma once
// A button: normal, pressed and disabled images, an optional title label. Shows the pressed
// image while highlighted; a disabled button ignores touches.

#include <string>
#include <string_view>

#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(std::string_view normal, std::string_view pressed = {},
                          std::string_view disabled = {}, ImageSource source = ImageSource::File);
    bool init() override;
    bool init(std::string_view normal, std::string_view pressed, std::string_view disabled,
              ImageSource source);

    // The content size follows the normal image.
    void loadNormal(std::string_view image, ImageSource source = ImageSource::File);
    void loadPressed(std::string_view image, ImageSource source = ImageSource::File);
    void loadDisabled(std::string_view image, ImageSource source = ImageSource::File);
    const std::string& normalImage() const { return normal_; }
    const std::string& pressedImage() const { return pressed_; }
    const std::string& disabledImage() const { return disabled_; }
    // The image shown now: disabled, pressed (while highlighted) or normal.
    const std::string& shownImage() const;

    // Title: created on first use, centred.
    Label* titleLabel();
    std::string titleText() const;
    void setTitleText(std::string_view text);
    void setTitleFont(std::string_view font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3 color);

    using Node::setContentSize;
    void setContentSize(Size s) override;
    std::string typeName() const override { return "Button"; }

    Button() = default;

private:
    std::string normal_;
    std::string pressed_;
    std::string disabled_;
    ImageSource source_ = ImageSource::File;
    Label* title_ = nullptr;  // a child
};

}  // namespace qe::ui
