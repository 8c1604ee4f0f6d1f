// The coin-drop board's bodies and its moving obstacles.
#include <string>

#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/physics/PhysicsBody.h"
#include "home/GameJackpotScene.h"

namespace {
using namespace jackpot;

// The material every body starts from; each then takes its own restitution and friction.
constexpr qe::PhysicsMaterial kJackpotMaterial{0.1f, 0.5f, 0.5f};
// Border thickness for the bodies made of edges; the solid circles and the top-right box do not
// use it.
constexpr float kBorder = 2.f;
constexpr float kRestitution = 0.8f;
constexpr float kFriction = 0.6f;
constexpr float kFrameFriction = 0.5f;
constexpr float kBallRestitution = 0.9f;
constexpr float kBallMass = 250.f;
// The ball stays slower than its radius a substep, so no edge of the board is thin to it.
constexpr float kBallSpeedLimit = 1800.f;

// A body takes the mirror of its node's picture: the outline is mirrored, the offset is not.
std::vector<qe::Vec2> outlineFor(const qe::Node* node, const std::vector<qe::Vec2>& points) {
    // A negative x scale means the picture is flipped, and the points must flip with it or the
    // ball would bounce off the side that is not drawn.
    return node->scaleX() < 0 ? mirrored(points) : points;
}
}  // namespace

// Gives a node a body that forces do not move; it goes only where its node goes. A body may
// consist of several shapes, so restitution and friction are set on each of them.
void GameJackpotScene::addStaticBody(qe::Node* node, qe::PhysicsBody* body, int tag, float restitution,
                                     float friction) {
    body->setDynamic(false);
    for (std::size_t i = 0; i < body->shapeCount(); ++i) {
        body->setRestitution(restitution, i);
        body->setFriction(friction, i);
    }
    // The ball has the same mask; it asks for contacts to be reported, which is how they reach the
    // listener set in setPhyWorld.
    body->setContactTestBitmask(1);
    // A tag of -1 leaves the node's own tag alone.
    if (tag >= 0) node->setTag(tag);
    node->setPhysicsBody(body);
}

// Gives the ball and every part of the board a body. Tags tell the parts apart when a contact
// arrives: pegs take 1 to kPegCount, the others named constants that must stay clear of that
// range.
void GameJackpotScene::buildBodies() {
    ball_->setTag(kBallTag);
    // The radius is a little under half the picture: a ball 60 wide gets 27.
    auto* ballBody = qe::PhysicsBody::createCircle(0.45f * ball_->contentSize().width, {6.f, kBallRestitution, kFriction});
    // Set after the shape exists, this replaces the mass that would follow from its density of 6.
    ballBody->setMass(kBallMass);
    // Without gravity or rotation the ball hangs still at the top until the drop begins.
    ballBody->setGravityEnable(false);
    ballBody->setRotationEnable(false);
    ballBody->setContactTestBitmask(1);
    ballBody->setVelocityLimit(kBallSpeedLimit);
    ball_->setPhysicsBody(ballBody);

    qe::Node* pegs = qe::keptNodeAt<qe::Node>(this, common_, "dot");
    for (int i = 1; i <= kPegCount; ++i) {
        qe::Node* peg = qe::keptNodeAt<qe::Node>(this, pegs, "dot_" + std::to_string(i));
        // A peg 40 wide gets a radius of 12, so the ball visibly reaches into the rim of the
        // picture before it bounces.
        addStaticBody(peg, qe::PhysicsBody::createCircle(0.3f * peg->contentSize().width, kJackpotMaterial), i,
                      kRestitution, kFriction);
    }

    // The paddles are children of this arm, so turning the arm in startObstacles swings both
    // bodies.
    qe::Node* arm = qe::keptNodeAt<qe::Node>(this, common_, "img_icon1");
    for (auto [name, tag] : {std::pair{"img_icon_l", kPaddleLeftTag}, std::pair{"img_icon_r", kPaddleRightTag}}) {
        qe::Node* paddle = qe::keptNodeAt<qe::Node>(this, arm, name);
        addStaticBody(paddle,
                      qe::PhysicsBody::createEdgePolygon(outlineFor(paddle, paddlePolygon()), kJackpotMaterial, kBorder),
                      tag, kRestitution, kFriction);
    }
    qe::Node* block = qe::keptNodeAt<qe::Node>(this, common_, "img_icon2");
    // The box is a tenth smaller than the picture each way: 100 by 100 becomes 90 by 90.
    addStaticBody(block, qe::PhysicsBody::createEdgeBox(block->contentSize() * 0.9f, kJackpotMaterial, kBorder), kBlockTag,
                  kRestitution, kFriction);

    qe::Node* topLeft = qe::keptNodeAt<qe::Node>(this, common_, "img_bg_t_l");
    addStaticBody(topLeft,
                  qe::PhysicsBody::createEdgeChain(outlineFor(topLeft, topLeftChain()), kJackpotMaterial, kBorder),
                  kTopLeftTag, kRestitution, kFriction);
    qe::Node* topRight = qe::keptNodeAt<qe::Node>(this, common_, "img_bg_t_r");
    addStaticBody(topRight, qe::PhysicsBody::createBox(topRight->contentSize(), kJackpotMaterial), kTopRightTag,
                  kRestitution, kFriction);
    // The offsets are written out per side, 207 and -207, because outlineFor mirrors only the
    // points.
    for (auto [name, tag, offset] : {std::tuple{"img_bg_l", kSideLeftTag, qe::Vec2{207, 110}},
                                     std::tuple{"img_bg_r", kSideRightTag, qe::Vec2{-207, 110}}}) {
        qe::Node* side = qe::keptNodeAt<qe::Node>(this, common_, name);
        addStaticBody(side,
                      qe::PhysicsBody::createEdgeChain(outlineFor(side, sideChain()), kJackpotMaterial, kBorder, offset),
                      tag, kRestitution, kFriction);
    }

    // Same name as the spinning block, but looked up under the bucket, so it is a different node,
    // and it travels with the bucket.
    qe::Node* cup = qe::keptNodeAt<qe::Node>(this, bucket_, "img_icon2");
    // Restitution 0 makes the cup add no bounce of its own, unlike the pegs and walls at 0.8.
    addStaticBody(cup, qe::PhysicsBody::createEdgeChain(outlineFor(cup, bucketChain()), kJackpotMaterial, kBorder),
                  kBucketTag, 0.f, kFriction);

    for (int i = 0; i < kPockets; ++i) {
        // Pocket i uses panel_ i + 1, so pocket 0 is panel_1. Outline and offset come from the
        // pocket's index, as the frames differ.
        qe::Node* frame = qe::keptNodeAt<qe::Node>(this, common_, "panel_" + std::to_string(i + 1) + "/img_frame");
        addStaticBody(frame,
                      qe::PhysicsBody::createEdgeChain(outlineFor(frame, frameChain(i)), kJackpotMaterial, kBorder,
                                                       frameOffset(i)),
                      -1, kRestitution, kFrameFriction);
    }
}

// Starts the endless movements. Each sequence ends with the exact reverse of its first half, so no
// obstacle drifts however long the scene runs.
void GameJackpotScene::startObstacles() {
    using namespace qe;
    qe::Node* arm = qe::keptNodeAt<qe::Node>(this, common_, "img_icon1");
    // Half a turn in 3.5 seconds and back, a cycle of 7 seconds, slowing at both ends.
    arm->runAction(act::repeatForever(act::sequence(
        {act::easeCubicInOut(act::rotateBy(3.5, 180.f)), act::easeCubicInOut(act::rotateBy(3.5, -180.f))})));
    qe::Node* block = qe::keptNodeAt<qe::Node>(this, common_, "img_icon2");
    // Two full turns one way in 4 seconds, then two back.
    block->runAction(act::repeatForever(
        act::sequence({act::easeSineInOut(act::rotateBy(4.0, 720.f)), act::easeSineInOut(act::rotateBy(4.0, -720.f))})));
    // The moves are relative, so this start fixes the whole path: x runs from -111 to 237 and back
    // in 3 seconds, at a steady 232 units a second.
    bucket_->setPosition(-111.f, -574.41f);
    bucket_->runAction(act::repeatForever(act::sequence({act::moveBy(1.5, {348, 0}), act::moveBy(1.5, {-348, 0})})));
    // Taken after the bucket is placed, so it starts at -111 and not at the position in the
    // layout.
    bucketPrevX_ = bucket_->positionX();
}
