/*
 * Hands cached pictures to the receivers waiting for them. addObserver stores a record and returns
 * its name; posting that name builds a sprite frame from the cache file, drops the record and
 * calls the receiver, while discard drops the record without a call. A record thus serves one
 * post. The file has to be in the cache before the post, as nothing here downloads it.
 */
#include "shop/KxImageNotificationCenter.h"

#include <string>

#include "engine/media/ImageFiles.h"
#include "engine/node/Texture.h"
#include "engine/services/Files.h"
#include "shop/PictureNames.h"

namespace {
// Textures of cached pictures are registered under this prefix and the cache file name, apart
// from the resource images.
constexpr std::string_view kTexturePrefix = "cache:";
}  // namespace

KxImageNotificationCenter* KxImageNotificationCenter::sharedImageNotificationCenter() {
    // Never destroyed: pending records hold nodes, which must not be released after the
    // engine's own singletons are gone.
    static KxImageNotificationCenter* centre = new KxImageNotificationCenter();
    return centre;
}

std::string KxImageNotificationCenter::addObserver(const std::string& fileName, qe::Node* node, bool flag,
                                                   const void* receiver, ImageReceiver callback) {
    // Named by a running counter and not by the file, so two requests for one picture keep
    // separate records and each gets its own call.
    std::string name = std::to_string(requestCounter_);
    qe::Ref<imgstruct> record = qe::create<imgstruct>();
    record->fileName = fileName;
    record->name = name;
    record->node = node;
    record->flag = flag;
    record->receiver = receiver;
    record->callback = std::move(callback);
    records_[name] = record;
    // The raw pointer stays valid because records_ holds the record, and discard removes the
    // observer and the record together.
    inner_.addObserver(this, name, [this, raw = record.get()](void*) { imageLoaded(raw); });
    ++requestCounter_;
    return name;
}

void KxImageNotificationCenter::imageLoaded(imgstruct* raw) {
    // Keeps the record alive past discard, which drops the centre's own reference while the name,
    // node and callback are still in use.
    qe::Ref<imgstruct> record = raw;
    qe::Ref<qe::SpriteFrame> frame = getMenosPiorWriteablePath(record->fileName);
    discard(record->name);
    // The frame is null when the file cannot be read or is no picture, and the node is null when
    // the request had none, so a receiver has to expect both. The record is already gone, so the
    // receiver may start a new request from here.
    if (record->callback)
        record->callback(record->node.get(), frame.get());
}

void KxImageNotificationCenter::discard(std::string_view name) {
    removeObserver(name);
    if (auto it = records_.find(name); it != records_.end())
        records_.erase(it);
}

void KxImageNotificationCenter::removeObserver(std::string_view name) { inner_.removeObserver(this, name); }

void KxImageNotificationCenter::postNotification(std::string_view name, void* object) {
    inner_.post(name, object);
}

std::string KxImageNotificationCenter::cacheFolder() {
    const std::string profile = qe::Files::shared().writablePath();
    // An empty profile path stays empty; with the folder added it would turn into a path relative
    // to the working directory.
    return profile.empty() ? profile : profile + "pictures/";
}

std::string KxImageNotificationCenter::cachedFilePath(std::string_view fileName) {
    const std::string folder = cacheFolder();
    const std::string stored = pictureStoredName(fileName);
    return folder.empty() || stored.empty() ? std::string() : folder + stored;
}

bool KxImageNotificationCenter::isPicture(std::string_view bytes) {
    const std::optional<qe::Size> size = qe::imageSizeFromHeader(bytes);
    // Judges by the size in the header alone; the pixel data is not decoded.
    return size && size->width > 0 && size->height > 0;
}

qe::SpriteFrame* KxImageNotificationCenter::getMenosPiorWriteablePath(std::string_view fileName) {
    const std::string path = cachedFilePath(fileName);
    if (path.empty())
        return nullptr;
    const std::optional<std::string> bytes = qe::Files::readWholeFile(path);
    if (!bytes || !isPicture(*bytes))
        return nullptr;
    // Has a value here, since isPicture has just read a size from the same bytes.
    const std::optional<qe::Size> size = qe::imageSizeFromHeader(*bytes);
    const std::string key = std::string(kTexturePrefix) + std::string(fileName);
    qe::Texture* texture = qe::Texture::create(key, *size);
    if (texture == nullptr)
        return nullptr;
    // Registered before the frame is made, because the frame is given only the key to name its
    // texture.
    qe::TextureCache::instance().add(texture);
    return qe::SpriteFrame::create(key, key, qe::Rect{0, 0, size->width, size->height});
}
