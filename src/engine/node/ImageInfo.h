#pragma once
// Where sprites and widgets learn the pixel size of an image file. The media module installs
// a provider that reads image headers; without one every file counts as present with size 0.

#include <optional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace qe {

class ImageInfoProvider {
public:
    virtual ~ImageInfoProvider() = default;
    // The image's size in pixels, or nothing when the file does not exist or is no image.
    virtual std::optional<Size> imageSize(std::string_view file) const = 0;
};

// The provider is not owned; pass nullptr to remove it. Returns the previous one.
ImageInfoProvider* setImageInfoProvider(ImageInfoProvider* provider);
ImageInfoProvider* imageInfoProvider();

// Asks the provider; reports a miss of kind "image" when it answers nothing.
std::optional<Size> lookupImageSize(std::string_view file);

}  // namespace qe
