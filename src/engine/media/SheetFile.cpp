/*
 * Turns a sprite sheet's property list into a texture name and a list of frames, stopping at the
 * first fault. parseSheet checks a value already read, readSheet puts the reading of the file
 * before it, and loadSheetInto passes the frames on to the cache. A sheet is parsed whole before
 * its first frame is added, so a faulty one adds nothing.
 */
#include "engine/media/SheetFile.h"

#include "engine/base/Log.h"
#include "engine/node/SpriteFrame.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/services/Files.h"
#include "engine/services/PropertyList.h"

namespace qe {
namespace {

// Returns nullopt so that a parser can record the fault and leave in one statement. A null `error`
// drops the message.
std::nullopt_t fault(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

// A number member: absent gives the fallback; present must be a number.
bool member(const Value& dict, std::string_view key, double fallback, double& out) {
    const Value* v = dict.find(key);
    if (!v) {
        out = fallback;
        return true;
    }
    // `out` stays unset on this path, so the caller must not use it after false.
    if (!v->isNumber()) return false;
    out = v->asDouble();
    return true;
}

}  // namespace

std::optional<SheetData> parseSheet(const Value& plist, std::string_view file, std::string* error) {
    std::string where(file);
    if (!plist.isMap()) return fault(error, where + ": a sheet is a dict");
    // An unknown key is a fault, so that a misspelt one does not pass unseen.
    for (const auto& [key, value] : plist.asMap())
        if (key != "texture" && key != "frames")
            return fault(error, where + ": unknown key '" + key + "'");
    SheetData sheet;
    if (const Value* t = plist.find("texture")) {
        if (!t->isString() || t->asString().empty())
            return fault(error, where + ": texture is a non-empty string");
        sheet.texture = t->asString();
    } else {
        // Swaps what follows the last dot and keeps the folder: "ui/icons.plist" gives
        // "ui/icons.png".
        std::string base(file);
        auto dot = base.rfind('.');
        sheet.texture = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    const Value* frames = plist.find("frames");
    if (!frames || !frames->isMap()) return fault(error, where + ": no frames dict");
    for (const auto& [name, f] : frames->asMap()) {
        std::string at = where + ": frame '" + name + "': ";
        if (!f.isMap()) return fault(error, at + "not a dict");
        for (const auto& [key, value] : f.asMap())
            if (key != "x" && key != "y" && key != "w" && key != "h" && key != "rotated" && key != "ow" &&
                key != "oh")
                return fault(error, at + "unknown key '" + key + "'");
        double x, y, w, h, ow, oh;
        // Tested first, so the fallback of 0 passed for w and h below is never taken.
        if (!f.find("w") || !f.find("h")) return fault(error, at + "needs w and h");
        // The order matters: w and h must be read before they serve as fallbacks for ow and oh. A
        // frame with w 30 and no ow gets ow 30.
        if (!member(f, "x", 0, x) || !member(f, "y", 0, y) || !member(f, "w", 0, w) || !member(f, "h", 0, h) ||
            !member(f, "ow", w, ow) || !member(f, "oh", h, oh))
            return fault(error, at + "x, y, w, h, ow and oh are numbers");
        // An offset of 0 is allowed, a size of 0 is not.
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || ow <= 0 || oh <= 0)
            return fault(error, at + "sizes are positive, offsets not negative");
        const Value* rotated = f.find("rotated");
        if (rotated && !rotated->isBool()) return fault(error, at + "rotated is true or false");
        SheetFrame frame;
        frame.name = name;
        frame.rect = Rect{float(x), float(y), float(w), float(h)};
        frame.original = Size{float(ow), float(oh)};
        frame.rotated = rotated && rotated->asBool();
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

std::optional<SheetData> readSheet(std::string_view file, std::string* error) {
    // Tested apart from the parse, so that a missing file gets a message of its own.
    if (!Files::shared().exists(file))
        return fault(error, std::string(file) + ": no such file");
    PropertyListError plistError;
    std::optional<Value> plist = PropertyList::read(file, &plistError);
    if (!plist) return fault(error, plistError.text());
    return parseSheet(*plist, file, error);
}

bool loadSheetInto(std::string_view file, SpriteFrameCache& cache) {
    std::string error;
    std::optional<SheetData> sheet = readSheet(file, &error);
    if (!sheet) {
        log("sheet: " + error);
        return false;
    }
    // Each frame carries the texture's name, as the cache is given frames and not the sheet.
    for (const SheetFrame& f : sheet->frames)
        cache.add(SpriteFrame::create(f.name, sheet->texture, f.rect, f.original, f.rotated));
    return true;
}

}  // namespace qe
