#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Time.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsBody.h"

namespace qe {

struct PhysicsCallbacks {
    static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer world) {
        static_cast<PhysicsWorld*>(world)->noteBegin(arbiter);
        return cpTrue;
    }
};

namespace {

// Every world alive, so that a node going away can drop its listeners everywhere.
std::vector<PhysicsWorld*>& liveWorlds() {
    static auto* worlds = new std::vector<PhysicsWorld*>();
    return *worlds;
}

// A debug build of the library prints a banner on stdout when it makes its first space;
// stdout belongs to the simulator's transcript, so that first space is made with it muted.
cpSpace* newSpace() {
    static bool bannerShown = false;
    if (bannerShown) return cpSpaceNew();
    bannerShown = true;
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && sink >= 0) ::dup2(sink, STDOUT_FILENO);
    cpSpace* space = cpSpaceNew();
    std::fflush(stdout);
    if (saved >= 0 && sink >= 0) ::dup2(saved, STDOUT_FILENO);
    if (sink >= 0) ::close(sink);
    if (saved >= 0) ::close(saved);
    return space;
}

// Below this a non-dynamic body's turn in a frame counts as none (radians).
constexpr double kStillTurn = 1e-9;

struct Pose {
    Vec2 position;
    double angle = 0.0;  // radians, counter-clockwise
};

// The turn of a transform. A mirrored one (negative determinant, a node with a negative scale
// on one axis) carries its x axis reversed: the turn is that of the reversed axis, so a
// mirrored node that is not rotated gives its body no turn.
double angleOf(const Affine& t) {
    Vec2 x = t.applyVector({1.f, 0.f});
    Vec2 y = t.applyVector({0.f, 1.f});
    if (static_cast<double>(x.x) * y.y - static_cast<double>(x.y) * y.x < 0.0) x = {-x.x, -x.y};
    return std::atan2(static_cast<double>(x.y), static_cast<double>(x.x));
}

// Where the node's anchor point is in the world, and the world angle of its x axis.
Pose worldPose(const Node* node) {
    Affine t = node->worldTransform();
    return {t.apply(node->anchorInPoints()), angleOf(t)};
}

}  // namespace

Node* PhysicsContact::nodeA() const { return bodyA ? bodyA->node() : nullptr; }
Node* PhysicsContact::nodeB() const { return bodyB ? bodyB->node() : nullptr; }

PhysicsWorld* PhysicsWorld::create(Scene* scene) { return qe::create<PhysicsWorld>(scene); }

bool PhysicsWorld::init(Scene* scene) {
    scene_ = scene;
    space_ = newSpace();
    cpSpaceSetGravity(space_, cpv(0.0, -98.0));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = &PhysicsCallbacks::begin;
    handler->userData = this;
    liveWorlds().push_back(this);
    return true;
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(liveWorlds(), this);
    std::vector<PhysicsBody*> left = bodies_;
    for (PhysicsBody* b : left) removeBody(b);
    listeners_.clear();
    if (space_) cpSpaceFree(space_);
}

Vec2 PhysicsWorld::gravity() const {
    cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

void PhysicsWorld::setGravity(Vec2 g) { cpSpaceSetGravity(space_, cpv(g.x, g.y)); }

void PhysicsWorld::setSubsteps(int substeps) { substeps_ = std::clamp(substeps, 1, 64); }

int PhysicsWorld::addContactListener(Node* owner, ContactListener listener) {
    if (!owner || !listener) return 0;
    int id = nextListener_++;
    listeners_.push_back({id, owner, std::move(listener)});
    owner->hasListeners_ = true;
    return id;
}

void PhysicsWorld::removeContactListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void PhysicsWorld::removeContactListeners(const Node* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

void PhysicsWorld::forgetOwner(const Node* owner) {
    for (PhysicsWorld* w : liveWorlds()) w->removeContactListeners(owner);
}

// ---- bodies ----

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->world_) return;
    body->retain();
    body->world_ = this;
    body->placed_ = false;
    bodies_.push_back(body);
    cpSpaceAddBody(space_, body->body_);
    for (cpShape* s : body->shapes_) cpSpaceAddShape(space_, s);
}

void PhysicsWorld::addShape(cpShape* shape) { cpSpaceAddShape(space_, shape); }

void PhysicsWorld::removeBody(PhysicsBody* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    for (cpShape* s : body->shapes_)
        if (cpSpaceContainsShape(space_, s)) cpSpaceRemoveShape(space_, s);
    if (cpSpaceContainsBody(space_, body->body_)) cpSpaceRemoveBody(space_, body->body_);
    body->world_ = nullptr;
    body->placed_ = false;
    body->release();
}

// ---- the frame ----

void PhysicsWorld::takePoses(double dt) {
    for (PhysicsBody* b : bodies_) {
        Node* node = b->node_;
        if (!node) continue;
        cpBody* body = b->body_;
        if (b->dynamic_) {
            // Moved by the game or an action since the body last wrote it: teleport.
            if (b->placed_ && node->position() == b->nodePosition_ && node->rotation() == b->nodeRotation_)
                continue;
            Pose p = worldPose(node);
            cpBodySetPosition(body, cpv(p.position.x, p.position.y));
            cpBodySetAngle(body, p.angle);
        } else {
            Pose p = worldPose(node);
            cpVect at = cpBodyGetPosition(body);
            double turn = std::remainder(p.angle - cpBodyGetAngle(body), 2.0 * kPi);
            b->targetPosition_ = p.position;
            b->targetAngle_ = cpBodyGetAngle(body) + turn;
            const bool still = b->placed_ && dt > 0.0 && at.x == p.position.x && at.y == p.position.y &&
                               std::fabs(turn) < kStillTurn;
            if (still) {
                // A body whose node keeps still rests as a static body, which the space leaves
                // out of its work for every substep; it turns kinematic again once its node
                // moves.
                if (cpBodyGetType(body) != CP_BODY_TYPE_STATIC) {
                    cpBodySetVelocity(body, cpvzero);
                    cpBodySetAngularVelocity(body, 0.0);
                    cpBodySetType(body, CP_BODY_TYPE_STATIC);
                }
                b->targetAngle_ = cpBodyGetAngle(body);
            } else if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC) {
                cpBodySetType(body, CP_BODY_TYPE_KINEMATIC);
            }
            if (still) {
            } else if (!b->placed_ || dt <= 0.0) {
                cpBodySetPosition(body, cpv(p.position.x, p.position.y));
                cpBodySetAngle(body, b->targetAngle_);
                cpBodySetVelocity(body, cpvzero);
                cpBodySetAngularVelocity(body, 0.0);
            } else {
                cpBodySetVelocity(body, cpv((p.position.x - at.x) / dt, (p.position.y - at.y) / dt));
                cpBodySetAngularVelocity(body, turn / dt);
            }
        }
        b->placed_ = true;
        b->nodePosition_ = node->position();
        b->nodeRotation_ = node->rotation();
    }
}

void PhysicsWorld::givePoses() {
    for (PhysicsBody* b : bodies_) {
        Node* node = b->node_;
        if (!node) continue;
        cpBody* body = b->body_;
        if (!b->dynamic_) {
            if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC) continue;
            cpBodySetPosition(body, cpv(b->targetPosition_.x, b->targetPosition_.y));
            cpBodySetAngle(body, b->targetAngle_);
            continue;
        }
        cpVect p = cpBodyGetPosition(body);
        Affine parent = node->parent() ? node->parent()->worldTransform() : Affine::identity();
        Vec2 local = parent.inverse().apply({static_cast<float>(p.x), static_cast<float>(p.y)});
        if (node->ignoresAnchorForPosition()) local -= node->anchorInPoints();
        double turned = cpBodyGetAngle(body) - angleOf(parent);
        node->setPosition(local);
        node->setRotation(-radToDeg(static_cast<float>(turned)));
        b->nodePosition_ = node->position();
        b->nodeRotation_ = node->rotation();
    }
}

void PhysicsWorld::noteBegin(cpArbiter* arbiter) {
    cpShape *sa = nullptr, *sb = nullptr;
    cpArbiterGetShapes(arbiter, &sa, &sb);
    auto* a = static_cast<PhysicsBody*>(cpShapeGetUserData(sa));
    auto* b = static_cast<PhysicsBody*>(cpShapeGetUserData(sb));
    if (!a || !b) return;
    if (!(a->contactTest_ & b->category_) && !(b->contactTest_ & a->category_)) return;
    PhysicsContact c{a, b, {}};
    if (cpArbiterGetCount(arbiter) > 0) {
        cpVect p = cpArbiterGetPointA(arbiter, 0);
        c.point = {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    began_.push_back(std::move(c));
}

void PhysicsWorld::reportContacts() {
    std::vector<PhysicsContact> began;
    began.swap(began_);
    for (const PhysicsContact& c : began) {
        for (std::vector<Listener> now = listeners_; const Listener& l : now) {
            // Earlier listeners may have taken either body out of this world.
            if (c.bodyA->world_ != this || c.bodyB->world_ != this) break;
            bool registered = std::any_of(listeners_.begin(), listeners_.end(),
                                          [&](const Listener& x) { return x.id == l.id; });
            if (registered && l.owner->isRunning()) l.fn(c);
        }
    }
}

void PhysicsWorld::step(double dt) {
    if (!std::isfinite(dt) || dt < 0.0) return;
    Ref<PhysicsWorld> keep(this);  // a listener may end the scene
    takePoses(dt);
    pending_ += dt;
    const double h = substepSeconds();
    while (pending_ >= h - kTimeEpsilon) {
        pending_ -= h;
        cpSpaceStep(space_, h);
        reportContacts();
    }
    if (pending_ < 0.0) pending_ = 0.0;
    givePoses();
}

}  // namespace qe
