/*
 * Keeps textures as a name and a size, shares them through a cache, and holds the provider of
 * image sizes. On a cache miss, get() looks up the image size and stores a new texture under the
 * file name, so later calls return the same object.
 */
#include "engine/node/Texture.h"

#include "engine/node/ImageInfo.h"

namespace qe {

Texture* Texture::create(std::string_view name, Size pixelSize) {
    return qe::create<Texture>(name, pixelSize);
}

bool Texture::init(std::string_view name, Size pixelSize) {
    name_ = name;
    size_ = pixelSize;
    return true;
}

TextureCache& TextureCache::instance() {
    static auto* cache = new TextureCache();
    return *cache;
}

void TextureCache::add(Texture* texture) {
    if (texture) textures_.insert_or_assign(texture->name(), Ref<Texture>(texture));
}

Texture* TextureCache::find(std::string_view name) const {
    // This map has no transparent hash, so the lookup needs a real string.
    auto it = textures_.find(std::string(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::get(std::string_view file) {
    if (Texture* t = find(file)) return t;
    auto size = lookupImageSize(file);
    // Failures are not cached; the next call for this file looks it up again.
    if (!size) return nullptr;
    Texture* t = Texture::create(file, *size);
    // The cache's reference keeps the returned texture alive until it is removed, replaced or
    // cleared.
    add(t);
    return t;
}

void TextureCache::remove(std::string_view name) { textures_.erase(std::string(name)); }

void TextureCache::clear() { textures_.clear(); }

// ---- image sizes ----

namespace {
// Returns a reference to the pointer, so the setter can assign through it.
ImageInfoProvider*& provider() {
    static ImageInfoProvider* p = nullptr;
    return p;
}
}  // namespace

// Hands back the previous provider so a caller can restore it. Only the pointer is kept: the
// provider must outlive its use here, and nullptr uninstalls it.
ImageInfoProvider* setImageInfoProvider(ImageInfoProvider* p) {
    ImageInfoProvider* old = provider();
    provider() = p;
    return old;
}

ImageInfoProvider* imageInfoProvider() { return provider(); }

}  // namespace qe
