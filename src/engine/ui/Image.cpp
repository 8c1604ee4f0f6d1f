/*
 * Loads an image by asking for its size first: only when one is found are the name, source and
 * content size replaced. init still succeeds when the load fails.
 */
#include "engine/ui/Image.h"

namespace qe::ui {

Image* Image::create() { return qe::create<Image>(); }

Image* Image::create(std::string_view image, ImageSource source) { return qe::create<Image>(image, source); }

bool Image::init() {
    Widget::init();
    return true;
}

bool Image::init(std::string_view image, ImageSource source) {
    Widget::init();
    load(image, source);
    return true;
}

bool Image::load(std::string_view image, ImageSource source) {
    auto size = imageSizeOf(image, source);
    if (!size) return false;
    image_ = image;
    source_ = source;
    setContentSize(*size);
    return true;
}

}  // namespace qe::ui
