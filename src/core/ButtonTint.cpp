#include "core/ButtonTint.h"

#include "engine/node/Node.h"
#include "engine/ui/Widget.h"

bool buttonTouchEnded(qe::Object* sender, qe::ui::TouchEventType type) {
    auto* node = dynamic_cast<qe::Node*>(sender);
    switch (type) {
    case qe::ui::TouchEventType::Began:
        if (node)
            node->setColor({213, 213, 213});
        return false;
    case qe::ui::TouchEventType::Moved:
        return false;
    case qe::ui::TouchEventType::Cancelled:
        if (node)
            node->setColor({255, 255, 255});
        return false;
    case qe::ui::TouchEventType::Ended:
        if (node)
            node->setColor({255, 255, 255});
        return true;
    }
    return false;
}
