#pragma once

namespace qe {
class Object;
namespace ui {
enum class TouchEventType;
}
}  // namespace qe

#include "engine/base/Geometry.h"

// The buttons' touch convention: the sender (when there is one) turns kButtonPressed on touch
// began and kButtonReleased again on cancel and end; only the end acts. True on the end.
inline constexpr qe::Color3 kButtonPressed{213, 213, 213};
inline constexpr qe::Color3 kButtonReleased{255, 255, 255};
bool buttonTouchEnded(qe::Object* sender, qe::ui::TouchEventType type);
