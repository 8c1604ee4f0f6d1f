/*
 * Tests the fault register: what it logs and counts, and how declared faults are told apart from
 * surprises. A declaration is a piece of text that a later report has to contain. The
 * parameterised half hands the running scene to calls the engine must refuse, and checks that the
 * declared fault arrived and that the scene gained no child.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Faults.h"
#include "engine/base/Log.h"

using namespace qe;

namespace {

TEST(Faults, AReportIsLoggedCountedAndUnexpectedUnlessDeclared) {
    Faults& faults = Faults::instance();
    LogCapture log;
    faults.expect("has a parent");
    reportFault("addChild: node 'a' already has a parent; ignored");
    reportFaultf("object %d released more often than retained", 7);
    faults.expect("never reported");

    EXPECT_TRUE(log.contains("fault addChild: node 'a' already has a parent; ignored"));
    // Both reports count, declared or not; the declaration only keeps the first out of
    // unexpected().
    EXPECT_EQ(faults.count(), 2u);
    EXPECT_TRUE(faults.has("object 7 released"));
    EXPECT_EQ(faults.unexpected(), std::vector<std::string>{"object 7 released more often than retained"});
    EXPECT_EQ(faults.outstanding(), std::vector<std::string>{"never reported"});
    faults.clear();  // what this test provoked is not the harness's to fail
}

struct ImpossibleCall {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* fault;
    std::function<void(Node* scene)> call;
};

class EngineFaults : public EngineTest, public testing::WithParamInterface<ImpossibleCall> {};

// Each call is refused as before; the fault is what the harness would fail a test on.
TEST_P(EngineFaults, AreReportedAndChangeNothing) {
    // Declared before the call, so that the report finds its match and outstanding() is empty
    // afterwards.
    Faults::instance().expect(GetParam().fault);
    GetParam().call(scene.get());
    EXPECT_TRUE(Faults::instance().outstanding().empty()) << "no fault: " << GetParam().fault;
    EXPECT_EQ(scene->childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EngineFaults,
    testing::Values(
        ImpossibleCall{"NullChild", "null child", [](Node* s) { s->addChild(nullptr); }},
        ImpossibleCall{"OwnChild", "its own child", [](Node* s) { s->addChild(s); }},
        ImpossibleCall{"NullTouchListener", "null listener", [](Node* s) { s->addTouchListener(nullptr); }},
        ImpossibleCall{"NullKeyListener", "null listener", [](Node* s) { s->addKeyListener(nullptr); }},
        ImpossibleCall{"StepInsideAFrame", "inside a frame",
                       [](Node* s) {
                           int frames = 0;
                           s->schedule(
                               [&frames](float) {
                                   // Counted before the nested step: had that step run a frame,
                                   // this callback would be entered again and frames would pass 1.
                                   ++frames;
                                   Director::instance().step(1.0 / 60);
                               },
                               "reenter");
                           Director::instance().step(1.0 / 60);
                           // The callback refers to the local counter, so it must not stay
                           // scheduled after this function returns.
                           s->unschedule("reenter");
                           EXPECT_EQ(frames, 1);
                           EXPECT_EQ(Director::instance().frameCount(), 1u);
                       }}),
    [](const testing::TestParamInfo<ImpossibleCall>& info) { return std::string(info.param.name); });

}  // namespace
