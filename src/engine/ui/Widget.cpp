/*
 * Turns raw touches into press state and handler calls for a node. The listener's callbacks enter
 * the onTouch methods, which update the pressed and highlighted flags, run the subclass hook, emit
 * to the handlers and last forward the touch to the nearest scrolling ancestor. That ancestor can
 * end a press through cancelPress and still receive the rest of the touch, because forwarding has
 * its own flag. Hit tests walk up the tree, so clipping ancestors limit what can be touched.
 */
#include "engine/ui/Widget.h"

#include "engine/node/ImageInfo.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"

namespace qe::ui {

Widget* Widget::create() { return qe::create<Widget>(); }

bool Widget::init() {
    setAnchor({0.5f, 0.5f});
    return true;
}

Widget::~Widget() = default;

void Widget::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Disabling in mid-press ends the press here, so the handler still gets its closing Cancelled.
    if (!e && pressed_) cancelPress();
}

void Widget::ensureListener() {
    // Created on first use and then kept; turning touch off later only disables it.
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallow(swallow_);
    listener_->covers = [this](Vec2 p) { return takesTouchAt(p); };
    listener_->onBegan = [this](Touch* t, Event*) {
        // The handlers may take the widget out of the tree, so this reference keeps it alive until
        // the callback returns.
        Ref<Widget> self(this);
        return onTouchBegan(t);
    };
    listener_->onMoved = [this](Touch* t, Event*) {
        Ref<Widget> self(this);
        onTouchMoved(t);
    };
    listener_->onEnded = [this](Touch* t, Event*) {
        Ref<Widget> self(this);
        onTouchEnded(t);
    };
    listener_->onCancelled = [this](Touch* t, Event*) {
        Ref<Widget> self(this);
        onTouchCancelled(t);
    };
    addTouchListener(listener_.get());
}

void Widget::setTouchEnabled(bool e) {
    touchEnabled_ = e;
    if (e) ensureListener();
    if (listener_) listener_->setEnabled(e);
    if (!e && pressed_) cancelPress();
}

void Widget::setSwallowTouches(bool s) {
    swallow_ = s;
    if (listener_) listener_->setSwallow(s);
}

bool Widget::isClippedAway(Vec2 world) const {
    // Starts at the parent, so a widget's own clipping never hides it from touches; ancestors that
    // are not widgets are passed over.
    for (const Node* p = parent(); p; p = p->parent()) {
        auto* w = dynamic_cast<const Widget*>(p);
        if (!w || !w->isClippingEnabled()) continue;
        Vec2 local = w->toLocal(world);
        Size s = w->contentSize();
        if (!Rect(0.f, 0.f, s.width, s.height).contains(local)) return true;
    }
    return false;
}

bool Widget::hitTest(Vec2 world) const {
    // Scaled to nothing (a dialog at the end of its closing frames): no area to touch.
    const Affine m = worldTransform();
    // A zero determinant has no inverse, so this must precede the inverse call. Doubles keep tiny
    // scales apart from zero: 1e-25 x 1e-25 would underflow to 0 in float.
    if (static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c == 0.0) return false;
    Vec2 local = m.inverse().apply(world);
    Size s = contentSize();
    return Rect(0.f, 0.f, s.width, s.height).contains(local) && !isClippedAway(world);
}

bool Widget::takesTouchAt(Vec2 world) const {
    return enabled_ && touchEnabled_ && isVisibleInTree() && hitTest(world);
}

ScrollView* Widget::scrollingAncestor() const {
    for (Node* p = parent(); p; p = p->parent())
        if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
    return nullptr;
}

void Widget::emit(TouchEventType type) {
    Ref<Widget> self(this);
    if (touchHandler_) {
        TouchHandler h = touchHandler_;  // the handler may replace itself
        h(this, type);
    }
    // The click follows the touch handler's Ended and reads clickHandler_ only then, so a touch
    // handler that clears or replaces it affects this very click.
    if (type == TouchEventType::Ended && clickHandler_) {
        ClickHandler h = clickHandler_;
        h(this);
    }
}

void Widget::onPressStateChanged(bool) {}

bool Widget::onTouchBegan(Touch* touch) {
    Vec2 p = touch->location();
    if (!takesTouchAt(p)) return false;
    // State is set before the hook and the handler run, so either may call cancelPress and find a
    // press to end.
    pressed_ = true;
    highlighted_ = true;
    forwarding_ = true;
    beganAt_ = movedAt_ = p;
    onPressStateChanged(true);
    emit(TouchEventType::Began);
    forward(TouchEventType::Began, touch);
    return true;
}

void Widget::forward(TouchEventType type, Touch* touch) {
    if (!forwarding_) return;
    // Cleared before the call, so the ancestor gets one closing event per touch even if the call
    // leads back here.
    if (type == TouchEventType::Ended || type == TouchEventType::Cancelled) forwarding_ = false;
    if (ScrollView* sv = scrollingAncestor()) {
        Ref<ScrollView> keep(sv);
        sv->childTouched(this, type, touch);
    }
}

void Widget::onTouchMoved(Touch* touch) {
    if (pressed_) {
        movedAt_ = touch->location();
        bool inside = hitTest(movedAt_);
        // The hook runs only when the touch crosses the edge, while Moved is emitted for each
        // move, inside or out.
        if (inside != highlighted_) {
            highlighted_ = inside;
            onPressStateChanged(inside);
        }
        emit(TouchEventType::Moved);
    }
    // A press taken over by a scrolling container keeps feeding it.
    forward(TouchEventType::Moved, touch);
}

void Widget::onTouchEnded(Touch* touch) {
    if (pressed_) {
        movedAt_ = touch->location();
        bool inside = hitTest(movedAt_);
        // Cleared before emitting: a handler that disables the widget on Ended then finds no press
        // left to cancel.
        pressed_ = false;
        highlighted_ = false;
        onPressStateChanged(false);
        emit(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
    }
    // The ancestor sees Ended even when the release was outside and the widget's own handler got
    // Cancelled.
    forward(TouchEventType::Ended, touch);
}

void Widget::onTouchCancelled(Touch* touch) {
    if (pressed_) {
        pressed_ = false;
        highlighted_ = false;
        onPressStateChanged(false);
        emit(TouchEventType::Cancelled);
    }
    forward(TouchEventType::Cancelled, touch);
}

// Leaves forwarding_ set, so later moves and the release still reach the scrolling ancestor.
void Widget::cancelPress() {
    if (!pressed_) return;
    pressed_ = false;
    highlighted_ = false;
    onPressStateChanged(false);
    emit(TouchEventType::Cancelled);
}

std::optional<Size> imageSizeOf(std::string_view image, ImageSource source) {
    if (source == ImageSource::Frame) {
        SpriteFrame* f = SpriteFrameCache::instance().frame(image);
        if (!f) return std::nullopt;
        return f->size();
    }
    return lookupImageSize(image);
}

}  // namespace qe::ui
