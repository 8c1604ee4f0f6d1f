/*
 * Takes the smaller of two quotients: content of 100 by 10 in a box of 200 by 40 gives 2 below
 * language 24, and 1.8 from there on.
 */
#include "texts/TextFit.h"

#include <algorithm>
#include <cmath>

std::optional<float> fitScale(int lang, float contentWidth, float contentHeight, float boxWidth, float boxHeight) {
    const float byHeight = boxHeight / contentHeight;
    float byWidth;
    if (lang < 24)
        byWidth = boxWidth / contentWidth;
    else
        byWidth = static_cast<float>(static_cast<double>(boxWidth) * 0.9 / static_cast<double>(contentWidth));
    const float scale = std::min(byWidth, byHeight);
    if (!std::isfinite(scale) || !(scale > 0.0f)) return std::nullopt;
    return scale;
}
