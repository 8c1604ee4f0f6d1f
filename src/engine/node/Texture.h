#pragma once
// A texture stand-in: a name (file or key) and a pixel size. Decoded images (downloaded
// pictures) are registered under a key and shared through the cache.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace qe {

class Texture : public Object {
public:
    static Texture* create(std::string_view name, Size pixelSize);
    bool init(std::string_view name, Size pixelSize);
    const std::string& name() const { return name_; }
    Size size() const { return size_; }

public:
    Texture() = default;

private:
    std::string name_;
    Size size_;
};

class TextureCache {
public:
    static TextureCache& instance();
    // Adds or replaces the texture for its name.
    void add(Texture* texture);
    // The cached texture, else one made from an image file's size (through the image-info
    // provider); nullptr and a miss when the file does not exist.
    Texture* get(std::string_view file);
    Texture* find(std::string_view name) const;
    void remove(std::string_view name);
    void clear();

private:
    TextureCache() = default;
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

}  // namespace qe
