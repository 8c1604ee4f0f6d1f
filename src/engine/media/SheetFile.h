#pragma once
// Sprite sheets: a property list naming a texture and its frames with their rectangles.
//
//   texture  string  (optional; the sheet's name with ".png" by default)
//   frames   dict    frame name -> dict: x, y (default 0), w, h (required, > 0),
//                    rotated (bool, default false), ow, oh (untrimmed size, default w, h)

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/Value.h"

namespace qe {

class SpriteFrameCache;

struct SheetFrame {
    std::string name;
    Rect rect;
    Size original;
    bool rotated = false;
};

struct SheetData {
    std::string texture;
    std::vector<SheetFrame> frames;  // in name order
};

// Faults name the file and the frame.
std::optional<SheetData> parseSheet(const Value& plist, std::string_view file, std::string* error);
// Reads a sheet resource; a missing file is a fault here, not a miss (the caller reports).
std::optional<SheetData> readSheet(std::string_view file, std::string* error);

// The sprite-frame cache's sheet loader: adds the frames, or logs the fault and returns false.
bool loadSheetInto(std::string_view file, SpriteFrameCache& cache);

}  // namespace qe
