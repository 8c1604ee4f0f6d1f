#pragma once
// Shows its children only where the stencil node has alpha above the threshold (or outside,
// when inverted). Kept as state: nothing draws.

#include "engine/node/Node.h"

namespace qe {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    Node* stencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    // 1 keeps every pixel of the stencil; lower values keep only the more opaque ones.
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool v) { inverted_ = v; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    std::string typeName() const override { return "ClippingNode"; }

public:
    ClippingNode() = default;

protected:
    ~ClippingNode() override;

private:
    Ref<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace qe
