/*
 * Hands the media readers to the engine core while globals are being initialised, and empties the
 * media caches together in a single call.
 */
#include "engine/media/MediaHooks.h"

#include "engine/action/Animation.h"
#include "engine/layout/Layout.h"
#include "engine/media/ImageFiles.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SheetFile.h"
#include "engine/media/SkeletonData.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/node/Texture.h"

namespace qe {

ImageFileInfo& imageFileInfo() {
    // Allocated once and never deleted, so the pointer given to setImageInfoProvider() stays valid
    // even while other statics are destroyed at exit.
    static auto* info = new ImageFileInfo();
    return *info;
}

void installMediaHooks() {
    SpriteFrameCache::instance().setSheetLoader(&loadSheetInto);
    setImageInfoProvider(&imageFileInfo());
}

void clearMediaCaches() {
    SpriteFrameCache::instance().clear();
    AnimationCache::instance().clear();
    TextureCache::instance().clear();
    imageFileInfo().clear();
    clearSkeletonCache();
    clearParticleDefinitions();
    Layout::clearCache();
}

namespace {
const bool installed = (installMediaHooks(), true);
}  // namespace

}  // namespace qe
