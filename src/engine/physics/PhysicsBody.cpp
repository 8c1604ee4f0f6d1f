/*
 * Wraps one Chipmunk body with its shapes and keeps their mass, surface and filter settings in
 * step. Each shape passes through addShape, which adds to the density totals and hands the shape
 * to the space when the body is in a world. applyMass turns those totals into Chipmunk's mass and
 * moment, so changes of shape, type, mass or rotation lock end there. init must come first, since
 * the other methods use the Chipmunk body it makes. Angles change sign at this boundary: radians
 * counter-clockwise in Chipmunk, degrees clockwise outside.
 */
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace qe {
namespace {

cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }

// The world's gravity reaches a body only while its gravity is on; a speed limit holds after
// every substep's forces.
void updateVelocity(cpBody* b, cpVect gravity, cpFloat damping, cpFloat dt) {
    auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(b));
    // Only gravity is left out when it is off; applied forces and damping still act.
    cpBodyUpdateVelocity(b, body && body->isGravityEnabled() ? gravity : cpvzero, damping, dt);
    if (body && body->velocityLimit() > 0.f) {
        const cpFloat limit = body->velocityLimit();
        cpVect v = cpBodyGetVelocity(b);
        // Comparing squares avoids a square root while the body is below the limit.
        if (cpvlengthsq(v) > limit * limit) cpBodySetVelocity(b, cpvclamp(v, limit));
    }
}

// A body whose shapes all have zero density has an effective mass of 0, which a dynamic Chipmunk
// body can't simulate with, so applyMass raises it to this.
constexpr double kMinimumMass = 1e-6;

}  // namespace

PhysicsBody* PhysicsBody::create() { return qe::create<PhysicsBody>(); }

bool PhysicsBody::init() {
    // Placeholder mass and moment, replaced by applyMass when a shape is added to a dynamic body.
    body_ = cpBodyNew(1.0, 1.0);
    // updateVelocity gets back to this object through the user data.
    cpBodySetUserData(body_, this);
    cpBodySetVelocityUpdateFunc(body_, &updateVelocity);
    return true;
}

PhysicsBody::~PhysicsBody() {
    if (world_) world_->removeBody(this);
    // The space doesn't own shapes or bodies, so they are freed here, after leaving the world and
    // with the shapes before the body they point to.
    for (cpShape* s : shapes_) cpShapeFree(s);
    if (body_) cpBodyFree(body_);
}

PhysicsBody* PhysicsBody::createCircle(float radius, PhysicsMaterial material, Vec2 offset) {
    PhysicsBody* b = create();
    b->addCircle(radius, material, offset);
    return b;
}

PhysicsBody* PhysicsBody::createBox(Size size, PhysicsMaterial material, Vec2 offset) {
    PhysicsBody* b = create();
    b->addBox(size, material, offset);
    return b;
}

PhysicsBody* PhysicsBody::createEdgeBox(Size size, PhysicsMaterial material, float border, Vec2 offset) {
    PhysicsBody* b = create();
    b->addEdgeBox(size, material, border, offset);
    return b;
}

PhysicsBody* PhysicsBody::createEdgePolygon(const std::vector<Vec2>& points, PhysicsMaterial material,
                                            float border, Vec2 offset) {
    PhysicsBody* b = create();
    b->addEdgePolygon(points, material, border, offset);
    return b;
}

PhysicsBody* PhysicsBody::createEdgeChain(const std::vector<Vec2>& points, PhysicsMaterial material,
                                          float border, Vec2 offset) {
    PhysicsBody* b = create();
    b->addEdgeChain(points, material, border, offset);
    return b;
}

// ---- shapes ----

void PhysicsBody::addShape(cpShape* shape, PhysicsMaterial material, double mass, double moment) {
    cpShapeSetElasticity(shape, material.restitution);
    cpShapeSetFriction(shape, material.friction);
    // PhysicsWorld::noteBegin finds the two bodies of a contact through this pointer.
    cpShapeSetUserData(shape, this);
    shapes_.push_back(shape);
    // The new shape still has Chipmunk's default filter, so the body's masks must be set on it
    // too.
    applyFilter();
    densityMass_ += mass;
    densityMoment_ += moment;
    applyMass();
    // Outside a world the shape just waits in shapes_, and PhysicsWorld::addBody passes it to the
    // space later.
    if (world_) world_->addShape(shape);
}

void PhysicsBody::addCircle(float radius, PhysicsMaterial material, Vec2 offset) {
    double r = std::fabs(radius);
    double m = material.density * cpAreaForCircle(0.0, r);
    // cpMomentForCircle already counts the offset from the body's origin, so no extra term is
    // added.
    addShape(cpCircleShapeNew(body_, r, toCp(offset)), material, m, cpMomentForCircle(m, 0.0, r, toCp(offset)));
}

void PhysicsBody::addBox(Size size, PhysicsMaterial material, Vec2 offset) {
    double w = std::fabs(size.width), h = std::fabs(size.height);
    cpBB box = cpBBNew(offset.x - w / 2, offset.y - h / 2, offset.x + w / 2, offset.y + h / 2);
    double m = material.density * w * h;
    // cpMomentForBox is about the box's own centre; the second term moves it to the body's origin.
    // A 20 by 10 box of density 0.1 has mass 20 and moment 833.3, and an offset of (5, 0) adds 20
    // * 25 = 500.
    double i = cpMomentForBox(m, w, h) + m * cpvlengthsq(toCp(offset));
    addShape(cpBoxShapeNew2(body_, box, 0.0), material, m, i);
}

void PhysicsBody::addSegments(const std::vector<Vec2>& points, bool closed, PhysicsMaterial material,
                              float border, Vec2 offset) {
    const std::size_t n = points.size();
    if (n < 2) return;
    // Four points give four segments when closed and three when open. Two closed points give one,
    // as the way back would lie on the same line.
    const std::size_t count = closed && n > 2 ? n : n - 1;
    const double radius = std::fabs(border) / 2.0;
    // The index wraps, so the last segment of a closed outline ends at the first point.
    auto at = [&](std::size_t i) { return toCp(points[i % n] + offset); };
    for (std::size_t i = 0; i < count; ++i) {
        cpVect a = at(i), b = at(i + 1);
        cpShape* s = cpSegmentShapeNew(body_, a, b, radius);
        // Neighbours keep a ball from catching on the joints between segments.
        bool hasPrev = closed || i > 0;
        bool hasNext = closed || i + 1 < count;
        // Adding n before subtracting 1 keeps the unsigned index from going below zero at i = 0.
        // An open end passes its own end point, which Chipmunk takes as no neighbour.
        cpSegmentShapeSetNeighbors(s, hasPrev ? at(i + n - 1) : a, hasNext ? at(i + 2) : b);
        double m = material.density * cpAreaForSegment(a, b, radius);
        addShape(s, material, m, cpMomentForSegment(m, a, b, radius));
    }
}

void PhysicsBody::addEdgeBox(Size size, PhysicsMaterial material, float border, Vec2 offset) {
    float w = std::fabs(size.width) / 2, h = std::fabs(size.height) / 2;
    // The corners lie on the centre line of the border, so a 100 by 50 box with border 2 measures
    // 102 by 52 outside.
    addSegments({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, true, material, border, offset);
}

void PhysicsBody::addEdgePolygon(const std::vector<Vec2>& points, PhysicsMaterial material, float border,
                                 Vec2 offset) {
    addSegments(points, true, material, border, offset);
}

void PhysicsBody::addEdgeChain(const std::vector<Vec2>& points, PhysicsMaterial material, float border,
                               Vec2 offset) {
    addSegments(points, false, material, border, offset);
}

float PhysicsBody::restitution(std::size_t shape) const {
    return shape < shapes_.size() ? static_cast<float>(cpShapeGetElasticity(shapes_[shape])) : 0.f;
}

void PhysicsBody::setRestitution(float value, std::size_t shape) {
    if (shape < shapes_.size()) cpShapeSetElasticity(shapes_[shape], value);
}

float PhysicsBody::friction(std::size_t shape) const {
    return shape < shapes_.size() ? static_cast<float>(cpShapeGetFriction(shapes_[shape])) : 0.f;
}

void PhysicsBody::setFriction(float value, std::size_t shape) {
    if (shape < shapes_.size()) cpShapeSetFriction(shapes_[shape], value);
}

void PhysicsBody::setCategoryBitmask(std::uint32_t mask) {
    category_ = mask;
    applyFilter();
}

void PhysicsBody::setCollisionBitmask(std::uint32_t mask) {
    collision_ = mask;
    applyFilter();
}

void PhysicsBody::applyFilter() {
    // The contact test mask has no part in this filter; PhysicsWorld::noteBegin compares it.
    cpShapeFilter filter = cpShapeFilterNew(CP_NO_GROUP, category_, collision_);
    for (cpShape* s : shapes_) cpShapeSetFilter(s, filter);
}

// ---- motion ----

double PhysicsBody::effectiveMass() const { return setMass_ > 0.0 ? setMass_ : densityMass_; }

double PhysicsBody::effectiveMoment() const {
    // Shapes with mass 20 and moment 833.3 give 1666.6 after setMass(40). Without any density
    // there is nothing to scale, and the 0 becomes an infinite moment in applyMass.
    return densityMass_ > 0.0 ? densityMoment_ * effectiveMass() / densityMass_ : 0.0;
}

void PhysicsBody::applyMass() {
    if (!dynamic_) return;  // kinematic bodies have no mass of their own
    double mass = effectiveMass(), moment = effectiveMoment();
    cpBodySetMass(body_, mass > kMinimumMass ? mass : kMinimumMass);
    // An infinite moment has an inverse of zero, so no torque can turn the body.
    cpBodySetMoment(body_, rotates_ && moment > 0.0 ? moment : INFINITY);
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    dynamic_ = dynamic;
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC);
    // Chipmunk resets mass and moment when the type changes, so they are set again after it.
    applyMass();
}

void PhysicsBody::setRotationEnable(bool enabled) {
    rotates_ = enabled;
    // The infinite moment only stops new turning; a spin already there would go on.
    if (!enabled) cpBodySetAngularVelocity(body_, 0.0);
    applyMass();
}

void PhysicsBody::setMass(float mass) {
    // Written as a negated test so that NaN is refused too; the earlier mass then stays.
    if (!(mass > 0.f) || !std::isfinite(mass)) return;
    setMass_ = mass;
    applyMass();
}

Vec2 PhysicsBody::velocity() const {
    cpVect v = cpBodyGetVelocity(body_);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setVelocity(Vec2 v) {
    // Scaling keeps the direction: with a limit of 100, (120, 160) has length 200 and becomes (60,
    // 80).
    if (velocityLimit_ > 0.f && v.length() > velocityLimit_) v = v * (velocityLimit_ / v.length());
    cpBodySetVelocity(body_, toCp(v));
}

void PhysicsBody::setVelocityLimit(float limit) {
    // Zero, negative, infinite and NaN limits all mean no limit.
    velocityLimit_ = std::isfinite(limit) && limit > 0.f ? limit : 0.f;
    // Slows a body that is already too fast now, without waiting for the next substep.
    if (velocityLimit_ > 0.f) setVelocity(velocity());
}

float PhysicsBody::angularVelocity() const {
    return -radToDeg(static_cast<float>(cpBodyGetAngularVelocity(body_)));
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    // A dynamic body with locked rotation gets 0, because its infinite moment would keep any spin
    // going.
    cpBodySetAngularVelocity(body_, rotates_ || !dynamic_ ? -degToRad(degreesPerSecond) : 0.0);
}

Vec2 PhysicsBody::position() const {
    cpVect p = cpBodyGetPosition(body_);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Whole turns are kept: an angle of 4 pi reads as -720, not 0.
float PhysicsBody::rotation() const { return -radToDeg(static_cast<float>(cpBodyGetAngle(body_))); }

}  // namespace qe
