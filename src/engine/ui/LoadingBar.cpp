/*
 * Computes which part of an image a progress bar shows. barRect derives it from the content size
 * and percentage on each call, so nothing needs refreshing after a change.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace qe::ui {

LoadingBar* LoadingBar::create() { return qe::create<LoadingBar>(); }

LoadingBar* LoadingBar::create(std::string_view image, float percent, ImageSource source) {
    return qe::create<LoadingBar>(image, percent, source);
}

bool LoadingBar::init() {
    Widget::init();
    return true;
}

bool LoadingBar::init(std::string_view image, float percent, ImageSource source) {
    Widget::init();
    load(image, source);
    setPercent(percent);
    return true;
}

bool LoadingBar::load(std::string_view image, ImageSource source) {
    auto size = imageSizeOf(image, source);
    if (!size) return false;
    image_ = image;
    setContentSize(*size);
    return true;
}

// NaN is the one value unequal to itself; clamp would let it through, so it becomes 0.
void LoadingBar::setPercent(float p) { percent_ = p == p ? std::clamp(p, 0.f, 100.f) : 0.f; }

float LoadingBar::barWidth() const { return contentSize().width * percent_ / 100.f; }

Rect LoadingBar::barRect() const {
    float w = barWidth();
    // Right to left, 25 percent of width 200 is 50 wide and starts at x = 150.
    float x = direction_ == Direction::LeftToRight ? 0.f : contentSize().width - w;
    return {x, 0.f, w, contentSize().height};
}

}  // namespace qe::ui
