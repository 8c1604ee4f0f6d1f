#pragma once
// The physics world of a scene (Scene::createWithPhysics). The director steps it once per
// frame, after the actions, while its scene runs:
//
//   1. bodies take their poses from their nodes: a non-dynamic body aims at its node's world
//      pose (it is given the velocity that reaches it within the frame; while the node keeps
//      still it rests as a static body); a dynamic body whose node was moved since the last
//      frame is teleported there;
//   2. the frame's time is simulated in fixed substeps (1/180 s by default), the remainder kept
//      for the next frame, so the outcome does not depend on the frame rate;
//   3. after each substep the contacts that began in it are reported to the listeners, so a
//      listener may change bodies and nodes freely (never inside the solver);
//   4. non-dynamic bodies land exactly on their node's pose; dynamic bodies write their pose
//      back to their nodes.

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

struct cpArbiter;
struct cpSpace;
struct cpShape;

namespace qe {

class Node;
class PhysicsBody;
class Scene;

struct PhysicsContact {
    Ref<PhysicsBody> bodyA;
    Ref<PhysicsBody> bodyB;
    Vec2 point;  // where the shapes touched (world coordinates)

    Node* nodeA() const;
    Node* nodeB() const;
};

class PhysicsWorld : public Object {
public:
    static constexpr int kDefaultSubsteps = 3;

    static PhysicsWorld* create(Scene* scene);
    bool init(Scene* scene);

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    // Substeps per 1/60 s of game time.
    int substeps() const { return substeps_; }
    void setSubsteps(int substeps);
    double substepSeconds() const { return 1.0 / (60.0 * substeps_); }

    // Called with each contact that begins between bodies whose masks ask for it, while the
    // owner node is running. A listener goes with its owner: Node::removeAllListeners and the
    // owner's destruction drop it.
    using ContactListener = std::function<void(const PhysicsContact&)>;
    int addContactListener(Node* owner, ContactListener listener);
    void removeContactListener(int id);
    void removeContactListeners(const Node* owner);
    // The same in every world.
    static void forgetOwner(const Node* owner);

    const std::vector<PhysicsBody*>& bodies() const { return bodies_; }
    Scene* scene() const { return scene_; }

    // One frame (the director calls it).
    void step(double dt);

    PhysicsWorld() = default;

protected:
    ~PhysicsWorld() override;

private:
    friend class PhysicsBody;
    friend class Node;
    friend class Scene;
    friend struct PhysicsCallbacks;
    struct Listener {
        int id;
        Node* owner;
        ContactListener fn;
    };

    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void addShape(cpShape* shape);
    void takePoses(double dt);
    void givePoses();
    void noteBegin(cpArbiter* arbiter);
    void reportContacts();

    cpSpace* space_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<PhysicsBody*> bodies_;  // retained while in the world
    std::vector<Listener> listeners_;
    std::vector<PhysicsContact> began_;
    double pending_ = 0.0;
    int substeps_ = kDefaultSubsteps;
    int nextListener_ = 1;
};

}  // namespace qe
