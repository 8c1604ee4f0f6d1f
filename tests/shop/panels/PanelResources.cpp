// The promotion panels are process-wide and build their nodes from the resources when first
// used, whichever test that is; the resource search path is set for the whole run, as the
// launch does.
#include <gtest/gtest.h>

#include "engine/services/Files.h"

namespace {

class ResourceSearchPath : public testing::Environment {
public:
    void SetUp() override { qe::Files::shared().addSearchPath("res"); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ResourceSearchPath);

}  // namespace
