/*
 * Drives the engine's clock by hand and checks when scheduled callbacks run, in what order and how
 * often. A test hangs lambdas on nodes, advances the director with step, stepFrames or run, and
 * then compares counters or recorded times that the lambdas write through captured references. The
 * later tests put more strain on the callback list: one frees a scheduled node while an entry is
 * being dropped, the other compares a callback whose frames are owed and played later with a twin
 * that is called directly.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

class SchedulerTest : public EngineTest {};

// One row of the rate table: this many frames of dt seconds against one callback with this
// interval. Both times stay double so that dt reaches step unrounded; the interval is narrowed
// where schedule takes a float.
struct CatchUpCase {
    double interval;
    double dt;
    int frames;
    int expectedCalls;
};

class IntervalCatchUp : public EngineTest, public testing::WithParamInterface<CatchUpCase> {};

// The callback is handed its interval, not the frame time, even when one frame holds several runs.
// The remainder must carry over: a 0.25 s frame holds 17 whole intervals of 0.014 s, so dropping
// the rest each time would give 4 x 17 = 68 calls, while 1 / 0.014 = 71.4 gives the expected 71.
TEST_P(IntervalCatchUp, RunsOncePerWholeIntervalAndKeepsRemainder) {
    const CatchUpCase c = GetParam();
    int calls = 0;
    float passed = 0.f;
    addNode()->schedule([&](float dt) { ++calls; passed = dt; }, "tick", static_cast<float>(c.interval));
    for (int i = 0; i < c.frames; ++i) director().step(c.dt);
    EXPECT_EQ(calls, c.expectedCalls);
    if (calls > 0) {
        EXPECT_FLOAT_EQ(passed, static_cast<float>(c.interval));
    }
}

// Rows that end exactly on an interval are sensitive to rounding: 0.2f is slightly more than 0.2,
// so five of them end just past 1 s, yet 5 calls are expected. The 0.05 row has the same edge.
INSTANTIATE_TEST_SUITE_P(Rates, IntervalCatchUp,
                         testing::Values(CatchUpCase{0.014, 1.0 / 60, 60, 71},   // shot flight
                                         CatchUpCase{0.014, 1.0 / 30, 30, 71},   // same rate at 30 fps
                                         CatchUpCase{0.014, 0.25, 4, 71},        // big frames catch up
                                         CatchUpCase{0.01, 1.0 / 60, 60, 100},
                                         CatchUpCase{0.018, 1.0 / 60, 60, 55},
                                         CatchUpCase{0.2, 1.0 / 60, 60, 5},
                                         CatchUpCase{1.0, 1.0 / 60, 59, 0},      // not yet one interval
                                         CatchUpCase{1.0, 1.0 / 60, 60, 1},
                                         CatchUpCase{0.05, 0.5, 1, 10}),
                         [](const testing::TestParamInfo<CatchUpCase>& info) {
                             // Test names must be unique and may not hold a decimal point, hence
                             // the rounding to whole numbers: the first row becomes
                             // every14ms_60fps_60frames. The frame count keeps the two 1 s rows
                             // apart, as they share interval and rate.
                             const CatchUpCase& c = info.param;
                             return "every" + std::to_string(std::lround(c.interval * 1000)) + "ms_" +
                                    std::to_string(std::lround(1.0 / c.dt)) + "fps_" + std::to_string(c.frames) +
                                    "frames";
                         });

TEST_F(SchedulerTest, FirstRunIsOneIntervalAfterScheduling) {
    std::vector<double> at;
    qe::Node* n = addNode();
    director().run(0.5);  // scheduled mid-run, not at time 0
    // Timing counts from the moment of scheduling: 0.5 + 0.2 = 0.7, then 0.9. The third run would
    // fall at 1.1, after the end at 1.0, so two entries are expected.
    n->schedule([&](float) { at.push_back(director().gameTime()); }, "t", 0.2f);
    director().run(0.5);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.7, 1e-9);
    EXPECT_NEAR(at[1], 0.9, 1e-9);
}

TEST_F(SchedulerTest, OrderIsPriorityThenSchedulingOrder) {
    std::vector<std::string> order;
    qe::Node* a = addNode();
    qe::Node* b = addNode();
    // b is scheduled before a although a was created first, so the expected b0, a0 shows that
    // equal priorities follow scheduling order and not node order. The last argument is the
    // priority, and lower values run earlier.
    b->schedule([&](float) { order.push_back("b0"); }, "x");
    a->schedule([&](float) { order.push_back("a0"); }, "x");
    a->schedule([&](float) { order.push_back("a-1"); }, "y", 0.f, qe::Node::kRepeatForever, 0.f, -1);
    b->schedule([&](float) { order.push_back("b5"); }, "y", 0.f, qe::Node::kRepeatForever, 0.f, 5);
    director().step();
    EXPECT_EQ(order, (std::vector<std::string>{"a-1", "b0", "a0", "b5"}));
}

TEST_F(SchedulerTest, SameKeyReplacesAndRestartsTiming) {
    qe::Node* n = addNode();
    qe::Node* other = addNode();
    int oldCalls = 0, newCalls = 0, otherCalls = 0;
    n->schedule([&](float) { ++oldCalls; }, "t", 0.5f);
    // This one keeps its own timing from 0, so it runs at 0.5 and shows that replacing a key on n
    // leaves the same key on another node alone.
    other->schedule([&](float) { ++otherCalls; }, "t", 0.5f);  // same key, other node: separate
    director().run(0.4);
    n->schedule([&](float) { ++newCalls; }, "t", 0.5f);
    director().run(0.4);  // 0.8 s: the old one would have run; the new one waits until 0.9
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 0);
    EXPECT_EQ(otherCalls, 1);
    director().run(0.1);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(SchedulerTest, OnceRunsOnceAfterItsDelayAndIsGone) {
    int calls = 0;
    qe::Node* n = addNode();
    n->scheduleOnce([&](float) { ++calls; }, "once", 0.5f);
    director().run(0.45);
    EXPECT_EQ(calls, 0);
    // Time is now 1.45, enough for two runs of a repeating 0.5 s callback, so a count of 1 shows
    // that the entry ended after its first run.
    director().run(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatCountAndDelay) {
    std::vector<double> at;
    // The 0.5 s delay takes the place of the first interval and is not added to it: the runs come
    // at 0.5, 0.6 and 0.7. The 2 counts repeats after the first run.
    addNode()->schedule([&](float) { at.push_back(director().gameTime()); }, "r", 0.1f, 2, 0.5f);
    director().run(2.0);
    ASSERT_EQ(at.size(), 3u);  // first run plus two repeats
    EXPECT_NEAR(at[0], 0.5, 1e-6);
    EXPECT_NEAR(at[2], 0.7, 1e-6);
}

TEST_F(SchedulerTest, UnscheduledDuringFrameDoesNotRunAgainThatFrame) {
    qe::Node* n = addNode();
    int a = 0, b = 0;
    // "a" was scheduled first with equal priority, so it runs before "b" and can remove it in
    // time. Its own three runs go on, as 0.35 s holds three whole 0.1 s intervals.
    n->schedule([&](float) { ++a; n->unschedule("b"); }, "a", 0.1f);
    n->schedule([&](float) { ++b; }, "b", 0.1f);
    director().step(0.35);  // both due three times; "a" removes "b" on its first run
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, CallbackCanUnscheduleItselfAndScheduleAnother) {
    qe::Node* n = addNode();
    int first = 0, second = 0;
    n->schedule([&](float) {
        ++first;
        // The body still reads its captures after this call, so the running callback must outlive
        // the removal of its entry. The removal also cancels the catch-up: 0.5 s would hold five
        // runs, but one is expected.
        n->unschedule("first");
        n->schedule([&](float) { ++second; }, "second");
    }, "first", 0.1f);
    director().step(0.5);  // the new callback waits for the next frame
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    director().step(0.01);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, UpdateOverrideRunsEveryFrameWithDt) {
    struct Counter : qe::Node {
        int frames = 0;
        double total = 0;
        void update(float dt) override { ++frames; total += dt; }
    };
    auto* c = qe::create<Counter>();
    scene->addChild(c);
    c->scheduleUpdate();
    // Three default frames of 1/60 s make 0.05 s, and the 0.5 s step below brings the total to
    // 0.55. That long step is still a single update call, with no catch-up.
    director().stepFrames(3);
    director().step(0.5);
    EXPECT_EQ(c->frames, 4);
    EXPECT_NEAR(c->total, 0.55, 1e-6);
    c->unscheduleUpdate();
    director().step();
    EXPECT_EQ(c->frames, 4);
}

TEST_F(SchedulerTest, StoppedLoopIgnoresSteps) {
    int calls = 0;
    addNode()->schedule([&](float) { ++calls; }, "t");
    // Steps made while stopped are lost and not saved up: after the restart one step gives one
    // call, not six.
    director().stopLoop();
    director().stepFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director().gameTime(), 0.0);
    director().startLoop();
    director().step();
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, NegativeAndNonFiniteStepsPassNoTime) {
    int calls = 0;
    addNode()->schedule([&](float) { ++calls; }, "t", 0.1f);
    for (double dt : {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        director().step(dt);  // an endless catch-up before
    EXPECT_EQ(director().gameTime(), 0.0);
    EXPECT_EQ(calls, 0);
    director().run(std::numeric_limits<double>::infinity());
    // The three bad steps still count as frames although they pass no time, while run with an
    // infinite length adds none.
    EXPECT_EQ(director().frameCount(), 3u);
    director().step(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, FrameHooksRunBeforeSchedules) {
    std::vector<std::string> order;
    int id = director().addFrameHook([&](double) { order.push_back("hook"); });
    // The hook is removed before the second step, so that step adds just "schedule" to the list.
    addNode()->schedule([&](float) { order.push_back("schedule"); }, "t");
    director().step();
    director().removeFrameHook(id);
    director().step();
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "schedule", "schedule"}));
}

}  // namespace

namespace {

// A finished once-callback holding the last reference to a node with live schedules: the
// node's clean-up unschedules while the finished entry is being dropped.
TEST_F(SchedulerTest, DroppingACallbackThatFreesAScheduledNodeKeepsTheListWhole) {
    // Hides the fixture's member of the same name; the nodes below hang on this scene.
    auto* scene = qe::Scene::create();
    director().runScene(scene);
    auto* holder = qe::Node::create();
    auto* other = qe::Node::create();
    scene->addChild(holder);
    scene->addChild(other);
    qe::Ref<qe::Node> captive(qe::Node::create());
    int captiveTicks = 0;
    captive->schedule([&captiveTicks](float) { ++captiveTicks; }, "tick", 0.01f);
    // The lambda's copy of the reference keeps the captive node alive once the local one is
    // cleared below. Dropping this entry after its run at 0.05 s destroys the lambda and with it
    // that reference.
    holder->scheduleOnce([keep = captive](float) { (void)keep; }, "once", 0.05f);
    captive = nullptr;
    int otherTicks = 0;
    // Scheduled last, so its entry lies behind the ones being removed. Sixty default steps make 1
    // s, and a lost or skipped entry would show as fewer than ten ticks.
    other->schedule([&otherTicks](float) { ++otherTicks; }, "tick", 0.1f);
    for (int i = 0; i < 60; ++i) director().step();
    EXPECT_EQ(otherTicks, 10);
    EXPECT_FALSE(holder->isScheduled("once"));
}

}  // namespace

namespace {

// An every-frame callback that owes its frames to a debt, against its twin called every frame:
// the frames played when the debt is settled must be the frames the twin was called with,
// whatever is paused, resumed or settled during a frame before or after their turn.
TEST_F(SchedulerTest, AnOwingCallbackIsOwedExactlyTheFramesItWouldHaveRun) {
    auto& scheduler = director().scheduler();
    std::vector<float> eager;
    std::vector<float> lazy;
    // The debt plays each owed frame through this lambda, into the same list that the direct calls
    // fill, so a wrong order shows up as well as a wrong count.
    qe::FrameDebt debt([&lazy](float dt) { lazy.push_back(dt); });
    qe::Node* twin = addNode();
    qe::Node* owing = addNode();
    twin->schedule([&](float dt) { eager.push_back(dt); }, "frame");
    qe::Scheduler::Options o;
    o.debt = &debt;
    scheduler.schedule(owing, "frame", [&](float dt) {
        // Older owed frames must be played before the current one is recorded, or lazy would be
        // out of order after a switch from owing to direct calls.
        debt.settle();
        lazy.push_back(dt);
    }, o);

    int pass = 0;
    // (pass, before the two or after them, what happens to both)
    struct Step {
        int pass;
        bool before;
        const char* what;
    };
    const Step steps[] = {
        {3, true, "pause"},   {5, false, "resume"}, {7, true, "pause"},    {7, false, "resume"},
        {9, false, "pause"},  {10, true, "resume"}, {12, true, "settle"},  {14, true, "call"},
        {16, false, "owe"},   {18, false, "call"},  {19, true, "owe"},     {21, false, "settle"},
    };
    // Pausing at 3 before the pair's turn and resuming at 5 after it skips passes 3, 4 and 5, and
    // the two actions at 7 skip one more. Pausing after pass 9 and resuming before 10 skips
    // nothing. "call" clears the debt, so the callback runs directly in passes 14 to 16, and "owe"
    // hands the debt back.
    auto act = [&](bool before) {
        for (const Step& s : steps) {
            if (s.pass != pass || s.before != before) continue;
            const std::string what = s.what;
            if (what == "pause") {
                twin->pause();
                owing->pause();
            } else if (what == "resume") {
                twin->resume();
                owing->resume();
            } else if (what == "settle") {
                debt.settle();
            } else {
                scheduler.setDebt(owing, "frame", what == "owe" ? &debt : nullptr);
            }
        }
    };
    // Priorities -1 and 1 put these two around the pair, which runs at 0. They sit on nodes of
    // their own, so pausing the pair does not stop them.
    addNode()->schedule([&](float) {
        ++pass;
        act(true);
    }, "before", 0.f, qe::Node::kRepeatForever, 0.f, -1);
    addNode()->schedule([&](float) { act(false); }, "after", 0.f, qe::Node::kRepeatForever, 0.f, 1);

    for (int i = 0; i < 24; ++i) director().step(1.0 / 60);
    debt.settle();
    EXPECT_EQ(lazy, eager);
    EXPECT_FALSE(debt.owed());
    // Frame times that keep changing: more runs than the clock keeps.
    for (int i = 0; i < 70; ++i) director().step(1.0 / 60 + i * 1e-4);
    EXPECT_TRUE(debt.owed());
    debt.settle();
    EXPECT_EQ(lazy, eager);
    EXPECT_EQ(eager.size(), 24u - 4u + 70u) << "paused over passes 3 to 5 and 7, as the twin";

    // The twin runs once more in the next step while the owing callback is gone, which makes the
    // difference of one.
    owing->unscheduleAll();
    director().step(1.0 / 60);
    debt.settle();
    EXPECT_EQ(lazy.size(), eager.size() - 1) << "nothing is owed once unscheduled";
}

}  // namespace
