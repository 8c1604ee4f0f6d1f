/*
 * Describes named texture rectangles and keeps them in one shared registry. A sheet loader fills
 * the registry through add(), and sprites read it through frame(), which reports a miss, or
 * find(), which does not. Loaded sheets are recorded separately from frames, so the two can change
 * independently.
 */
#include "engine/node/SpriteFrame.h"

#include <algorithm>

#include "engine/base/ResourceMisses.h"
#include "engine/node/SpriteFrameCache.h"

namespace qe {

SpriteFrame* SpriteFrame::create(std::string_view name, std::string_view textureName, Rect rect) {
    return qe::create<SpriteFrame>(name, textureName, rect);
}

SpriteFrame* SpriteFrame::create(std::string_view name, std::string_view textureName, Rect rect,
                                 Size originalSize, bool rotated) {
    return qe::create<SpriteFrame>(name, textureName, rect, originalSize, rotated);
}

bool SpriteFrame::init(std::string_view name, std::string_view textureName, Rect rect) {
    // Without trimming data the original size equals the rectangle's size, and the frame is not
    // rotated.
    return init(name, textureName, rect, rect.size, false);
}

bool SpriteFrame::init(std::string_view name, std::string_view textureName, Rect rect,
                       Size originalSize, bool rotated) {
    name_ = name;
    texture_ = textureName;
    rect_ = rect;
    size_ = originalSize;
    rotated_ = rotated;
    return true;
}

// ---- cache ----

SpriteFrameCache& SpriteFrameCache::instance() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::add(SpriteFrame* frame) {
    if (frame) add(frame->name(), frame);
}

void SpriteFrameCache::add(std::string_view name, SpriteFrame* frame) {
    if (!frame) return;
    // The key may differ from the frame's own name. Replacing an entry drops the cache's reference
    // to the earlier frame.
    frames_.insert_or_assign(std::string(name), Ref<SpriteFrame>(frame));
}

SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
    // The transparent hash and comparison let the view be looked up without building a string.
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::frame(std::string_view name) const {
    SpriteFrame* f = find(name);
    if (!f) reportMiss("frame", name);
    return f;
}

bool SpriteFrameCache::addSheet(std::string_view sheetFile) {
    if (isSheetLoaded(sheetFile)) return true;
    // The loader adds frames straight into this cache. If it returns false, the sheet is not
    // recorded, so a later call tries again, but frames it had already added stay.
    if (!loader_ || !loader_(sheetFile, *this)) {
        reportMiss("sheet", sheetFile);
        return false;
    }
    // Recorded before the hook runs, so isSheetLoaded() is already true inside it.
    sheets_.emplace(sheetFile);
    if (sheetHook_) sheetHook_(sheetFile);
    return true;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view sheetFile) const {
    return sheets_.find(sheetFile) != sheets_.end();
}

// The sheet record stays, so addSheet() will not bring back a frame removed here; after clear() it
// loads the sheet again.
void SpriteFrameCache::remove(std::string_view name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) frames_.erase(it);
}

void SpriteFrameCache::clear() {
    frames_.clear();
    sheets_.clear();
}

std::vector<std::string> SpriteFrameCache::names() const {
    std::vector<std::string> out;
    out.reserve(frames_.size());
    for (const auto& [name, f] : frames_) out.push_back(name);
    // The map has no fixed order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace qe
