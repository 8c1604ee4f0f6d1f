#pragma once
// A rigid body that moves with a node, in the physics world of the node's scene.
//
// Shapes are given in body space: the owning node's own units (its scale is not applied, nor
// a mirror: a node with a negative scale gives its body only its turn), with the origin at the
// node's anchor point. A dynamic body (the default) is moved by the
// simulation and writes its pose back to its node after every frame; moving the node (an
// action, setPosition) teleports the body there. A body that is not dynamic follows its node's
// world transform every frame (kinematic, so a moving paddle still pushes what it meets).
//
// Restitution and friction are per shape; two shapes in contact multiply theirs. Mass comes
// from the shapes' densities until setMass overrides it.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

struct cpBody;
struct cpShape;

namespace qe {

class Node;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

class PhysicsBody : public Object {
public:
    static PhysicsBody* create();
    static PhysicsBody* createCircle(float radius, PhysicsMaterial material = {}, Vec2 offset = {});
    static PhysicsBody* createBox(Size size, PhysicsMaterial material = {}, Vec2 offset = {});
    // Outlines: segments `border` wide.
    static PhysicsBody* createEdgeBox(Size size, PhysicsMaterial material = {}, float border = 1.f,
                                      Vec2 offset = {});
    // Closed: the last point joins the first.
    static PhysicsBody* createEdgePolygon(const std::vector<Vec2>& points, PhysicsMaterial material = {},
                                          float border = 1.f, Vec2 offset = {});
    // Open: a chain of segments through the points.
    static PhysicsBody* createEdgeChain(const std::vector<Vec2>& points, PhysicsMaterial material = {},
                                        float border = 1.f, Vec2 offset = {});
    bool init();

    // Each adds one shape (an outline adds one per segment).
    void addCircle(float radius, PhysicsMaterial material = {}, Vec2 offset = {});
    void addBox(Size size, PhysicsMaterial material = {}, Vec2 offset = {});
    void addEdgeBox(Size size, PhysicsMaterial material = {}, float border = 1.f, Vec2 offset = {});
    void addEdgePolygon(const std::vector<Vec2>& points, PhysicsMaterial material = {}, float border = 1.f,
                        Vec2 offset = {});
    void addEdgeChain(const std::vector<Vec2>& points, PhysicsMaterial material = {}, float border = 1.f,
                      Vec2 offset = {});
    std::size_t shapeCount() const { return shapes_.size(); }

    // Per shape, the first by default. An index past the last is ignored (0 answered).
    float restitution(std::size_t shape = 0) const;
    void setRestitution(float value, std::size_t shape = 0);
    float friction(std::size_t shape = 0) const;
    void setFriction(float value, std::size_t shape = 0);

    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic);
    bool isGravityEnabled() const { return gravity_; }
    void setGravityEnable(bool enabled) { gravity_ = enabled; }
    // Locked rotation: contacts never turn the body.
    bool isRotationEnabled() const { return rotates_; }
    void setRotationEnable(bool enabled);
    float mass() const { return static_cast<float>(effectiveMass()); }
    // Keeps the distribution of the mass: the moment of inertia scales with it.
    void setMass(float mass);
    float moment() const { return static_cast<float>(effectiveMoment()); }

    // World (scene) units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // The highest speed the body takes, 0 for none. Shapes collide where they overlap at the
    // end of a substep, so a body that moves farther than its own radius plus an edge's half
    // width in one substep can pass through that edge: a limit below (radius + border / 2)
    // per substep keeps it out (world units per second; 1/180 s substeps by default).
    float velocityLimit() const { return velocityLimit_; }
    void setVelocityLimit(float limit);
    // Degrees per second, clockwise like Node rotation.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // The body's origin in world (scene) coordinates and its rotation (degrees, clockwise).
    Vec2 position() const;
    float rotation() const;

    // A contact between two bodies is reported when one's test mask meets the other's
    // category; they collide when each one's collision mask meets the other's category.
    std::uint32_t categoryBitmask() const { return category_; }
    void setCategoryBitmask(std::uint32_t mask);
    std::uint32_t collisionBitmask() const { return collision_; }
    void setCollisionBitmask(std::uint32_t mask);
    std::uint32_t contactTestBitmask() const { return contactTest_; }
    void setContactTestBitmask(std::uint32_t mask) { contactTest_ = mask; }

    Node* node() const { return node_; }
    PhysicsWorld* world() const { return world_; }

    PhysicsBody() = default;

protected:
    ~PhysicsBody() override;

private:
    friend class Node;
    friend class PhysicsWorld;

    void addShape(cpShape* shape, PhysicsMaterial material, double mass, double moment);
    void addSegments(const std::vector<Vec2>& points, bool closed, PhysicsMaterial material, float border,
                     Vec2 offset);
    double effectiveMass() const;
    double effectiveMoment() const;
    void applyMass();
    void applyFilter();

    cpBody* body_ = nullptr;
    std::vector<cpShape*> shapes_;
    Node* node_ = nullptr;           // the node that owns this body
    PhysicsWorld* world_ = nullptr;  // while in a world
    double densityMass_ = 0.0;    // from the shapes' densities
    double densityMoment_ = 0.0;
    double setMass_ = 0.0;        // setMass(), 0 while unset
    bool dynamic_ = true;
    bool gravity_ = true;
    bool rotates_ = true;
    float velocityLimit_ = 0.f;
    std::uint32_t category_ = 0xFFFFFFFFu;
    std::uint32_t collision_ = 0xFFFFFFFFu;
    std::uint32_t contactTest_ = 0;

    // Pose bookkeeping for the world.
    bool placed_ = false;       // the body has had a pose from its node
    Vec2 nodePosition_;         // the node's position and rotation as last written or read
    float nodeRotation_ = 0.f;
    Vec2 targetPosition_;       // kinematic: where the node wants the body this frame
    double targetAngle_ = 0.0;
};

}  // namespace qe
