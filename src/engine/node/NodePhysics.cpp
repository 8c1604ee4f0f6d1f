// A node's physics body: in its scene's world while the node runs.
#include "engine/base/Faults.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace qe {
namespace {

// Climbs to the topmost ancestor. The result is nullptr when that root is not a Scene, as in a
// detached subtree, or when the scene has no physics.
PhysicsWorld* worldOf(const Node* node) {
    const Node* root = node;
    while (root->parent()) root = root->parent();
    auto* scene = dynamic_cast<const Scene*>(root);
    return scene ? scene->physicsWorld() : nullptr;
}

}  // namespace

void Node::setPhysicsBody(PhysicsBody* body) {
    // Must precede the ownership check, which would otherwise report a fault for the body this
    // node already holds.
    if (body == physicsBody_) return;
    if (body && body->node_) {
        reportFault("setPhysicsBody: the body already belongs to a node; ignored");
        return;
    }
    // The old body leaves its world and loses its node pointer before the release, since that
    // release may destroy it.
    if (PhysicsBody* old = physicsBody_) {
        physicsBody_ = nullptr;
        if (old->world_) old->world_->removeBody(old);
        old->node_ = nullptr;
        old->release();
    }
    if (!body) return;
    body->retain();
    body->node_ = this;
    physicsBody_ = body;
    // On a node that is not running the body is just stored, and enterPhysics() can add it later.
    if (running_) enterPhysics();
}

void Node::enterPhysics() {
    // A body already in a world is not added twice.
    if (!physicsBody_ || physicsBody_->world_) return;
    if (PhysicsWorld* world = worldOf(this)) world->addBody(physicsBody_);
}

void Node::exitPhysics() {
    if (physicsBody_ && physicsBody_->world_) physicsBody_->world_->removeBody(physicsBody_);
}

}  // namespace qe
