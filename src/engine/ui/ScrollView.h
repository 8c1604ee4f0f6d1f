#pragma once
// A clipping view over a larger inner container. Children added to the scroll view go into
// the inner container. The inner container's position is its bottom-left corner in the view:
// vertically it ranges from (view height - inner height) (top shown) to 0 (bottom shown).
// Dragging moves it within that range; a touch that began on a widget inside is taken over
// (the widget gets cancelled) once it has moved more than the drag threshold.

#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class ScrollView : public Widget {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class Event { ScrolledToTop, ScrolledToBottom, ScrolledToLeft, ScrolledToRight, Scrolling };
    using EventHandler = std::function<void(Object* sender, Event event)>;

    static ScrollView* create();
    static ScrollView* create(Size viewSize, Size innerSize, Direction direction = Direction::Vertical);
    bool init() override;

    using Node::addChild;
    void addChild(Node* child, int localZ, int tag) override;
    Node* childByTag(int tag) const override;
    Node* childByName(std::string_view name) const override;
    using Node::childByName;

    Panel* innerContainer() const { return inner_; }
    Size innerSize() const;
    // At least the view size on each axis; keeps the top in view when it grows vertically.
    void setInnerSize(Size s);
    Vec2 innerPosition() const;
    // Clamped to the scroll range.
    void setInnerPosition(Vec2 p);
    using Node::setContentSize;
    void setContentSize(Size s) override;

    Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; }

    // Over `seconds` (0: at once); attenuated eases out.
    void scrollToTop(double seconds, bool attenuated = true);
    void scrollToBottom(double seconds, bool attenuated = true);
    void scrollToLeft(double seconds, bool attenuated = true);
    void scrollToRight(double seconds, bool attenuated = true);
    // 0..100 of the scroll range, 0 = top.
    void scrollToPercentVertical(float percent, double seconds, bool attenuated = true);
    void jumpToTop() { scrollToTop(0.0); }
    void jumpToBottom() { scrollToBottom(0.0); }
    bool isAutoScrolling() const;

    // Lowest and highest inner positions.
    Vec2 minInnerPosition() const;
    Vec2 maxInnerPosition() const;

    float scrollBarWidth() const { return scrollBarWidth_; }
    void setScrollBarWidth(float w) { scrollBarWidth_ = w; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setScrollBarEnabled(bool e) { scrollBar_ = e; }
    bool isBounceEnabled() const { return bounce_; }
    void setBounceEnabled(bool b) { bounce_ = b; }
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float d) { dragThreshold_ = d; }

    void setEventHandler(EventHandler h) { eventHandler_ = std::move(h); }

    // Touches of widgets inside; the scroll view may take the touch over.
    virtual void childTouched(Widget* child, TouchEventType type, Touch* touch);

    std::string typeName() const override { return "ScrollView"; }

    ScrollView() = default;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // Drag hooks (page views override them).
    virtual void dragBegan(Vec2 world);
    virtual void dragMoved(Vec2 world, Vec2 delta);
    virtual void dragEnded(Vec2 world);
    void moveInner(Vec2 delta);
    void scrollInnerTo(Vec2 target, double seconds, bool attenuated);
    void fire(Event e);

    Panel* inner_ = nullptr;  // a child
    Direction direction_ = Direction::Vertical;
    Vec2 dragStart_;
    bool dragging_ = false;
    Widget* capturedChild_ = nullptr;

private:
    EventHandler eventHandler_;
    float scrollBarWidth_ = 0.f;
    float dragThreshold_ = 7.f;
    bool scrollBar_ = true;
    bool bounce_ = false;
};

}  // namespace qe::ui
