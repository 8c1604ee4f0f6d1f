#pragma once
// Connects the media readers to the engine core: the sprite-frame cache's sheet loader and
// the image-info provider. Done once when the library loads; tests that replace either hook
// call this again to restore them.

namespace qe {

class ImageFileInfo;

void installMediaHooks();
// The provider installed by installMediaHooks().
ImageFileInfo& imageFileInfo();

// Forgets what the media readers cached: sprite frames and sheets, image sizes, skeleton
// descriptors, particle definitions, layouts, frame animations. For tests and tools that
// change resource files or roots.
void clearMediaCaches();

}  // namespace qe
