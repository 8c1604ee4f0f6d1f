/*
 * Turns a picture URL into the names the shop keys it by. The last path segment is the base: cut
 * at its first dot it gives the counter name, and checked for unsuitable characters it gives the
 * name on disk. "pics/ab.jpg?v=2" yields "ab.jpg?v=2", then "ab", and a hashed stored name because
 * '?' is not accepted.
 */
#include "shop/PictureNames.h"

#include <cstdint>
#include <cstdio>

std::string pictureCacheFileName(std::string_view imageUrl) {
    const std::size_t slash = imageUrl.rfind('/');
    return std::string(slash == std::string_view::npos ? imageUrl : imageUrl.substr(slash + 1));
}

std::string pictureName(std::string_view imageUrl) {
    std::string name = pictureCacheFileName(imageUrl);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string pictureStoredName(std::string_view cacheFileName) {
    constexpr std::size_t kMaxLength = 64;
    if (cacheFileName.empty())
        return {};
    // Refusing a leading '.' also keeps "." and ".." from being used as file names.
    bool safe = cacheFileName.size() <= kMaxLength && cacheFileName.front() != '.';
    for (const char c : cacheFileName)
        safe = safe && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-');
    if (safe)
        return std::string(cacheFileName);
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : cacheFileName) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // 'h', 16 digits and the terminating zero take 18 of the 24 bytes.
    char name[24];
    std::snprintf(name, sizeof name, "h%016llx", static_cast<unsigned long long>(hash));
    return name;
}
