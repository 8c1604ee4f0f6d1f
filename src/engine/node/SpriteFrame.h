#pragma once
// A named rectangle of a texture, as a sprite sheet lists it.

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace qe {

class SpriteFrame : public Object {
public:
    // Size is the rectangle's size unless given (trimmed frames keep their original size).
    static SpriteFrame* create(std::string_view name, std::string_view textureName, Rect rect);
    static SpriteFrame* create(std::string_view name, std::string_view textureName, Rect rect,
                               Size originalSize, bool rotated = false);
    bool init(std::string_view name, std::string_view textureName, Rect rect);
    bool init(std::string_view name, std::string_view textureName, Rect rect, Size originalSize,
              bool rotated);

    const std::string& name() const { return name_; }
    const std::string& textureName() const { return texture_; }
    Rect rect() const { return rect_; }
    Size size() const { return size_; }
    bool isRotated() const { return rotated_; }

public:
    SpriteFrame() = default;

private:
    std::string name_;
    std::string texture_;
    Rect rect_;
    Size size_;
    bool rotated_ = false;
};

}  // namespace qe
