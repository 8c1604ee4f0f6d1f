/*
 * Maps between frame pixels and design coordinates. The scale, visible-area and conversion methods
 * hold no cached result: each call works from the current frame size, design size and policy, so a
 * changed frame takes effect at once. Until a design is set, the frame stands in for it and a
 * non-empty frame gives scales of 1.
 */
#include "engine/director/GLView.h"

#include <algorithm>

namespace qe {

GLView* GLView::create(std::string_view name) { return create(name, {720.f, 1280.f}); }

GLView* GLView::create(std::string_view name, Size frameSize) {
    return qe::create<GLView>(name, frameSize);
}

bool GLView::init(std::string_view name, Size frameSize) {
    name_ = name;
    frame_ = frameSize;
    return true;
}

void GLView::setDesignResolution(float width, float height, FitPolicy policy) {
    // Both sides are divisors in scaleX and scaleY, so a zero or negative one is refused and the
    // earlier design and policy stay.
    if (width <= 0.f || height <= 0.f) return;
    design_ = {width, height};
    policy_ = policy;
    hasDesign_ = true;
}

float GLView::scaleX() const {
    Size d = designSize();
    float sx = frame_.width / d.width, sy = frame_.height / d.height;
    // For a 720 x 1280 frame and a 640 x 960 design, sx is 1.125 and sy about 1.333: ShowAll takes
    // 1.125, NoBorder 1.333.
    switch (policy_) {
        case FitPolicy::ExactFit: return sx;
        case FitPolicy::ShowAll: return std::min(sx, sy);
        case FitPolicy::NoBorder: return std::max(sx, sy);
        case FitPolicy::FixedWidth: return sx;
        case FitPolicy::FixedHeight: return sy;
    }
    return sx;
}

float GLView::scaleY() const {
    Size d = designSize();
    float sx = frame_.width / d.width, sy = frame_.height / d.height;
    switch (policy_) {
        case FitPolicy::ExactFit: return sy;
        case FitPolicy::ShowAll: return std::min(sx, sy);
        case FitPolicy::NoBorder: return std::max(sx, sy);
        case FitPolicy::FixedWidth: return sx;
        case FitPolicy::FixedHeight: return sy;
    }
    return sy;
}

Size GLView::visibleSize() const {
    Size d = designSize();
    switch (policy_) {
        case FitPolicy::NoBorder:
            // In that example NoBorder shows 720 / 1.333 = 540 of the 640 design units across and
            // all 960 upwards.
            return {std::min(d.width, frame_.width / scaleX()), std::min(d.height, frame_.height / scaleY())};
        case FitPolicy::FixedWidth:
        case FitPolicy::FixedHeight:
            return {frame_.width / scaleX(), frame_.height / scaleY()};
        default:
            return d;
    }
}

Vec2 GLView::visibleOrigin() const {
    Size d = designSize();
    Size v = visibleSize();
    // The crop is split evenly, so 540 visible of 640 starts at x = 50.
    if (policy_ == FitPolicy::NoBorder) return {(d.width - v.width) / 2.f, (d.height - v.height) / 2.f};
    return {};
}

Vec2 GLView::frameToDesign(Vec2 pixel) const {
    Size d = designSize();
    // The design area is centred in the frame.
    float offX = (frame_.width - d.width * scaleX()) / 2.f;
    float offY = (frame_.height - d.height * scaleY()) / 2.f;
    float x = (pixel.x - offX) / scaleX();
    // Distance below the design's top edge; subtracting it from the height turns y upwards. With
    // ShowAll in the example the bar is 100 pixels, so pixel y 100 gives design y 960.
    float yDown = (pixel.y - offY) / scaleY();
    return {x, d.height - yDown};
}

Vec2 GLView::designToFrame(Vec2 p) const {
    Size d = designSize();
    float offX = (frame_.width - d.width * scaleX()) / 2.f;
    float offY = (frame_.height - d.height * scaleY()) / 2.f;
    return {p.x * scaleX() + offX, (d.height - p.y) * scaleY() + offY};
}

}  // namespace qe
