// Test entry point. Every test runs with strict resources: a test that ends with a resource
// miss it did not declare (ResourceMisses::expect), or with a declared miss that never
// happened, fails. After each test the director is reset so that tests do not share scenes,
// schedules or actions.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ResourceMisses.h"
#include "engine/director/Director.h"

namespace {

class StrictResources : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { qe::ResourceMisses::instance().clear(); }

    void OnTestEnd(const testing::TestInfo&) override {
        auto& misses = qe::ResourceMisses::instance();
        for (const auto& m : misses.unexpected())
            ADD_FAILURE() << "unexpected resource miss: " << m.kind << " " << m.name;
        for (const auto& m : misses.outstanding())
            ADD_FAILURE() << "expected resource miss did not happen: " << m.kind << " " << m.name;
        qe::Director::instance().reset();
        misses.clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new StrictResources);
    return RUN_ALL_TESTS();
}
