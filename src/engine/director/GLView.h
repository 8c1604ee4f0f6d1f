#pragma once
// The view stand-in: a name, the frame size in pixels and the design resolution with its fit
// policy, from which the visible area follows. Nothing is drawn.

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace qe {

enum class FitPolicy {
    ExactFit,     // stretch both axes: the visible area is the design size
    ShowAll,      // uniform scale, whole design visible (bars on one axis)
    NoBorder,     // uniform scale, screen filled (design cropped on one axis)
    FixedWidth,   // design width kept, visible height follows the frame's shape
    FixedHeight,  // design height kept, visible width follows the frame's shape
};

class GLView : public Object {
public:
    // Frame size defaults to 720 x 1280.
    static GLView* create(std::string_view name);
    static GLView* create(std::string_view name, Size frameSize);
    bool init(std::string_view name, Size frameSize);

    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }

    // Without a call the design size is the frame size, exact fit.
    void setDesignResolution(float width, float height, FitPolicy policy);
    Size designSize() const { return hasDesign_ ? design_ : frame_; }
    FitPolicy fitPolicy() const { return policy_; }
    float scaleX() const;
    float scaleY() const;

    // The part of the design space that is on screen, in design coordinates.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    // Frame pixels (origin top-left, y down) to design coordinates (y up), and back.
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 designToFrame(Vec2 design) const;

public:
    GLView() = default;

private:
    std::string name_;
    Size frame_;
    Size design_;
    FitPolicy policy_ = FitPolicy::ExactFit;
    bool hasDesign_ = false;
};

}  // namespace qe
