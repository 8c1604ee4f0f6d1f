// Test entry point. Every test runs with strict resources and fails on faults: a test that
// ends with a resource miss or a fault it did not declare (ResourceMisses::expect,
// Faults::expect), or with a declared one that never happened, fails. After each test the
// director is reset and the game's process state is put back as the library's load left it,
// so that tests share no scenes, schedules, actions, kept dialogs or globals.
#include <gtest/gtest.h>

#include <string>

#include "core/ProcessState.h"
#include "engine/base/Faults.h"
#include "engine/base/ResourceMisses.h"
#include "engine/director/Director.h"

namespace {

class StrictChecks : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        qe::ResourceMisses::instance().clear();
        qe::Faults::instance().clear();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        qe::Director::instance().reset();
        resetGameProcessState();
        auto& misses = qe::ResourceMisses::instance();
        for (const auto& m : misses.unexpected())
            ADD_FAILURE() << "unexpected resource miss: " << m.kind << " " << m.name;
        for (const auto& m : misses.outstanding())
            ADD_FAILURE() << "expected resource miss did not happen: " << m.kind << " " << m.name;
        misses.clear();
        auto& faults = qe::Faults::instance();
        for (const auto& f : faults.unexpected()) ADD_FAILURE() << "unexpected fault: " << f;
        for (const auto& f : faults.outstanding()) ADD_FAILURE() << "expected fault did not happen: " << f;
        faults.clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new StrictChecks);
    return RUN_ALL_TESTS();
}
