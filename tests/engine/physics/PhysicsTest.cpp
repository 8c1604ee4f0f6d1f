#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using qe::Vec2;

class PhysicsTest : public testing::Test {
protected:
    void SetUp() override {
        director().setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
        scene = qe::Scene::createWithPhysics();
        world()->setGravity({0, -500});
        director().runScene(scene);
    }

    static qe::Director& director() { return qe::Director::instance(); }
    qe::PhysicsWorld* world() const { return scene->physicsWorld(); }

    // A ball of the given radius centred at p, dynamic, gravity on.
    qe::Node* addBall(Vec2 p, float radius, float restitution = 0.9f, int tag = 0) {
        auto* n = qe::Node::create();
        n->setContentSize(2 * radius, 2 * radius);
        n->setAnchor({0.5f, 0.5f});
        n->setPosition(p);
        auto* body = qe::PhysicsBody::createCircle(radius, {6.f, restitution, 0.6f});
        body->setContactTestBitmask(1);
        n->setPhysicsBody(body);
        scene->addChild(n, 0, tag);
        return n;
    }

    // A non-dynamic floor whose top edge is at y = top.
    qe::Node* addFloor(float top, float restitution, int tag = 7) {
        auto* n = qe::Node::create();
        n->setContentSize(720, 40);
        n->setAnchor({0.5f, 0.5f});
        n->setPosition(360, top - 20);
        auto* body = qe::PhysicsBody::createBox({720, 40}, {0.1f, restitution, 0.6f});
        body->setDynamic(false);
        body->setContactTestBitmask(1);
        n->setPhysicsBody(body);
        scene->addChild(n, 0, tag);
        return n;
    }

    qe::Ref<qe::Scene> scene;
};

TEST_F(PhysicsTest, GravityActsOnlyWhileEnabledAndTheNodeFollowsTheBody) {
    qe::Node* ball = addBall({360, 1000}, 20);
    qe::PhysicsBody* body = ball->physicsBody();
    ASSERT_EQ(body->world(), world());
    body->setGravityEnable(false);
    director().run(1.0);
    EXPECT_EQ(ball->position(), Vec2(360, 1000));

    body->setGravityEnable(true);
    director().run(1.0);
    // 180 substeps of 1/180 s, each moving by the velocity before it: g h^2 n (n - 1) / 2.
    const double fallen = 500.0 / (180.0 * 180.0) * 180.0 * 179.0 / 2.0;
    EXPECT_NEAR(ball->positionY(), 1000.0 - fallen, 0.01);
    EXPECT_FLOAT_EQ(ball->positionX(), 360);
    EXPECT_NEAR(body->velocity().y, -500.0, 0.01);
    EXPECT_EQ(body->position(), ball->position());
}

TEST_F(PhysicsTest, OutcomeDoesNotDependOnTheFrameRate) {
    std::vector<float> ends;
    for (double dt : {1.0 / 60, 1.0 / 30, 0.1, 1.0 / 7}) {
        director().reset();
        SetUp();
        addFloor(100, 0.8f);
        qe::Node* ball = addBall({360, 900}, 20);
        for (double t = 0; t < 2.0 - 1e-9; t += dt) director().step(dt);
        ends.push_back(ball->positionY());
    }
    for (float y : ends) EXPECT_FLOAT_EQ(y, ends.front());
}

TEST_F(PhysicsTest, ContactsAreReportedAfterTheStepWhereTheListenerMayRemoveABody) {
    addFloor(100, 0.5f);
    qe::Node* ball = addBall({360, 400}, 20);
    qe::Node* quiet = addBall({100, 400}, 20, 0.5f, 3);
    quiet->physicsBody()->setContactTestBitmask(0);
    quiet->physicsBody()->setCategoryBitmask(2);  // neither asks about the other
    auto* floor = scene->childByTag(7);
    floor->physicsBody()->setContactTestBitmask(1);

    std::vector<std::pair<int, int>> seen;
    world()->addContactListener(scene, [&](const qe::PhysicsContact& c) {
        seen.emplace_back(c.nodeA()->tag(), c.nodeB()->tag());
        EXPECT_NEAR(c.point.y, 100, 2);
        // Inside the solver this would corrupt the space; here it is an ordinary removal.
        if (c.nodeA() == ball || c.nodeB() == ball) ball->removeFromParent();
    });
    director().run(3.0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::min(seen[0].first, seen[0].second), 0);
    EXPECT_EQ(std::max(seen[0].first, seen[0].second), 7);
    EXPECT_EQ(world()->bodies().size(), 2u);  // the floor and the quiet ball
    EXPECT_NEAR(quiet->positionY(), 120, 1);  // it landed all the same
}

TEST_F(PhysicsTest, RestitutionIsMultipliedSoAFloorOfZeroCatchesTheBall) {
    struct Case {
        float floorRestitution;
        bool bounces;
    };
    for (const Case& c : {Case{0.f, false}, Case{1.f, true}}) {
        director().reset();
        SetUp();
        addFloor(100, c.floorRestitution);
        qe::Node* ball = addBall({360, 300}, 20, 0.9f);
        director().run(1.0);  // it landed after about 0.85 s
        float highest = 0;
        for (int i = 0; i < 18; ++i) {
            director().step();
            highest = std::max(highest, ball->positionY());
        }
        if (c.bounces)
            EXPECT_GT(highest, 160) << c.floorRestitution;
        else
            EXPECT_LT(highest, 121) << c.floorRestitution;
    }
}

TEST_F(PhysicsTest, NonDynamicBodiesFollowTheirNodeInsideARotatingParent) {
    auto* arm = qe::Node::create();
    arm->setPosition(360, 640);
    scene->addChild(arm);
    auto* paddle = qe::Node::create();
    paddle->setContentSize(60, 10);
    paddle->setAnchor({0.5f, 0.5f});
    paddle->setPosition(100, 0);
    auto* body = qe::PhysicsBody::createEdgeBox({60, 10}, {}, 2);
    body->setDynamic(false);
    paddle->setPhysicsBody(body);
    arm->addChild(paddle);
    arm->runAction(qe::act::rotateBy(1.0, 90));

    for (int i = 0; i < 30; ++i) {
        director().step();
        Vec2 expected = paddle->toWorld(paddle->anchorInPoints());
        EXPECT_NEAR(body->position().x, expected.x, 1e-3);
        EXPECT_NEAR(body->position().y, expected.y, 1e-3);
        EXPECT_NEAR(body->rotation(), arm->rotation(), 1e-3);
    }
    // Turning clockwise about the arm: the paddle at +x moves down.
    EXPECT_LT(body->velocity().y, -50);
    EXPECT_EQ(paddle->position(), Vec2(100, 0));  // the node is never written by its body
}

TEST_F(PhysicsTest, MovingADynamicNodeTeleportsItsBody) {
    qe::Node* ball = addBall({360, 1000}, 20);
    ball->physicsBody()->setGravityEnable(false);
    director().step();
    ball->setPosition(65, 78);
    director().step();
    EXPECT_EQ(ball->physicsBody()->position(), Vec2(65, 78));

    ball->runAction(qe::act::moveTo(0.3, {65, -395}));
    director().run(0.3);
    EXPECT_EQ(ball->position(), Vec2(65, -395));
    EXPECT_EQ(ball->physicsBody()->position(), Vec2(65, -395));
}

TEST_F(PhysicsTest, LockedRotationMassAndLeavingWithTheNode) {
    qe::Node* ball = addBall({360, 1000}, 20);
    qe::PhysicsBody* body = ball->physicsBody();
    body->setGravityEnable(false);
    const float ratio = body->moment() / body->mass();
    body->setMass(250);
    EXPECT_FLOAT_EQ(body->mass(), 250);
    EXPECT_FLOAT_EQ(body->moment() / body->mass(), ratio);

    body->setRotationEnable(false);
    body->setAngularVelocity(90);
    director().run(1.0);
    EXPECT_FLOAT_EQ(ball->rotation(), 0);
    body->setRotationEnable(true);
    body->setAngularVelocity(90);
    director().run(1.0);
    EXPECT_NEAR(ball->rotation(), 90, 1e-3);

    // Detached without clean-up the body leaves the world and keeps its motion for later.
    body->setVelocity({30, 0});
    qe::Ref<qe::Node> keep(ball);
    ball->removeFromParent(false);
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_TRUE(world()->bodies().empty());
    director().run(1.0);
    scene->addChild(ball);
    EXPECT_EQ(body->world(), world());
    director().run(1.0);
    EXPECT_NEAR(ball->positionX(), 390, 1e-3);
}

TEST_F(PhysicsTest, AFastBallNeverPassesAThinEdgeUnderItsSpeedLimit) {
    // A 2-wide wall across the path of a ball of radius 14 fired at it: at 6000 units a second
    // the ball moves 33 units in a substep, more than its radius plus the wall's half width.
    struct Case {
        float limit;
        bool passes;
    };
    for (const Case& c : {Case{0.f, true}, Case{2400.f, false}}) {
        director().reset();
        SetUp();
        auto* wall = qe::Node::create();
        wall->setPosition(500, 640);
        auto* edge = qe::PhysicsBody::createEdgeChain({{0, -200}, {0, 200}}, {0.1f, 1.f, 0.f}, 2);
        edge->setDynamic(false);
        wall->setPhysicsBody(edge);
        scene->addChild(wall);
        qe::Node* ball = addBall({310, 640}, 14, 1.f);
        ball->physicsBody()->setGravityEnable(false);
        ball->physicsBody()->setVelocityLimit(c.limit);
        ball->physicsBody()->setVelocity({6000, 0});
        director().run(0.25);
        EXPECT_EQ(ball->positionX() > 500, c.passes) << c.limit;
    }
}

TEST_F(PhysicsTest, AMirroredNodeGivesItsBodyItsTurnNotAHalfTurn) {
    // A ledge 10 above the anchor of a node mirrored in x: it stays above, where the node's
    // picture has it, with and without a quarter turn of the node's parent.
    for (float turn : {0.f, 90.f}) {
        director().reset();
        SetUp();
        auto* arm = qe::Node::create();
        arm->setPosition(360, 300);
        arm->setRotation(turn);
        scene->addChild(arm);
        auto* ledge = qe::Node::create();
        ledge->setScaleX(-1);
        auto* body = qe::PhysicsBody::createEdgeChain({{-100, 10}, {100, 10}}, {0.1f, 0.f, 1.f}, 2);
        body->setDynamic(false);
        ledge->setPhysicsBody(body);
        arm->addChild(ledge);
        director().step();
        EXPECT_NEAR(body->rotation(), turn, 1e-3);
        if (turn == 0.f) {
            qe::Node* ball = addBall({360, 400}, 20, 0.f);
            director().run(2.0);
            EXPECT_NEAR(ball->positionY(), 331, 1) << "resting on the ledge at 310";
        }
    }
}

TEST_F(PhysicsTest, ANonDynamicBodyThatKeptStillStillCarriesWhatLiesOnIt) {
    qe::Node* floor = addFloor(100, 0.f);
    qe::Node* ball = addBall({360, 140}, 20, 0.f);
    director().run(1.0);  // the floor has kept still: it rests as a static body
    EXPECT_NEAR(ball->positionY(), 120, 1);
    floor->runAction(qe::act::moveBy(0.5, {0, 100}));
    director().run(0.5);
    EXPECT_EQ(floor->physicsBody()->position(), floor->toWorld(floor->anchorInPoints()));
    EXPECT_NEAR(ball->positionY(), 220, 2) << "lifted with the floor";
    director().run(1.0);
    EXPECT_NEAR(ball->positionY(), 220, 1) << "and resting on it again";
}

}  // namespace
