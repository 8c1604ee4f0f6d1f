#pragma once
// A full-screen grouping node: sized to the visible area, placed by its corner, anchor at the
// centre for rotation and scale.

#include "engine/node/Node.h"

namespace qe {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string typeName() const override { return "Layer"; }

public:
    Layer() = default;
};

// A layer filled with one colour; the colour's alpha is the node opacity.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 color);
    static ColorLayer* create(Color4 color, float width, float height);
    bool init() override;
    bool init(Color4 color);
    bool init(Color4 color, float width, float height);
    Color4 fillColor() const { return {color(), opacity()}; }
    void setFillColor(Color4 c) { setColor(c.rgb()); setOpacity(c.a); }
    std::string typeName() const override { return "ColorLayer"; }

public:
    ColorLayer() = default;
};

}  // namespace qe
