/*
 * Runs actions on nodes by stepping the director by hand, and checks end values, timing and
 * lifetimes. One parameterized suite covers the end state and duration of action families and
 * another the end points of easing curves; further tests feed in chosen frame lengths to show how
 * time left over from one step flows into the next. An action gets its first time in the step
 * after it was run, and the expected times count on that. The last tests release nodes from inside
 * an action, or stop, pause and rerun actions, and check that the others go on undisturbed.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using namespace qe;

class ActionTest : public EngineTest {
protected:
    // Frames of 1/60 s until the action is no longer running; returns the game time it ended.
    double runToEnd(Node* n, int maxFrames = 100000) {
        // The limit turns an action that never ends into a failed check instead of a hang: 100000
        // frames are about 28 minutes of game time. The result is the total game time, so it
        // equals the action's length only when the clock stood at 0 at the start.
        for (int i = 0; i < maxFrames && n->runningActionCount() > 0; ++i) director().step();
        return director().gameTime();
    }
};

// ---- end values and durations of every family ----

struct FamilyCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    // A maker and not an action, because the parameter list is built when tests are registered,
    // before a fixture exists to run one in.
    std::function<FiniteAction*()> make;
    double duration;
    std::function<void(Node*)> check;
};

class ActionFamily : public ActionTest, public testing::WithParamInterface<FamilyCase> {};

TEST_P(ActionFamily, EndsOnExactValueAfterExactDuration) {
    const FamilyCase& c = GetParam();
    Node* n = addNode(100, 50);
    n->setPosition(10, 20);
    n->setOpacity(200);
    n->setColor({255, 255, 255});
    FiniteAction* a = c.make();
    EXPECT_DOUBLE_EQ(a->duration(), c.duration);
    n->runAction(a);
    double end = runToEnd(n);
    // 0.3 s is 18 frames of 1/60 s. If the summed frames fall a rounding error short, one more
    // frame is needed, hence the tolerance of a frame; the check below allows no early end beyond
    // 1e-9.
    EXPECT_NEAR(end, c.duration, 1.0 / 60 + 1e-9) << "ended in the frame that reaches its duration";
    EXPECT_GE(end + 1e-9, c.duration);
    c.check(n);
}

// Compares without tolerance, so an action has to set its last value from the target and not leave
// it to summed steps.
const auto at = [](float x, float y) {
    return [x, y](Node* n) { EXPECT_EQ(n->position(), Vec2(x, y)); };
};

// Relative actions start from (10, 20), which the test sets: bezierBy ends at (10 + 90, 20 - 20) =
// (100, 0). A sequence lasts the sum of its parts, 0.1 + 0.2 + 0.3 = 0.6, a spawn its longest
// part, 0.5 rather than 0.2, and a repeat 5 * 0.1 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Families, ActionFamily,
    testing::Values(
        FamilyCase{"moveTo", [] { return act::moveTo(0.3, {123.4f, -56.7f}); }, 0.3, at(123.4f, -56.7f)},
        FamilyCase{"moveBy", [] { return act::moveBy(0.7, {0.1f, 0.2f}); }, 0.7, at(10.1f, 20.2f)},
        FamilyCase{"scaleTo", [] { return act::scaleTo(0.25, 1.3f, -0.7f); }, 0.25,
                   [](Node* n) { EXPECT_EQ(n->scaleX(), 1.3f); EXPECT_EQ(n->scaleY(), -0.7f); }},
        FamilyCase{"scaleBy", [] { return act::scaleBy(0.5, 3.f); }, 0.5,
                   [](Node* n) { EXPECT_EQ(n->scaleX(), 3.f); EXPECT_EQ(n->scaleY(), 3.f); }},
        FamilyCase{"rotateTo", [] { return act::rotateTo(0.4, 270.f); }, 0.4,
                   [](Node* n) { EXPECT_EQ(n->rotation(), 270.f); }},
        FamilyCase{"rotateBy", [] { return act::rotateBy(1.0, 720.f); }, 1.0,
                   [](Node* n) { EXPECT_EQ(n->rotation(), 720.f); }},
        FamilyCase{"rotateBy3D", [] { return act::rotateBy3D(0.5, {0.f, 180.f, 0.f}); }, 0.5,
                   [](Node* n) { EXPECT_EQ(n->rotation3D(), Vec3(0.f, 180.f, 0.f)); }},
        FamilyCase{"fadeOut", [] { return act::fadeOut(0.2); }, 0.2,
                   [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        FamilyCase{"fadeOutThenHide", [] { return act::fadeOutThenHide(0.2); }, 0.2,
                   [](Node* n) {
                       // Hiding takes no time of its own, so the whole still lasts 0.2 s and both
                       // changes are there when it ends.
                       EXPECT_EQ(n->opacity(), 0);
                       EXPECT_FALSE(n->isVisible());
                   }},
        FamilyCase{"fadeIn", [] { return act::fadeIn(0.2); }, 0.2,
                   [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
        FamilyCase{"fadeTo", [] { return act::fadeTo(0.9, 77); }, 0.9,
                   [](Node* n) { EXPECT_EQ(n->opacity(), 77); }},
        FamilyCase{"tintTo", [] { return act::tintTo(0.3, {213, 130, 0}); }, 0.3,
                   [](Node* n) { EXPECT_EQ(n->color(), Color3(213, 130, 0)); }},
        FamilyCase{"bezierTo", [] { return act::bezierTo(0.6, {0, 500}, {300, 500}, {333.3f, 1.1f}); }, 0.6,
                   at(333.3f, 1.1f)},
        FamilyCase{"bezierBy", [] { return act::bezierBy(0.6, {0, 500}, {300, 500}, {90, -20}); }, 0.6,
                   at(100, 0)},
        FamilyCase{"jumpTo", [] { return act::jumpTo(0.5, {200.5f, 20}, 80, 3); }, 0.5, at(200.5f, 20)},
        FamilyCase{"jumpBy", [] { return act::jumpBy(0.5, {-10, 0}, 80, 2); }, 0.5, at(0, 20)},
        FamilyCase{"delay", [] { return act::delay(1.25); }, 1.25, at(10, 20)},
        FamilyCase{"sequence", [] { return act::sequence({act::moveBy(0.1, {1, 0}), act::delay(0.2),
                                                          act::moveBy(0.3, {0, 1})}); },
                   0.6, at(11, 21)},
        FamilyCase{"spawn", [] { return act::spawn({act::moveTo(0.2, {5, 5}), act::fadeOut(0.5)}); }, 0.5,
                   [](Node* n) { EXPECT_EQ(n->position(), Vec2(5, 5)); EXPECT_EQ(n->opacity(), 0); }},
        FamilyCase{"repeat", [] { return act::repeat(act::moveBy(0.1, {1, 1}), 5); }, 0.5, at(15, 25)},
        FamilyCase{"easedBack", [] { return act::easeBackInOut(act::moveTo(0.5, {1, 2})); }, 0.5, at(1, 2)},
        FamilyCase{"easedElastic", [] { return act::easeElasticOut(act::scaleTo(0.4, 2.f), 0.3); }, 0.4,
                   [](Node* n) { EXPECT_EQ(n->scale(), 2.f); }},
        FamilyCase{"easedBounce", [] { return act::easeBounceOut(act::moveBy(0.8, {0, -100})); }, 0.8,
                   at(10, -80)}),
    [](const testing::TestParamInfo<FamilyCase>& i) { return i.param.name; });

// ---- easing curves ----

struct CurveCase {
    const char* name;
    std::function<double(double)> f;
};

class EasingCurve : public testing::TestWithParam<CurveCase> {};

// Exact equality matters because an eased action lands on its target only if the curve gives
// exactly 1 at the end. The usual exponential form 1 - 2^(-10t) gives about 0.999 there unless the
// end is treated apart.
TEST_P(EasingCurve, PinsBothEndpointsExactly) {
    EXPECT_EQ(GetParam().f(0.0), 0.0);
    EXPECT_EQ(GetParam().f(1.0), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurve,
    testing::Values(CurveCase{"sineIn", ease::sineIn}, CurveCase{"sineOut", ease::sineOut},
                    CurveCase{"sineInOut", ease::sineInOut}, CurveCase{"quarticIn", ease::quarticIn},
                    CurveCase{"quarticOut", ease::quarticOut}, CurveCase{"cubicInOut", ease::cubicInOut},
                    CurveCase{"exponentialOut", ease::exponentialOut}, CurveCase{"backInOut", ease::backInOut},
                    CurveCase{"bounceOut", ease::bounceOut},
                    CurveCase{"elasticOut", [](double t) { return ease::elasticOut(t, 0.3); }}),
    [](const testing::TestParamInfo<CurveCase>& i) { return std::string(i.param.name); });

TEST(EasingShape, MidpointsHaveTheirCharacter) {
    EXPECT_NEAR(ease::sineInOut(0.5), 0.5, 1e-12);
    EXPECT_NEAR(ease::cubicInOut(0.5), 0.5, 1e-12);
    EXPECT_LT(ease::sineIn(0.5), 0.5);
    EXPECT_GT(ease::sineOut(0.5), 0.5);
    EXPECT_LT(ease::backInOut(0.1), 0.0);    // pulls back first
    EXPECT_GT(ease::elasticOut(0.2), 1.0);   // overshoots
    EXPECT_NEAR(ease::quarticOut(0.5), 0.9375, 1e-12);
}

// ---- leftover time ----

// The one action and the sequence it stands for agree frame by frame, also when the opacity
// changes between the run and the first frame.
TEST_F(ActionTest, FadeOutThenHideIsItsSequence) {
    Node* one = addNode(10, 10);
    Node* pair = addNode(10, 10);
    one->runAction(act::fadeOutThenHide(0.25));
    pair->runAction(act::sequence({act::fadeOut(0.25), act::hide()}));
    // An action that read its start opacity at the run and one that read it at its first advance
    // would differ from here on. The fade takes 15 frames, so the 20 below also cover the hiding
    // and the frames after it.
    one->setOpacity(180);
    pair->setOpacity(180);
    for (int frame = 0; frame < 20; ++frame) {
        director().step();
        ASSERT_EQ(one->opacity(), pair->opacity()) << "frame " << frame;
        ASSERT_EQ(one->isVisible(), pair->isVisible()) << "frame " << frame;
    }
    EXPECT_FALSE(one->isVisible());
}

// Bit for bit, frame by frame: with uneven frames, a frame longer than the push, a node moved
// between the run and the first frame, and a second push run on the node half way.
TEST_F(ActionTest, PushAndSpringBackIsItsSequence) {
    const Vec2 offset{3.7f, -1.3f};
    auto pair = [](Vec2 by) {
        return act::sequence({act::easeQuarticOut(act::moveBy(0.25, by)), act::easeElasticOut(act::moveBy(0.9666667, -by), 0.3)});
    };
    // 0.3 is longer than the push of 0.25 s, so one frame crosses into the spring; 2.0 is longer
    // than push and spring together, 1.2166667 s, so one frame ends both.
    for (double longFrame : {1.0 / 60, 0.3, 2.0}) {
        SCOPED_TRACE(longFrame);
        Node* one = addNode(10, 10);
        Node* two = addNode(10, 10);
        one->runAction(act::pushAndSpringBack(0.25, offset, 0.9666667, 0.3));
        two->runAction(pair(offset));
        one->setPosition({101.5f, 47.25f});
        two->setPosition({101.5f, 47.25f});
        for (int frame = 0; frame < 90; ++frame) {
            // For the two shorter values the first pair is still in its spring here, so two pushes
            // act on the node at once. The 70 frames left last 35 * (1/50 + 1/60), about 1.28 s,
            // enough for the 1.22 s of the second pair.
            if (frame == 20) {
                one->runAction(act::pushAndSpringBack(0.25, -offset, 0.9666667, 0.3));
                two->runAction(pair(-offset));
            }
            director().step(frame == 3 ? longFrame : frame % 2 ? 1.0 / 60 : 1.0 / 50);
            ASSERT_EQ(one->position(), two->position()) << "frame " << frame;
        }
        EXPECT_EQ(one->runningActionCount(), 0u);
    }
}

TEST_F(ActionTest, ChainedDelaysLandOnTheExactSum) {
    // 0.3 + 0.3 + 0.4 is not a whole number of frames apart at each step; the call must still
    // come in the frame that reaches 1.0, not later.
    std::vector<double> at;
    Node* n = addNode();
    auto mark = [&] { at.push_back(director().gameTime()); };
    n->runAction(act::sequence({act::delay(0.3), act::call(mark), act::delay(0.3), act::call(mark),
                                act::delay(0.4), act::call(mark)}));
    director().step(0.25);
    director().step(0.25);  // 0.5: first mark (0.3) and 0.2 carried into the second delay
    director().step(0.25);  // 0.75: second mark (0.6)
    director().step(0.25);  // 1.0: third mark
    // The second mark leaves 0.15 s, which with the last 0.25 makes the 0.4 of the third delay.
    // Without carrying time over, the marks would fall at 0.5, 1.0 and 1.5.
    EXPECT_EQ(at, (std::vector<double>{0.5, 0.75, 1.0}));
}

TEST_F(ActionTest, SequenceCarriesLeftoverIntoNextStep) {
    Node* n = addNode();
    n->runAction(act::sequence({act::delay(0.1), act::moveBy(1.0, {100, 0})}));
    director().step(0.6);  // 0.5 s of the move
    EXPECT_NEAR(n->positionX(), 50.f, 1e-4);
}

TEST_F(ActionTest, RepeatForeverKeepsLeftover) {
    Node* n = addNode();
    int laps = 0;
    n->runAction(act::repeatForever(act::sequence({act::delay(0.3), act::call([&] { ++laps; })})));
    director().step(1.0);
    // Laps end at 0.3, 0.6 and 0.9, all within one step; the 0.1 s left counts towards the fourth.
    EXPECT_EQ(laps, 3);
    director().step(0.2);  // 1.2 = four laps
    EXPECT_EQ(laps, 4);
}

TEST_F(ActionTest, FirstAdvanceIsTheFrameAfterRunAction) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(act::call([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    director().step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ActionTest, ActionRunDuringAFrameStartsInTheNext) {
    Node* n = addNode();
    n->scheduleOnce([n](float) { n->runAction(act::moveBy(0.5, {100, 0})); }, "go", 0.1f);
    director().step(0.1);  // the schedule fires; the move gets none of this frame
    EXPECT_EQ(n->positionX(), 0.f);
    director().step(0.25);
    // Half of 0.5 s gives 50. Had the move also used the 0.1 s step in which it was run, it would
    // stand at 70.
    EXPECT_NEAR(n->positionX(), 50.f, 1e-4);
}

// ---- instant actions ----

TEST_F(ActionTest, CallVariantsGetNodeAndData) {
    Node* n = addNode();
    int data = 7;
    Node* seenNode = nullptr;
    void* seenData = nullptr;
    int plain = 0;
    n->runAction(act::sequence({act::call([&] { ++plain; }), act::callWithNode([&](Node* x) { seenNode = x; }),
                                act::callWithData([&](Node*, void* d) { seenData = d; }, &data), act::hide()}));
    director().step();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seenNode, n);
    EXPECT_EQ(seenData, &data);
    EXPECT_FALSE(n->isVisible());
    n->runAction(act::show());
    director().step();
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAndTheRestOfTheSequence) {
    // The reference keeps the node readable after it leaves the scene; a count of 1 at the end
    // shows that scene, pool and action have let go.
    Ref<Node> n = addNode();
    int after = 0;
    n->runAction(act::sequence({act::delay(0.1), act::removeSelf(), act::call([&] { ++after; })}));
    director().run(0.5);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_EQ(after, 0) << "clean-up stopped the sequence";
    EXPECT_EQ(n->refCount(), 1);
}

TEST_F(ActionTest, RemoveSelfReleasesAnUnreferencedNode) {
    bool gone = false;
    auto* p = create<GoneProbe>();
    p->gone = &gone;
    scene->addChild(p);
    p->runAction(act::sequence({act::delay(0.1), act::removeSelf()}));
    // p dangles once the node is freed, so only the flag is read from here on.
    director().run(0.2);
    EXPECT_TRUE(gone);
}

// ---- tags and stopping ----

TEST_F(ActionTest, StopByTagLeavesOthersRunning) {
    Node* n = addNode();
    n->runAction(act::moveBy(1.0, {100, 0}))->setTag(1);
    n->runAction(act::fadeOut(1.0))->setTag(2);
    director().run(0.5);
    ASSERT_NE(n->actionByTag(1), nullptr);
    n->stopActionsByTag(1);
    EXPECT_EQ(n->actionByTag(1), nullptr);
    director().run(0.5);
    EXPECT_NEAR(n->positionX(), 50.f, 1e-3);
    EXPECT_EQ(n->opacity(), 0);
    n->runAction(act::repeatForever(act::rotateBy(1, 90)));
    n->stopAllActions();
    EXPECT_EQ(n->runningActionCount(), 0u);
}

// ---- progress and frame animation ----

TEST_F(ActionTest, ProgressToDrivesProgressTimersAndBars) {
    auto* timer = ProgressTimer::create(Sprite::create());
    auto* bar = ui::LoadingBar::create();
    scene->addChild(timer);
    scene->addChild(bar);
    timer->setPercentage(20);
    timer->runAction(act::progressTo(0.5, 100));
    bar->runAction(act::progressFromTo(1.0, 100, 0));
    director().run(0.25);
    // The timer starts from its own 20, and half of the way to 100 is 60. The bar is given its
    // start and has done a quarter of the way from 100 to 0, so 75.
    EXPECT_NEAR(timer->percentage(), 60.f, 1e-3);
    EXPECT_NEAR(bar->percent(), 75.f, 1e-3);
    director().run(1.0);
    EXPECT_EQ(timer->percentage(), 100.f);
    EXPECT_EQ(bar->percent(), 0.f);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay) {
    auto& cache = SpriteFrameCache::instance();
    for (int i = 1; i <= 3; ++i) {
        std::string name = "coin" + std::to_string(i) + ".png";
        cache.add(SpriteFrame::create(name, "coins.png", {0, 0, 10.f * i, 10}));
    }
    auto* s = Sprite::create();
    scene->addChild(s);
    Ref<Animation> anim = Animation::fromPattern("coin%d.png", 1, 3, 0.1);
    ASSERT_EQ(anim->frames().size(), 3u);
    EXPECT_DOUBLE_EQ(anim->duration(), 0.30000000000000004);
    s->runAction(act::animate(anim));
    director().step(0.05);
    EXPECT_EQ(s->sourceName(), "coin1.png");
    director().step(0.1);
    EXPECT_EQ(s->sourceName(), "coin2.png");
    // The frames are 10, 20 and 30 wide, so the size shows that the sprite takes over the frame's
    // measures and not only its name.
    EXPECT_EQ(s->contentSize(), Size(20, 10));
    director().step(0.2);
    EXPECT_EQ(s->sourceName(), "coin3.png");

    s->runAction(act::animate(anim->reversed()));
    director().step(0.01);
    EXPECT_EQ(s->sourceName(), "coin3.png");
    director().step(0.25);
    EXPECT_EQ(s->sourceName(), "coin1.png");
    // The cache is shared by the whole process, so the frames must not stay for other tests.
    cache.clear();
}

TEST(AnimationPattern, CountsDownWhenReversed) {
    // No frames are registered here under these names, and the animation still lists three: the
    // numbers run from the first to the last given, both included, downwards if need be.
    Ref<Animation> a = Animation::fromPattern("fx_%d", 3, 1, 0.05);
    ASSERT_EQ(a->frames().size(), 3u);
    EXPECT_EQ(a->frames()[0].name, "fx_3");
    EXPECT_EQ(a->frames()[2].name, "fx_1");
}

}  // namespace

namespace {

using namespace qe;

// An action whose call holds the last reference to another running node: releasing the
// finished action frees that node, whose clean-up stops its own actions while the finished
// ones are being dropped. Every other action must keep running afterwards.
TEST_F(ActionTest, ReleasingAFinishedActionThatFreesARunningNodeKeepsTheListWhole) {
    auto* scene = Scene::create();
    director().runScene(scene);
    auto* holder = Node::create();
    auto* other = Node::create();
    scene->addChild(holder);
    scene->addChild(other);
    Ref<Node> captive(Node::create());
    captive->runAction(act::repeatForever(act::rotateBy(1.0, 90.f)));
    holder->runAction(act::sequence({act::delay(0.05), act::call([keep = captive] { (void)keep; })}));
    // From here the closure's copy keeps the node alive, once the pool has let go. The delay ends
    // near the third frame; dropping the finished sequence then frees the node and, with it, the
    // rotation still in the list.
    captive = nullptr;
    other->runAction(act::moveTo(0.5, {100.f, 0.f}));
    for (int i = 0; i < 60; ++i) director().step();
    EXPECT_FLOAT_EQ(other->position().x, 100.f);
    EXPECT_EQ(holder->runningActionCount(), 0u);
}

}  // namespace

namespace {

using namespace qe;

// Holds a node that runs an action of its own, and lets go of it when it is stopped or its
// target is destroyed. Freeing that node drops its actions while this one is still being told,
// so the manager must keep this action alive until the call returns.
class HoldingAction : public FiniteAction {
public:
    HoldingAction(Node* held, int* refsAfter) : FiniteAction(10.0), held_(held), refsAfter_(refsAfter) {}
    void update(double) override {}
    void stop() override { letGo(); }
    void targetDestroyed() override {
        letGo();
        FiniteAction::targetDestroyed();
    }

private:
    void letGo() {
        // Both stop and targetDestroyed end up here, and a second call must not overwrite the
        // count taken in the first.
        if (!held_) return;
        // This may free the node, whose clean-up comes back to the action list. The count read
        // next touches this object's own memory, so it is meaningful only if the manager still
        // holds the action.
        held_ = nullptr;
        *refsAfter_ = refCount();
    }
    Ref<Node> held_;
    int* refsAfter_;
};

TEST_F(ActionTest, AnActionLettingGoOfARunningNodeOutlivesItsStop) {
    for (const bool destroyTarget : {false, true}) {
        SCOPED_TRACE(destroyTarget ? "target destroyed" : "actions stopped");
        bool heldGone = false;
        auto* held = create<GoneProbe>();
        held->gone = &heldGone;
        scene->addChild(held);
        held->runAction(act::repeatForever(act::rotateBy(1.0, 90.f)));
        held->removeFromParent(false);  // kept only by the action below, its rotation paused
        Ref<Node> target(addNode());
        int refsAfter = 0;
        target->runAction(make<HoldingAction>(held, &refsAfter));
        Node* other = addNode();
        other->runAction(act::moveTo(0.5, {100.f, 0.f}));
        director().step();  // nothing is left in the autorelease pool
        if (destroyTarget) {
            // false leaves the actions alone, so dropping the reference below destroys a target
            // that still has them, and targetDestroyed is called in place of stop.
            target->removeFromParent(false);
            target = nullptr;
        } else {
            target->stopAllActions();
        }
        EXPECT_TRUE(heldGone);
        // The count starts at 0, so this also fails if the action never let go at all.
        EXPECT_GE(refsAfter, 1) << "the action was freed during its own call";
        director().run(0.6);
        EXPECT_FLOAT_EQ(other->position().x, 100.f);
        other->removeFromParent();
        if (target) target->removeFromParent();
    }
}

}  // namespace

namespace {

using namespace qe;

// Actions run in the order they were run, across nodes, whatever is paused, stopped or run
// again in between: a paused action keeps its place, one run again goes to the end.
TEST_F(ActionTest, FramesRunActionsInTheOrderTheyWereRun) {
    std::string log;
    // An endless repeat of an action without duration runs once a frame, so one frame's log shows
    // each running action once, in order.
    auto logger = [&log](const char* name) {
        return act::repeatForever(act::call([&log, name] { log += name; }));
    };
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    Action* a1 = a->runAction(logger("a1 "));
    b->runAction(logger("b1 "));
    a->runAction(logger("a2 "));
    c->runAction(logger("c1 "))->setTag(5);
    const auto frame = [&] {
        log.clear();
        director().step();
        return log;
    };
    EXPECT_EQ(frame(), "a1 b1 a2 c1 ");
    b->pause();
    EXPECT_EQ(frame(), "a1 a2 c1 ");
    b->resume();
    EXPECT_EQ(frame(), "a1 b1 a2 c1 ");
    // Stopping takes the action out of the list, so this reference keeps it alive to be run again.
    Ref<Action> keep(a1);
    a->stopAction(a1);
    a->runAction(a1);
    EXPECT_EQ(frame(), "b1 a2 c1 a1 ");
    c->stopActionsByTag(5);
    EXPECT_EQ(frame(), "b1 a2 a1 ");
    // These are a1 and a2; the rerun did not add a second entry for a1.
    EXPECT_EQ(a->runningActionCount(), 2u);
    a->stopAllActions();
    EXPECT_EQ(frame(), "b1 ");
    EXPECT_EQ(director().actions().size(), 1u);
}

}  // namespace
