#pragma once
// Reveals a sprite radially or as a bar by a percentage (0..100). Kept as state.

#include "engine/action/PercentTarget.h"
#include "engine/node/Node.h"
#include "engine/node/Sprite.h"

namespace qe {

class ProgressTimer : public Node, public PercentTarget {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }

    float percentage() const { return percentage_; }
    // Clamped to 0..100.
    void setPercentage(float p);

    float percent() const override { return percentage_; }
    void setPercent(float p) override { setPercentage(p); }

    // Radial: centre of the sweep. Bar: where the bar grows from (0,y left, 1,y right ...).
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    // Bar: which axes grow (1,0 horizontal only, 0,1 vertical only).
    Vec2 barChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 r) { barChangeRate_ = r; }
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool r) { reverse_ = r; }

    // The shown part of the sprite for a bar, in node space.
    Rect barRect() const;

    std::string typeName() const override { return "ProgressTimer"; }

public:
    ProgressTimer() = default;

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
};

}  // namespace qe
