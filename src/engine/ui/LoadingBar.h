#pragma once
// A bar that shows a percentage (0..100) of its image, from the left or from the right.

#include <string>
#include <string_view>

#include "engine/action/PercentTarget.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class LoadingBar : public Widget, public PercentTarget {
public:
    enum class Direction { LeftToRight, RightToLeft };

    static LoadingBar* create();
    static LoadingBar* create(std::string_view image, float percent = 0.f,
                              ImageSource source = ImageSource::File);
    bool init() override;
    bool init(std::string_view image, float percent, ImageSource source);

    bool load(std::string_view image, ImageSource source = ImageSource::File);
    const std::string& image() const { return image_; }

    float percent() const override { return percent_; }
    // Clamped to 0..100.
    void setPercent(float p) override;
    Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; }
    // Width of the shown part: content width x percent / 100.
    float barWidth() const;
    // Shown part in node space.
    Rect barRect() const;

    std::string typeName() const override { return "LoadingBar"; }

    LoadingBar() = default;

private:
    std::string image_;
    float percent_ = 0.f;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace qe::ui
