/*
 * Tints a touched button and tells the handler, by returning true, when to act.
 */
#include "core/ButtonTint.h"

#include "engine/node/Node.h"
#include "engine/ui/Widget.h"

bool buttonTouchEnded(qe::Object* sender, qe::ui::TouchEventType type) {
    // The cast gives null for a null sender and for an object that is not a Node; the tint is then
    // skipped, but the result stays the same.
    auto* node = dynamic_cast<qe::Node*>(sender);
    switch (type) {
    case qe::ui::TouchEventType::Began:
        if (node)
            node->setColor(kButtonPressed);
        return false;
    case qe::ui::TouchEventType::Moved:
        return false;
    case qe::ui::TouchEventType::Cancelled:
        if (node)
            node->setColor(kButtonReleased);
        return false;
    case qe::ui::TouchEventType::Ended:
        if (node)
            node->setColor(kButtonReleased);
        return true;
    }
    return false;
}
