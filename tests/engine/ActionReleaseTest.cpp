#include "EngineFixture.h"

using namespace qe;

namespace {

// A long action that holds a node for as long as it runs, as a timeline holds its tracks.
struct HoldingAction : FiniteAction {
    HoldingAction() : FiniteAction(10.0) {}
    bool init() { return true; }
    void update(double) override {}
    void stop() override {
        held = nullptr;
        FiniteAction::stop();
    }
    void targetDestroyed() override {
        held = nullptr;
        FiniteAction::targetDestroyed();
    }
    Ref<Node> held;
};

// An action of the game's own, which takes its node off the stage and goes on using it.
struct LeavingAction : FiniteAction {
    LeavingAction() : FiniteAction(1.0) {}
    bool init() { return true; }
    void update(double) override {
        target()->removeFromParent();
        target()->setPosition({1.f, 2.f});
    }
};

// Letting go of the held node frees it, and its clean-up reaches the action list again while
// the outer call is still inside the action: the action must outlive that call.
TEST_F(EngineTest, AnActionLettingGoOfTheLastReferenceToANodeOutlivesItsOwnCall) {
    for (bool destroyTarget : {true, false}) {
        SCOPED_TRACE(destroyTarget ? "target destroyed" : "action stopped");
        bool heldGone = false;
        auto* target = Node::create();
        scene->addChild(target);
        auto* held = create<GoneProbe>();
        held->gone = &heldGone;
        held->runAction(create<HoldingAction>());  // its destruction has entries to forget
        auto* action = create<HoldingAction>();
        action->held = held;
        target->runAction(action);
        director().step();  // the pool lets go: the action's reference is the last to held

        if (destroyTarget)
            target->removeFromParent();
        else
            target->stopAllActions();
        EXPECT_TRUE(heldGone);
        director().step();
        EXPECT_EQ(director().actions().size(), 0u);
        target = nullptr;
    }
}

// Whatever an action does, its node outlives the step (a use after it is freed fails under the
// sanitizer): only the engine's own actions that change nothing but their node run without
// holding it.
TEST_F(EngineTest, AnActionOfUnknownKindKeepsItsNodeAliveThroughItsStep) {
    bool gone = false;
    auto* node = create<GoneProbe>();
    node->gone = &gone;
    scene->addChild(node);
    director().step();  // the pool lets go: the stage holds the only reference
    node->runAction(create<LeavingAction>());
    director().step();
    EXPECT_TRUE(gone);
    EXPECT_EQ(director().actions().size(), 0u);
}

}  // namespace
