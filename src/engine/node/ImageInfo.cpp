/*
 * Asks the installed provider for an image's size, answering zero without a miss when none is
 * installed.
 */
#include "engine/node/ImageInfo.h"

#include "engine/base/ResourceMisses.h"

namespace qe {

std::optional<Size> lookupImageSize(std::string_view file) {
    ImageInfoProvider* p = imageInfoProvider();
    if (!p) return Size{};
    auto size = p->imageSize(file);
    if (!size) reportMiss("image", file);
    return size;
}

}  // namespace qe
