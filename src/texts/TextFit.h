#pragma once

#include "engine/base/Geometry.h"

#include <optional>

// The uniform scale that fits a label's unscaled content (width w, height h) into its text
// box. Languages 0 to 23: min(boxW / w, boxH / h) in single precision. Languages 24 and
// up: min(boxH / h, 0.9 * boxW / w), the width term computed in double and narrowed; the
// text then spans at most nine tenths of the box width. There is no clamp: small texts
// grow. Empty content (no finite quotient) gives no scale: the caller keeps the label's.
std::optional<float> fitScale(int lang, float contentWidth, float contentHeight, float boxWidth, float boxHeight);

inline std::optional<float> fitScale(int lang, qe::Size content, qe::Size box) {
    return fitScale(lang, content.width, content.height, box.width, box.height);
}
