#pragma once
// The root of a tree the director runs. Sized to the visible area, placed by its corner.

#include "engine/node/Node.h"

namespace qe {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string typeName() const override { return "Scene"; }

public:
    Scene() = default;
};

}  // namespace qe
