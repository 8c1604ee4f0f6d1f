/*
 * Creates container widgets with the anchor at (0, 0), so their position is that of a corner.
 */
#include "engine/ui/Panel.h"

namespace qe::ui {

Panel* Panel::create() { return qe::create<Panel>(); }

Panel* Panel::create(Size size) {
    Panel* p = create();
    p->setContentSize(size);
    return p;
}

bool Panel::init() {
    Widget::init();
    setAnchor({0.f, 0.f});
    return true;
}

}  // namespace qe::ui
