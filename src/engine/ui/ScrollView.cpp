/*
 * Shows part of a larger inner container by moving it behind a clipping view. Direct touches and
 * touches on widgets inside lead to the same drag hooks, which subclasses can replace; programmed
 * scrolling goes through scrollInnerTo. Both ways clamp the position to the range from
 * minInnerPosition to maxInnerPosition and report through fire. init must run first, since inner_
 * is null before it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/action/Actions.h"

namespace qe::ui {
namespace {
// Marks the scroll action on the inner container, so a drag or a new scroll can stop it and
// isAutoScrolling can find it.
constexpr int kScrollTag = 0x5C011;
}

ScrollView* ScrollView::create() { return qe::create<ScrollView>(); }

ScrollView* ScrollView::create(Size viewSize, Size innerSize, Direction direction) {
    ScrollView* sv = create();
    sv->setDirection(direction);
    // The view size goes first, because setInnerSize enlarges the inner size to at least the view.
    sv->setContentSize(viewSize);
    sv->setInnerSize(innerSize);
    return sv;
}

bool ScrollView::init() {
    Widget::init();
    setAnchor({0.f, 0.f});
    setClippingEnabled(true);
    inner_ = Panel::create();
    inner_->setName("innerContainer");
    // Calls Node directly to put the container in the view itself; addChild sends other children
    // into inner_.
    Node::addChild(inner_, 0, kNoTag);
    setTouchEnabled(true);
    return true;
}

void ScrollView::addChild(Node* child, int localZ, int tag) {
    if (inner_ && child != inner_)
        inner_->addChild(child, localZ, tag);
    else
        Node::addChild(child, localZ, tag);
}

Node* ScrollView::childByTag(int tag) const {
    if (inner_)
        if (Node* n = inner_->childByTag(tag)) return n;
    return Node::childByTag(tag);
}

Node* ScrollView::childByName(std::string_view name) const {
    if (inner_)
        if (Node* n = inner_->childByName(name)) return n;
    return Node::childByName(name);
}

Size ScrollView::innerSize() const { return inner_ ? inner_->contentSize() : Size{}; }

void ScrollView::setInnerSize(Size s) {
    if (!inner_) return;
    Size view = contentSize();
    s.width = std::max(s.width, view.width);
    s.height = std::max(s.height, view.height);
    inner_->setContentSize(s);
    // Show the top-left corner of the new content.
    inner_->setPosition(0.f, view.height - s.height);
}

void ScrollView::setContentSize(Size s) {
    Widget::setContentSize(s);
    // Applies the minimum again for the new view size; this also moves the scroll position back to
    // the top-left corner.
    if (inner_) setInnerSize(inner_->contentSize());
}

Vec2 ScrollView::innerPosition() const { return inner_ ? inner_->position() : Vec2{}; }

Vec2 ScrollView::minInnerPosition() const {
    Size v = contentSize(), in = innerSize();
    // Capped at 0 so the lower bound does not exceed the upper one, which std::clamp requires,
    // even when the view is larger than the content.
    return {std::min(0.f, v.width - in.width), std::min(0.f, v.height - in.height)};
}

Vec2 ScrollView::maxInnerPosition() const { return {0.f, 0.f}; }

void ScrollView::setInnerPosition(Vec2 p) {
    if (!inner_) return;
    Vec2 lo = minInnerPosition(), hi = maxInnerPosition();
    inner_->setPosition(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y));
}

void ScrollView::scrollInnerTo(Vec2 target, double seconds, bool attenuated) {
    if (!inner_) return;
    inner_->stopActionsByTag(kScrollTag);
    Vec2 lo = minInnerPosition(), hi = maxInnerPosition();
    target = {std::clamp(target.x, lo.x, hi.x), std::clamp(target.y, lo.y, hi.y)};
    // Picks the event by where the clamped target lies; exact comparison works because clamping
    // yields the bound itself. When the content just fits the view vertically, both bounds are 0
    // and the top event wins. With Direction::Both only the vertical edges are reported.
    Event done = Event::Scrolling;
    if (target.y == lo.y && direction_ != Direction::Horizontal) done = Event::ScrolledToTop;
    else if (target.y == hi.y && direction_ != Direction::Horizontal) done = Event::ScrolledToBottom;
    else if (target.x == hi.x && direction_ == Direction::Horizontal) done = Event::ScrolledToLeft;
    else if (target.x == lo.x && direction_ == Direction::Horizontal) done = Event::ScrolledToRight;
    if (seconds <= 0.0) {
        inner_->setPosition(target);
        fire(done);
        return;
    }
    FiniteAction* move = act::moveTo(seconds, target);
    if (attenuated) move = act::easeSineOut(move);
    // The event waits for the move to finish. The tag goes on the whole sequence, so move and
    // event are stopped together.
    inner_->runAction(act::sequence({move, act::call([this, done] { fire(done); })}))->setTag(kScrollTag);
}

void ScrollView::scrollToTop(double s, bool a) { scrollInnerTo({innerPosition().x, minInnerPosition().y}, s, a); }
void ScrollView::scrollToBottom(double s, bool a) { scrollInnerTo({innerPosition().x, maxInnerPosition().y}, s, a); }
void ScrollView::scrollToLeft(double s, bool a) { scrollInnerTo({maxInnerPosition().x, innerPosition().y}, s, a); }
void ScrollView::scrollToRight(double s, bool a) { scrollInnerTo({minInnerPosition().x, innerPosition().y}, s, a); }

void ScrollView::scrollToPercentVertical(float percent, double s, bool a) {
    float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Percent counts from the top while y counts from the bottom: with a lowest y of -700, 25
    // percent gives -525.
    float y = minInnerPosition().y * (1.f - f);
    scrollInnerTo({innerPosition().x, y}, s, a);
}

bool ScrollView::isAutoScrolling() const { return inner_ && inner_->actionByTag(kScrollTag) != nullptr; }

void ScrollView::fire(Event e) {
    if (eventHandler_) {
        // Calls a copy, so a handler may replace itself through setEventHandler while it runs.
        EventHandler h = eventHandler_;
        h(this, e);
    }
}

void ScrollView::moveInner(Vec2 delta) {
    if (direction_ == Direction::None) return;
    if (direction_ == Direction::Vertical) delta.x = 0.f;
    if (direction_ == Direction::Horizontal) delta.y = 0.f;
    setInnerPosition(innerPosition() + delta);
    fire(Event::Scrolling);
}

// ---- touches ----

bool ScrollView::onTouchBegan(Touch* touch) {
    Vec2 p = touch->location();
    if (!takesTouchAt(p)) return false;
    capturedChild_ = nullptr;
    dragging_ = false;
    dragStart_ = p;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Vec2 p = touch->location();
    if (!dragging_ && p.distance(dragStart_) > dragThreshold_) {
        dragging_ = true;
        dragBegan(dragStart_);
    }
    if (dragging_) dragMoved(p, touch->delta());
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (dragging_) dragEnded(touch->location());
    dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

void ScrollView::childTouched(Widget* child, TouchEventType type, Touch* touch) {
    if (!isTouchEnabled() || !isEnabled()) return;
    switch (type) {
        case TouchEventType::Began:
            capturedChild_ = child;
            dragging_ = false;
            dragStart_ = touch->location();
            break;
        case TouchEventType::Moved:
            if (!dragging_ && touch->location().distance(dragStart_) > dragThreshold_) {
                dragging_ = true;
                if (capturedChild_) {
                    // Ref holds the child while cancelPress runs; capturedChild_ is cleared first,
                    // so later moves do not cancel it again.
                    Ref<Widget> c(capturedChild_);
                    capturedChild_ = nullptr;
                    c->cancelPress();
                }
                dragBegan(dragStart_);
                // the distance travelled so far counts
                dragMoved(touch->location(), touch->location() - dragStart_);
                // Leaves before the branch below, which would add the last delta a second time.
                return;
            }
            if (dragging_) dragMoved(touch->location(), touch->delta());
            break;
        case TouchEventType::Ended:
        case TouchEventType::Cancelled:
            // A cancelled touch ends the drag like a lifted one, so PageView's hook still settles
            // on a page.
            if (dragging_) dragEnded(touch->location());
            dragging_ = false;
            capturedChild_ = nullptr;
            break;
    }
}

void ScrollView::dragBegan(Vec2) {
    // Stops a running scroll so that it does not pull against the finger.
    if (inner_) inner_->stopActionsByTag(kScrollTag);
}

void ScrollView::dragMoved(Vec2, Vec2 delta) { moveInner(delta); }

void ScrollView::dragEnded(Vec2) {}

}  // namespace qe::ui
