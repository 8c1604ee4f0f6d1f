/*
 * Tests the node tree: child order, lookups, transforms, removal and re-adding, pausing, and the
 * lifetime of objects. Most tests hang nodes under the running scene of the fixture and step the
 * director to let schedules and actions advance. New objects belong to the autorelease pool until
 * the frame ends, so a node that must outlive a frame or a removal is held by a Ref. The
 * ObjectLife tests work without a scene and check those reference counts directly.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Faults.h"

namespace {

using namespace qe;

class NodeTest : public EngineTest {};

// Gives the names in the order the parent stores its children, which is what the ordering test
// compares.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->children()) out.push_back(c->name());
    return out;
}

Node* named(std::string_view name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

TEST_F(NodeTest, ChildrenOrderedByLocalOrderThenArrival) {
    Node* root = addNode();
    root->addChild(named("a"), 5);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 5);
    root->addChild(named("d"), 0);
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "d", "a", "c"}));
    // Setting the value it already has still moves the node: a was before c and now follows it.
    root->childByName("a")->setLocalZ(5);  // re-sorting goes after equal siblings
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "d", "c", "a"}));
    root->childByName("b")->setLocalZ(1011);
    EXPECT_EQ(names(root).back(), "b");
}

TEST_F(NodeTest, LookupsByTagNamePathAndRecursiveName) {
    Node* root = addNode();
    Node* panel = named("panel");
    Node* bar = named("bar");
    Node* label = named("label");
    root->addChild(panel, 0, 11);
    panel->addChild(bar);
    // The last argument is the tag. The label lies two levels below the panel's parent, so only
    // the recursive searches and the full path can find it from root.
    bar->addChild(label, 0, 33);
    EXPECT_EQ(root->childByTag(11), panel);
    EXPECT_EQ(root->childByTag(33), nullptr) << "direct children only";
    EXPECT_EQ(root->findByTag(33), label);
    EXPECT_EQ(root->childByName("label"), nullptr);
    EXPECT_EQ(root->findByName("label"), label);
    EXPECT_EQ(root->childByPath("panel/bar/label"), label);
    EXPECT_EQ(root->childByPath("panel/missing/label"), nullptr);
    // An empty path finds nothing; it does not stand for the node itself.
    EXPECT_EQ(root->childByPath(""), nullptr);
    EXPECT_EQ(label->parent(), bar);
}

TEST_F(NodeTest, ASecondParentIsRefused) {
    Node* a = addNode();
    Node* b = addNode();
    Node* child = Node::create();
    a->addChild(child);
    // The refusal is reported as a fault, so it is declared first or the harness would fail the
    // test.
    Faults::instance().expect("already has a parent");
    b->addChild(child);
    EXPECT_EQ(child->parent(), a);
    EXPECT_EQ(b->childCount(), 0u);
}

// ---- geometry ----

struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    // The world point includes the parent's offset of (100, 200), which the test sets.
    Vec2 local, world;
};

class NodeTransform : public NodeTest, public testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransform, ConvertsBothWays) {
    const TransformCase& c = GetParam();
    Node* parent = addNode();
    parent->setPosition(100, 200);
    Node* n = Node::create();
    n->setPosition(c.position);
    n->setAnchor(c.anchor);
    n->setContentSize(c.size);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    parent->addChild(n);
    // Both directions are checked from the table's own numbers, so an error in toWorld cannot be
    // cancelled out by the same error in toLocal.
    Vec2 w = n->toWorld(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    Vec2 back = n->toLocal(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// A local point is taken relative to the anchor, scaled and turned, then moved by the position and
// the parent. In "scaled", (100, 100) lies (50, 50) from the anchor, becomes (100, 25) and lands
// on (200, 225). In "clockwise90", (10, 0) turns to (0, -10) and lands on (100, 190): positive
// angles turn clockwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {50, 50}, 1, 1, 0, {0, 0}, {110, 220}},
        TransformCase{"anchorCentre", {10, 20}, {0.5f, 0.5f}, {50, 40}, 1, 1, 0, {0, 0}, {85, 200}},
        TransformCase{"scaled", {0, 0}, {0.5f, 0.5f}, {100, 100}, 2, 0.5f, 0, {100, 100}, {200, 225}},
        TransformCase{"mirrored", {0, 0}, {0.5f, 0.5f}, {100, 100}, -1, 1, 0, {100, 50}, {50, 200}},
        TransformCase{"clockwise90", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {100, 190}},
        TransformCase{"rotatedAboutAnchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, {20, 20}, {140, 240}}),
    [](const testing::TestParamInfo<TransformCase>& i) { return std::string(i.param.name); });

TEST_F(NodeTest, BoundingBoxAndLayersPlacedByCorner) {
    Node* n = addNode(40, 20);
    n->setAnchor({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(2);
    // The box is in the parent's space: 40 x 20 doubled is 80 x 40, and centred on (100, 100) it
    // starts at (60, 80).
    EXPECT_EQ(n->boundingBox(), Rect(60, 80, 80, 40));
    Layer* layer = Layer::create();
    layer->setPosition(10, 10);
    scene->addChild(layer);
    EXPECT_EQ(layer->contentSize(), Size(720, 1280));
    // The layer's own corner lands on its position, with no shift by half its size.
    EXPECT_EQ(layer->toWorld({0, 0}), Vec2(10, 10));
}

// ---- life cycle: removal with and without clean-up ----

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedules) {
    Ref<Node> n = addNode();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(act::moveBy(1.0, {100, 0}));
    director().run(0.5);
    n->removeFromParent(true);
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(n->runningActionCount(), 0u);
    EXPECT_FALSE(n->isScheduled("tick"));
    scene->addChild(n);
    director().run(0.5);
    // Half a second gives 30 ticks and half of the 100-unit move. Both values stay put after the
    // node returns, because clean-up discarded the work and did not just pause it.
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(n->positionX(), 50.f, 1e-3);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReAddingResumes) {
    // A kept dialog: detached from one scene, added into another with its work alive.
    Ref<Node> dialog = addNode();
    int ticks = 0;
    dialog->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    dialog->runAction(act::moveBy(1.0, {100, 0}));
    director().run(0.5);
    dialog->removeFromParent(false);
    director().run(1.0);  // paused: nothing advances
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(dialog->positionX(), 50.f, 1e-3);

    Scene* other = Scene::create();
    director().replaceScene(other);
    // The replacement takes effect in this frame. The dialog is still detached, so the frame adds
    // nothing to its ticks or its move.
    director().step();
    other->addChild(dialog, 1000);
    director().run(0.5);
    // Five more ticks at 0.1 s and the second half of the move: both continue from where they
    // stopped, and the paused second is not made up.
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(dialog->positionX(), 100.f, 1e-3);
}

TEST_F(NodeTest, PauseTreeAndResumeTreeCoverTheSubtree) {
    Node* root = addNode();
    Node* child = Node::create();
    root->addChild(child);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "t");
    child->runAction(act::moveBy(1.0, {60, 0}));
    root->pauseTree();
    director().stepFrames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->positionX(), 0.f);
    root->resumeTree();
    director().stepFrames(10);
    EXPECT_EQ(ticks, 10);
    // The move covers 60 units in 60 frames, so ten frames make 10; the ten paused frames have
    // left no trace.
    EXPECT_NEAR(child->positionX(), 10.f, 1e-3);
}

TEST_F(NodeTest, EnterAndExitReachTheSubtree) {
    struct Probe : Node {
        std::vector<std::string>* log = nullptr;
        // Logging before the base call on entry and after it on exit shows the nesting: the base
        // call passes the event on to the children, so the parent enters first and exits last.
        void onEnter() override { log->push_back("enter " + name()); Node::onEnter(); }
        void onExit() override { Node::onExit(); log->push_back("exit " + name()); }
    };
    std::vector<std::string> log;
    auto* outer = create<Probe>();
    auto* inner = create<Probe>();
    outer->setName("outer");
    inner->setName("inner");
    // Set before the nodes join the scene, since onEnter writes through the pointer unchecked.
    outer->log = inner->log = &log;
    outer->addChild(inner);
    EXPECT_FALSE(inner->isRunning());
    scene->addChild(outer);
    EXPECT_TRUE(inner->isRunning());
    outer->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter outer", "enter inner", "exit inner", "exit outer"}));
}

// ---- objects ----

TEST(ObjectLife, AutoreleasedObjectsLiveUntilTheFrameEnds) {
    bool gone = false;
    auto* p = create<GoneProbe>();
    p->gone = &gone;
    // This one reference is the pool's; the raw pointer holds nothing and dangles once the frame
    // has ended.
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_TRUE(AutoreleasePool::instance().contains(p));
    Director::instance().step();
    EXPECT_TRUE(gone);

    gone = false;
    Ref<GoneProbe> kept = create<GoneProbe>();
    kept->gone = &gone;
    Director::instance().step();
    EXPECT_FALSE(gone);
    // The pool has dropped its reference and the Ref's remains, so clearing the Ref destroys the
    // object at once.
    EXPECT_EQ(kept->refCount(), 1);
    kept = nullptr;
    EXPECT_TRUE(gone);
}

TEST(ObjectLife, CreateZeroFillsAndFailsCleanly) {
    struct Plain : Node {
        // None of these fields has an initializer, so the zeros checked below come from create().
        int counter;
        float speed;
        Node* link;
    };
    struct Failing : Node {
        bool init() override { return false; }
    };
    auto* p = create<Plain>();
    EXPECT_EQ(p->counter, 0);
    EXPECT_EQ(p->speed, 0.f);
    EXPECT_EQ(p->link, nullptr);
    // A failed init() gives the caller null and no half-built object.
    EXPECT_EQ(create<Failing>(), nullptr);
    AutoreleasePool::instance().drain();
}

TEST(ObjectLife, UserDataKindsAreHeldByTheNode) {
    Ref<Node> n = Node::create();
    Ref<Node> payload = Node::create();
    n->setUserInt(42);
    int x = 1;
    n->setUserPointer(&x);
    n->setUserObject(payload);
    n->setUserRecord(std::string("record"));
    // Drops the pool's references, so the counts below are exact: the payload has 2, one from the
    // local Ref and one from the node.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(n->userInt(), 42);
    EXPECT_EQ(n->userPointer(), &x);
    EXPECT_EQ(payload->refCount(), 2);
    ASSERT_NE(n->userRecord<std::string>(), nullptr);
    EXPECT_EQ(*n->userRecord<std::string>(), "record");
    // A record is returned only for the type it was stored as; asking for another gives null.
    EXPECT_EQ(n->userRecord<int>(), nullptr);
    n = nullptr;
    EXPECT_EQ(payload->refCount(), 1);
}

}  // namespace
