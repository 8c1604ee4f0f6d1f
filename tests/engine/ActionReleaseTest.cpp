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

}  // namespace
