/*
 * Lets a sprite show a cached frame, part of a texture or a whole image, and take its size from
 * that source. Factories and initialisers all end in one of the setters. A set frame_ takes
 * precedence over the stored source, texture name and rectangle, so setTexture() and setImage()
 * clear it before filling those in.
 */
#include "engine/node/Sprite.h"

#include "engine/node/ImageInfo.h"
#include "engine/node/SpriteFrameCache.h"

namespace qe {

Sprite* Sprite::create() { return qe::create<Sprite>(); }

Sprite* Sprite::create(std::string_view imageFile) {
    Sprite* s = create();
    // The result is ignored on purpose of the contract: a failed lookup still yields a sprite,
    // with no image and no size taken from one.
    s->setImage(imageFile);
    return s;
}

Sprite* Sprite::createWithFrameName(std::string_view frameName) {
    Sprite* s = create();
    s->setFrame(frameName);
    return s;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->setFrame(frame);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect) {
    Sprite* s = create();
    s->setTexture(texture, rect);
    return s;
}

bool Sprite::init() {
    setAnchor({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(std::string_view imageFile) {
    // The qualified call runs this class's init() even when a subclass overrides it. The setter's
    // result is not passed on, so true does not mean the image was found.
    Sprite::init();
    setImage(imageFile);
    return true;
}

bool Sprite::initWithFrameName(std::string_view frameName) {
    Sprite::init();
    setFrame(frameName);
    return true;
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    Sprite::init();
    setFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, Rect rect) {
    Sprite::init();
    setTexture(texture, rect);
    return true;
}

bool Sprite::setFrame(std::string_view frameName) {
    SpriteFrame* f = SpriteFrameCache::instance().frame(frameName);
    // The cache has already reported the miss; the sprite keeps what it showed.
    if (!f) return false;
    setFrame(f);
    return true;
}

void Sprite::setFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Frames do not change, and the other sources clear frame_: the same frame again changes
    // nothing unless the content size was set since.
    if (frame == frame_.get() && contentSize() == frame->size()) return;
    frame_ = frame;
    // Uses the frame's size(), which can differ from the size of its rectangle.
    setContentSize(frame->size());
}

void Sprite::setTexture(Texture* texture, Rect rect) {
    if (!texture) return;
    frame_ = nullptr;
    // One side of zero or less is enough to select the whole texture: a 0 by 5 rectangle at (10,
    // 10) becomes the full size at (0, 0).
    if (rect.size.width <= 0.f || rect.size.height <= 0.f) rect = {{0.f, 0.f}, texture->size()};
    source_ = texture->name();
    textureName_ = texture->name();
    rect_ = rect;
    setContentSize(rect.size);
}

bool Sprite::setImage(std::string_view imageFile) {
    auto size = lookupImageSize(imageFile);
    // Leaving before any assignment keeps the previous picture intact when the size is unknown.
    if (!size) return false;
    frame_ = nullptr;
    source_ = imageFile;
    textureName_ = imageFile;
    rect_ = {{0.f, 0.f}, *size};
    setContentSize(*size);
    return true;
}

}  // namespace qe
