#pragma once
// An image widget; its content size follows the image.

#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace qe::ui {

class Image : public Widget {
public:
    static Image* create();
    static Image* create(std::string_view image, ImageSource source = ImageSource::File);
    bool init() override;
    bool init(std::string_view image, ImageSource source);

    // Returns false (and reports a miss) when the image does not exist.
    bool load(std::string_view image, ImageSource source = ImageSource::File);
    const std::string& image() const { return image_; }
    ImageSource source() const { return source_; }

    std::string typeName() const override { return "Image"; }

    Image() = default;

private:
    std::string image_;
    ImageSource source_ = ImageSource::File;
};

}  // namespace qe::ui
