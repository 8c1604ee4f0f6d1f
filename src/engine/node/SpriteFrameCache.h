#pragma once
// Registry of sprite frames by name, filled from sheet files by an installed sheet loader.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/node/SpriteFrame.h"

namespace qe {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds or replaces a frame under its own name.
    void add(SpriteFrame* frame);
    void add(std::string_view name, SpriteFrame* frame);

    // The frame or nullptr; frame() reports a miss of kind "frame", find() stays quiet.
    SpriteFrame* frame(std::string_view name) const;
    SpriteFrame* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::size_t size() const { return frames_.size(); }

    // A sheet loader reads a sheet file and adds its frames; it returns false when the file
    // cannot be read. Installed by the media module.
    using SheetLoader = std::function<bool(std::string_view sheetFile, SpriteFrameCache& cache)>;
    void setSheetLoader(SheetLoader loader) { loader_ = std::move(loader); }
    // Loads a sheet once; later calls for the same file do nothing and return true. Reports a
    // miss of kind "sheet" when there is no loader or the loader fails.
    bool addSheet(std::string_view sheetFile);
    bool isSheetLoaded(std::string_view sheetFile) const;
    // Called after a sheet was loaded, with its file name.
    using SheetHook = std::function<void(std::string_view sheetFile)>;
    void setSheetLoadedHook(SheetHook hook) { sheetHook_ = std::move(hook); }

    void remove(std::string_view name);
    // Removes frames and the record of loaded sheets.
    void clear();
    // Every frame name, sorted.
    std::vector<std::string> names() const;

private:
    SpriteFrameCache() = default;
    // Looked up by name for every frame a sprite or an animation shows.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Ref<SpriteFrame>, NameHash, std::equal_to<>> frames_;
    std::set<std::string, std::less<>> sheets_;
    SheetLoader loader_;
    SheetHook sheetHook_;
};

}  // namespace qe
