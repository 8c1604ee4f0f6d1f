#pragma once
// A container widget (the page of a page view, a group in a layout): optional background
// colour and clipping; children keep the positions they are given.

#include "engine/ui/Widget.h"

namespace qe::ui {

class Panel : public Widget {
public:
    static Panel* create();
    static Panel* create(Size size);
    bool init() override;

    bool hasBackground() const { return hasBackground_; }
    Color4 backgroundColor() const { return background_; }
    void setBackgroundColor(Color4 c) { background_ = c; hasBackground_ = true; }
    void clearBackground() { hasBackground_ = false; }

    std::string typeName() const override { return "Panel"; }

    Panel() = default;

private:
    Color4 background_;
    bool hasBackground_ = false;
};

}  // namespace qe::ui
