/*
 * Turns the text of a descriptor and its atlas into one SkeletonData and keeps each good result in
 * a process-wide cache. loadSkeletonData completes both file names, looks in the cache and, when
 * nothing is there, reads both texts and hands them to parseSkeleton. That checks each header
 * before the matching record reader fills the same SkeletonData. The first fault ends the parse,
 * so a caller gets a whole descriptor or nothing. Failures are not cached, so a bad pair is read
 * again on the next call.
 */
#include "engine/media/SkeletonData.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/services/Files.h"

namespace qe {
namespace {

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The pair's other extension is swapped, so either file's name finds both.
std::string withExtension(std::string_view path, std::string_view ext) {
    if (endsWith(path, ext)) return std::string(path);
    // With ext ".skel", "figures/guide.atlas" matches the second entry, loses its 6 last
    // characters and becomes "figures/guide.skel". A name with neither ending just gets ext
    // appended.
    for (std::string_view other : {std::string_view(".skel"), std::string_view(".atlas")})
        if (endsWith(path, other)) return std::string(path.substr(0, path.size() - other.size())) + std::string(ext);
    return std::string(path) + std::string(ext);
}

bool readSkel(const std::vector<Record>& records, std::string_view file, SkeletonData& data,
              FormatError* error) {
    // Record 0 is the header, which parseSkeleton has checked before calling, so reading starts at
    // 1.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        RecordReader in(r, file, error);
        if (r.depth != 0) {
            in.fail("unexpected indent");
            return false;
        }
        const std::string& kind = r.words[0];
        if (kind == "size") {
            auto w = in.wordNumber(1, "width");
            auto h = in.wordNumber(2, "height");
            // The optionals are dereferenced only once finish has succeeded, so this test must
            // stay ahead of the range checks.
            if (!in.finish(3)) return false;
            if (*w < 0 || *h < 0) {
                in.fail("a size is not negative");
                return false;
            }
            data.size = Size{float(*w), float(*h)};
        } else if (kind == "animation") {
            auto name = in.word(1, "animation name");
            auto duration = in.wordNumber(2, "duration in seconds");
            if (!in.finish(3)) return false;
            if (*duration < 0) {
                in.fail("a duration is not negative");
                return false;
            }
            // animation() returns the first match, so a second entry of the same name could never
            // be reached; it is refused instead.
            if (data.animation(*name)) {
                in.fail("animation '" + *name + "' given twice");
                return false;
            }
            data.animations.push_back({*name, *duration});
        } else if (kind == "skin") {
            auto name = in.word(1, "skin name");
            if (!in.finish(2)) return false;
            // "default" is in the list before reading starts, so a file may name it or leave it
            // out; other names may appear once.
            if (*name != "default" && data.hasSkin(*name)) {
                in.fail("skin '" + *name + "' given twice");
                return false;
            }
            if (*name != "default") data.skins.push_back(*name);
        } else {
            in.fail("unknown record '" + kind + "'");
            return false;
        }
    }
    return true;
}

bool readAtlas(const std::vector<Record>& records, std::string_view file, SkeletonData& data,
               FormatError* error) {
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        RecordReader in(r, file, error);
        if (r.depth != 0 || r.words[0] != "page") {
            in.fail("expected 'page NAME'");
            return false;
        }
        auto name = in.word(1, "page name");
        if (!in.finish(2)) return false;
        data.pages.push_back(*name);
    }
    return true;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const SkeletonData>> entries;
};

Cache& cache() {
    // Never deleted, so the cache stays usable while other static objects are being destroyed at
    // exit.
    static auto* c = new Cache();
    return *c;
}

}  // namespace

// The result points into the animations vector, so it lasts only as long as this object and that
// vector stay unchanged.
const SkeletonAnimationInfo* SkeletonData::animation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::hasSkin(std::string_view name) const {
    return std::find(skins.begin(), skins.end(), name) != skins.end();
}

std::string skeletonFileName(std::string_view path) { return withExtension(path, ".skel"); }
std::string atlasFileName(std::string_view path) { return withExtension(path, ".atlas"); }

std::optional<SkeletonData> parseSkeleton(std::string_view skelText, std::string_view skelFile,
                                          std::string_view atlasText, std::string_view atlasFile,
                                          FormatError* error) {
    SkeletonData data;
    data.skeletonFile = skelFile;
    data.atlasFile = atlasFile;
    // Must come before readSkel, which skips "default" on the understanding that it is already
    // first in the list.
    data.skins.push_back("default");
    auto skel = parseRecords(skelText, skelFile, error);
    if (!skel || !checkHeader(*skel, "skeleton", skelFile, error) || !readSkel(*skel, skelFile, data, error))
        return std::nullopt;
    auto atlas = parseRecords(atlasText, atlasFile, error);
    if (!atlas || !checkHeader(*atlas, "atlas", atlasFile, error) || !readAtlas(*atlas, atlasFile, data, error))
        return std::nullopt;
    return data;
}

std::shared_ptr<const SkeletonData> loadSkeletonData(std::string_view skeletonFile,
                                                     std::string_view atlasFile, FormatError* error) {
    std::string skel = skeletonFileName(skeletonFile);
    std::string atlas = atlasFileName(atlasFile);
    // Built from the completed names, so "figures/guide" and "figures/guide.skel" share one entry.
    std::string key = skel + "|" + atlas;
    auto& c = cache();
    {
        // The lock ends with this block, so files are read and parsed without holding it. Two
        // threads may then load the same pair at once; the later one replaces the entry and both
        // results stay valid.
        std::lock_guard lock(c.mutex);
        auto it = c.entries.find(key);
        if (it != c.entries.end()) return it->second;
    }
    auto& files = Files::shared();
    std::optional<std::string> skelText = files.readText(skel);
    std::optional<std::string> atlasText = files.readText(atlas);
    if (!skelText || !atlasText) {
        // When both files are missing the descriptor is the one named.
        if (error) *error = {skelText ? atlas : skel, 0, "no such file"};
        return nullptr;
    }
    // A local fault gives the log its text even when the caller passed no error.
    FormatError fault;
    std::optional<SkeletonData> data = parseSkeleton(*skelText, skel, *atlasText, atlas, &fault);
    if (!data) {
        log("skeleton: " + fault.text());
        if (error) *error = fault;
        return nullptr;
    }
    auto shared = std::make_shared<const SkeletonData>(std::move(*data));
    std::lock_guard lock(c.mutex);
    c.entries[key] = shared;
    return shared;
}

void clearSkeletonCache() {
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    // Drops only the cache's references: whoever still holds a descriptor keeps it, and the next
    // load reads the files again.
    c.entries.clear();
}

}  // namespace qe
