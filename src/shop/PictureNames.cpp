#include "shop/PictureNames.h"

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
