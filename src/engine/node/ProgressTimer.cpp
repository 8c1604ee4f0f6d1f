/*
 * Keeps a percentage and computes from it which rectangle of the node a bar shows. The content
 * size is copied from the sprite in setSprite(), and barRect() works from that copy.
 */
#include "engine/node/ProgressTimer.h"

#include <algorithm>

namespace qe {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return qe::create<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    setAnchor({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size{});
}

// p == p is false only for NaN, which becomes 0.
void ProgressTimer::setPercentage(float p) { percentage_ = p == p ? std::clamp(p, 0.f, 100.f) : 0.f; }

Rect ProgressTimer::barRect() const {
    Size s = contentSize();
    // Each axis grows from the midpoint by its change rate; an axis with rate 0 is full.
    float w = s.width * (1.f - barChangeRate_.x) + s.width * barChangeRate_.x * percentage_ / 100.f;
    float h = s.height * (1.f - barChangeRate_.y) + s.height * barChangeRate_.y * percentage_ / 100.f;
    // The midpoint splits the unfilled space: width 200 at 25 percent with rate 1 gives w = 50, so
    // midpoint 0 puts x at 0 and reversing moves it to 150.
    float x = (s.width - w) * midpoint_.x;
    float y = (s.height - h) * midpoint_.y;
    if (reverse_) {
        x = s.width - w - x;
        y = s.height - h - y;
    }
    return {x, y, w, h};
}

}  // namespace qe
