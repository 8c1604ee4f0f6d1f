#pragma once
// A textured quad stand-in: it keeps which frame or image it shows and takes that size.

#include <string>
#include <string_view>

#include "engine/node/Node.h"
#include "engine/node/SpriteFrame.h"
#include "engine/node/Texture.h"

namespace qe {

class Sprite : public Node {
public:
    // No frame, size zero.
    static Sprite* create();
    // From an image file; the size comes from the image-info provider.
    static Sprite* create(std::string_view imageFile);
    // From a frame of the sprite-frame cache. An absent frame is reported as a miss and
    // gives a sprite without a frame (no crash downstream).
    static Sprite* createWithFrameName(std::string_view frameName);
    static Sprite* createWithFrame(SpriteFrame* frame);
    // A rectangle of a texture (the whole texture when the rectangle is empty).
    static Sprite* createWithTexture(Texture* texture, Rect rect = {});

    bool init() override;
    bool initWithFile(std::string_view imageFile);
    bool initWithFrameName(std::string_view frameName);
    bool initWithFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture, Rect rect = {});

    // Shows a cached frame and takes its size; an absent name is reported and changes nothing.
    bool setFrame(std::string_view frameName);
    void setFrame(SpriteFrame* frame);
    void setTexture(Texture* texture, Rect rect = {});
    bool setImage(std::string_view imageFile);

    SpriteFrame* frame() const { return frame_.get(); }
    // The frame name, or the image file, or the texture name; empty without any.
    const std::string& sourceName() const { return frame_ ? frame_->name() : source_; }
    const std::string& textureName() const { return frame_ ? frame_->textureName() : textureName_; }
    Rect textureRect() const { return frame_ ? frame_->rect() : rect_; }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    std::string typeName() const override { return "Sprite"; }

public:
    Sprite() = default;

private:
    Ref<SpriteFrame> frame_;  // while set, the source, texture and rect are the frame's
    std::string source_;
    std::string textureName_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace qe
