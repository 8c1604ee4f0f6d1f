#pragma once
// Widgets: nodes with a touch state machine. A touch-enabled widget claims a touch that
// begins inside its content rectangle (in node space) while it and its ancestors are visible,
// it is enabled, and the point lies inside every clipping ancestor; it then reports began,
// moved, ended (released inside) or cancelled (released outside, or taken by a scrolling
// container) to its touch handler, and a click on ended. Handlers get the widget as sender;
// game code may call the same handlers with a null sender.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/input/TouchListener.h"
#include "engine/node/Node.h"

namespace qe::ui {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

using TouchHandler = std::function<void(Object* sender, TouchEventType type)>;
using ClickHandler = std::function<void(Object* sender)>;

class Widget : public Node {
public:
    static Widget* create();
    bool init() override;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool e);
    // Swallowing (the default) hides a claimed touch from the listeners below.
    bool swallowsTouches() const { return swallow_; }
    void setSwallowTouches(bool s);
    // Pressed and the touch still inside.
    bool isHighlighted() const { return highlighted_; }

    void setTouchHandler(TouchHandler h) { touchHandler_ = std::move(h); }
    void setClickHandler(ClickHandler h) { clickHandler_ = std::move(h); }

    // Content rectangle in node space contains the world point, clipping ancestors allow it.
    virtual bool hitTest(Vec2 worldPoint) const;
    bool isClippedAway(Vec2 worldPoint) const;
    // A touch beginning at the world point would be claimed: enabled, touch-enabled, shown
    // with every ancestor, and hit there.
    bool takesTouchAt(Vec2 worldPoint) const;
    // Clipping: children outside the content rectangle are not shown and cannot be touched.
    bool isClippingEnabled() const { return clipping_; }
    void setClippingEnabled(bool c) { clipping_ = c; }

    // Touch at which the current press began, and the latest position (world).
    Vec2 touchBeganPosition() const { return beganAt_; }
    Vec2 touchMovePosition() const { return movedAt_; }

    // Ends the current press with a cancelled event (used by scrolling containers).
    void cancelPress();

    std::string typeName() const override { return "Widget"; }

    Widget() = default;

protected:
    ~Widget() override;
    // Press hooks for subclasses (called before the handler).
    virtual void onPressStateChanged(bool pressed);
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // The nearest ancestor that scrolls; it sees the touches of the widgets inside it.
    class ScrollView* scrollingAncestor() const;
    void emit(TouchEventType type);
    // Passes a touch of this widget on to its scrolling ancestor.
    void forward(TouchEventType type, Touch* touch);

private:
    void ensureListener();

    Ref<TouchListener> listener_;
    TouchHandler touchHandler_;
    ClickHandler clickHandler_;
    Vec2 beganAt_;
    Vec2 movedAt_;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;
    bool forwarding_ = false;
    bool clipping_ = false;
};

// Where a widget's image comes from: an image file or a sprite-frame name.
enum class ImageSource { File, Frame };

// The pixel size of an image by source (miss reported when absent); nothing when absent.
std::optional<Size> imageSizeOf(std::string_view image, ImageSource source);

}  // namespace qe::ui
