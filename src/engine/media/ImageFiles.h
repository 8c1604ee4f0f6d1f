#pragma once
// Image files: the pixel size read from a PNG (IHDR) or JPEG (start-of-frame) header, and the
// image-info provider that sprites and widgets ask, over the resource files.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/node/ImageInfo.h"

namespace qe {

// The size in a PNG or JPEG header; nothing for other or truncated data.
std::optional<Size> imageSizeFromHeader(std::string_view bytes);

// Resolves names through Files::shared() and keeps each file's size once read (by full path,
// so a change of resource roots is seen).
class ImageFileInfo final : public ImageInfoProvider {
public:
    std::optional<Size> imageSize(std::string_view file) const override;
    void clear();

private:
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::optional<Size>, std::less<>> sizes_;
};

}  // namespace qe
