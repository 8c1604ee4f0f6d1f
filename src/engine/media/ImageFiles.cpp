#include "engine/media/ImageFiles.h"

#include <fstream>

#include "engine/services/Files.h"

namespace qe {
namespace {

std::uint32_t be32(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

unsigned be16(std::string_view b, std::size_t at) {
    return (unsigned(std::uint8_t(b[at])) << 8) | unsigned(std::uint8_t(b[at + 1]));
}

std::optional<Size> pngSize(std::string_view b) {
    // Signature, then the first chunk must be IHDR: length 13, width and height big-endian.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR" || be32(b, 8) != 13) return std::nullopt;
    std::uint32_t w = be32(b, 16), h = be32(b, 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

bool isStartOfFrame(unsigned marker) {
    // C0..CF carry frame headers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<Size> jpegSize(std::string_view b) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (std::uint8_t(b[i]) != 0xFF) return std::nullopt;
        unsigned marker = std::uint8_t(b[i + 1]);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
        unsigned length = be16(b, i + 2);
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            if (i + 9 > b.size() || length < 7) return std::nullopt;
            unsigned h = be16(b, i + 5), w = be16(b, i + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return Size{static_cast<float>(w), static_cast<float>(h)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> imageSizeFromHeader(std::string_view bytes) {
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view(kPng, 8)) return pngSize(bytes);
    if (bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8)
        return jpegSize(bytes);
    return std::nullopt;
}

std::optional<Size> ImageFileInfo::imageSize(std::string_view file) const {
    std::string path = Files::shared().fullPath(file);
    if (path.empty()) return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        auto it = sizes_.find(path);
        if (it != sizes_.end()) return it->second;
    }
    // Headers sit at the start; a JPEG's frame header may follow large metadata segments.
    std::ifstream in(path, std::ios::binary);
    std::string head(256 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::optional<Size> size = imageSizeFromHeader(head);
    std::lock_guard lock(mutex_);
    sizes_[path] = size;
    return size;
}

void ImageFileInfo::clear() {
    std::lock_guard lock(mutex_);
    sizes_.clear();
}

}  // namespace qe
