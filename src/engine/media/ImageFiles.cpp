#include "engine/media/ImageFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/services/Files.h"

namespace qe {
namespace {

// Bytes of an image by offset: a string in memory, or a file read a few bytes at a time, so
// that only the header is read however large the image is.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies n bytes at `at` into out; false when the data ends before.
    virtual bool read(std::size_t at, std::size_t n, unsigned char* out) = 0;
};

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::string_view b) : b_(b) {}
    bool read(std::size_t at, std::size_t n, unsigned char* out) override {
        if (at > b_.size() || n > b_.size() - at) return false;
        std::memcpy(out, b_.data() + at, n);
        return true;
    }

private:
    std::string_view b_;
};

class FileBytes final : public ByteSource {
public:
    explicit FileBytes(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileBytes() override {
        if (fd_ >= 0) ::close(fd_);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    bool read(std::size_t at, std::size_t n, unsigned char* out) override {
        if (fd_ < 0) return false;
        // Small reads at rising offsets: keep one block so a header costs one system call.
        if (at < blockAt_ || at + n > blockAt_ + blockLen_) {
            blockAt_ = at;
            blockLen_ = 0;
            while (blockLen_ < sizeof block_) {
                const std::size_t asked = sizeof block_ - blockLen_;
                const ssize_t got = ::pread(fd_, block_ + blockLen_, asked, static_cast<off_t>(at + blockLen_));
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;
                blockLen_ += static_cast<std::size_t>(got);
                // A short read of a regular file ends at its end.
                if (static_cast<std::size_t>(got) < asked) break;
            }
            if (n > blockLen_) return false;
        }
        std::memcpy(out, block_ + (at - blockAt_), n);
        return true;
    }

private:
    int fd_;
    unsigned char block_[512];
    std::size_t blockAt_ = 0;
    std::size_t blockLen_ = 0;
};

std::uint32_t be32(const unsigned char* b) {
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]);
}

unsigned be16(const unsigned char* b) { return (unsigned(b[0]) << 8) | unsigned(b[1]); }

std::optional<Size> pngSize(ByteSource& src) {
    // Signature, then the first chunk must be IHDR: length 13, width and height big-endian.
    unsigned char b[24];
    if (!src.read(0, sizeof b, b) || std::memcmp(b + 12, "IHDR", 4) != 0 || be32(b + 8) != 13) return std::nullopt;
    std::uint32_t w = be32(b + 16), h = be32(b + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

bool isStartOfFrame(unsigned marker) {
    // C0..CF carry frame headers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<Size> jpegSize(ByteSource& src) {
    std::size_t i = 2;
    unsigned char m[4];
    while (src.read(i, 4, m)) {
        if (m[0] != 0xFF) return std::nullopt;
        unsigned marker = m[1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
        unsigned length = be16(m + 2);
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            unsigned char f[5];
            if (length < 7 || !src.read(i + 4, sizeof f, f)) return std::nullopt;
            unsigned h = be16(f + 1), w = be16(f + 3);
            if (w == 0 || h == 0) return std::nullopt;
            return Size{static_cast<float>(w), static_cast<float>(h)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

std::optional<Size> sizeFrom(ByteSource& src) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[8];
    if (src.read(0, 8, head) && std::memcmp(head, kPng, 8) == 0) return pngSize(src);
    if (src.read(0, 3, head) && head[0] == 0xFF && head[1] == 0xD8) return jpegSize(src);
    return std::nullopt;
}

}  // namespace

std::optional<Size> imageSizeFromHeader(std::string_view bytes) {
    MemoryBytes src(bytes);
    return sizeFrom(src);
}

std::optional<Size> ImageFileInfo::imageSize(std::string_view file) const {
    std::string path = Files::shared().fullPath(file);
    if (path.empty()) return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        auto it = sizes_.find(path);
        if (it != sizes_.end()) return it->second;
    }
    // A JPEG's frame header may follow large metadata segments: they are skipped, not read.
    FileBytes src(path);
    std::optional<Size> size = sizeFrom(src);
    std::lock_guard lock(mutex_);
    sizes_[path] = size;
    return size;
}

void ImageFileInfo::clear() {
    std::lock_guard lock(mutex_);
    sizes_.clear();
}

}  // namespace qe
