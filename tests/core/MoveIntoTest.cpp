/*
 * Checks that a node can be moved to another parent when its old parent holds the last reference
 * to it. The node is detached, handed to a callback, then attached at a given drawing order, and
 * its actions go on or stop as asked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/KeptInstance.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"

namespace {

// Reports its own destruction through a flag that the test owns, so the flag must outlive the
// node.
class GoneProbe : public qe::Node {
public:
    bool* gone = nullptr;
    ~GoneProbe() override {
        if (gone) *gone = true;
    }
};

// A node whose old parent is its only owner, turning in a running scene, moved between two
// children of the new parent's drawing order.
TEST(MoveInto, TheNodeSurvivesItsOnlyOwnerAndKeepsOrStopsItsActions) {
    struct Case {
        Cleanup cleanup;
        bool turnsOn;
    };
    for (const Case c : {Case{Cleanup::KeepActions, true}, Case{Cleanup::StopActions, false}}) {
        SCOPED_TRACE(c.turnsOn ? "keep actions" : "stop actions");
        auto* scene = qe::Scene::create();
        qe::Director::instance().runScene(scene);
        auto* from = qe::Node::create();
        auto* to = qe::Node::create();
        scene->addChild(from);
        scene->addChild(to);
        auto* low = qe::Node::create();
        auto* high = qe::Node::create();
        to->addChild(low, 1);
        // Orders 1 and 5 leave a gap, so a node added at 3 must land between the two.
        to->addChild(high, 5);

        bool gone = false;
        auto* node = qe::create<GoneProbe>();
        node->gone = &gone;
        from->addChild(node, 0, 7);
        // An endless action can't finish by itself, so a node that no longer turns was stopped by
        // the move.
        node->runAction(qe::act::repeatForever(qe::act::rotateBy(1.0, 360.f)));
        qe::Director::instance().stepFrames(2);  // the autorelease pool has drained
        // A single reference means that detaching the node without holding it would destroy it.
        ASSERT_EQ(node->refCount(), 1);

        // Starts as the old parent, so null below proves both that the callback ran and that it
        // ran while the node was detached.
        qe::Node* parentWhileDetached = from;
        GoneProbe* moved =
            moveInto(node, to, 3, c.cleanup, [&](GoneProbe* n) { parentWhileDetached = n->parent(); });
        ASSERT_FALSE(gone);
        EXPECT_EQ(moved, node);
        EXPECT_EQ(parentWhileDetached, nullptr);
        EXPECT_EQ(node->refCount(), 1) << "only the new parent holds it";
        EXPECT_TRUE(from->children().empty());
        EXPECT_EQ(node->parent(), to);
        EXPECT_EQ(to->children(), (std::vector<qe::Node*>{low, node, high}));
        EXPECT_EQ(node->localZ(), 3);
        EXPECT_EQ(node->tag(), 7);

        const float before = node->rotation();
        // At 360 degrees a second, three frames turn the node by about 18 degrees if its action
        // was kept.
        qe::Director::instance().stepFrames(3);
        EXPECT_EQ(node->rotation() != before, c.turnsOn);
        qe::Director::instance().reset();
    }
}

}  // namespace
