#pragma once

namespace qe {
class Object;
namespace ui {
enum class TouchEventType;
}
}  // namespace qe

// The buttons' touch convention: the sender (when there is one) turns grey 213 on touch
// began and white again on cancel and end; only the end acts. True on the end.
bool buttonTouchEnded(qe::Object* sender, qe::ui::TouchEventType type);
