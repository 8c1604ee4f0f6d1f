#pragma once
// The root of a tree the director runs. Sized to the visible area, placed by its corner.

#include "engine/node/Node.h"

namespace qe {

class PhysicsWorld;

class Scene : public Node {
public:
    static Scene* create();
    // With a physics world (gravity (0, -98) until set), stepped by the director while the
    // scene runs.
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();
    std::string typeName() const override { return "Scene"; }

    // nullptr for a scene without physics.
    PhysicsWorld* physicsWorld() const { return physics_; }

public:
    Scene() = default;

protected:
    ~Scene() override;

private:
    PhysicsWorld* physics_ = nullptr;  // retained
};

}  // namespace qe
