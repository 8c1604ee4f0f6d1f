// Run by the java_host_natives test on the profile its JVM left behind; disabled otherwise.
#include <cstdlib>
#include <memory>

#include "CoreFixture.h"
#include "core/SettingsHelpers.h"
#include "engine/services/SqliteSettingsStore.h"

namespace {

// Reads a profile folder named by an environment variable, so it needs the earlier run to have
// filled it. Items come out in the order they were bought, and -1 marks the end. Taking them
// changes the stored profile, so the test can't simply be repeated on the same folder.
TEST(JavaHostProfile, DISABLED_HoldsBothLaunchesAndEveryCredit) {
    const char* profile = std::getenv("QUILLORA_JAVA_PROFILE");
    ASSERT_NE(profile, nullptr);
    auto store = std::make_shared<qe::SqliteSettingsStore>(std::string(profile) + "/settings.db");
    ASSERT_TRUE(store->isPersistent());
    core_test::useStore(store);
    EXPECT_EQ(getExpressaoInt("enter_times", 0), 2);
    EXPECT_EQ(getDefaultAtuacao("hasRun", 0), 1);
    EXPECT_EQ(getExpressaoInt("game_bought_item", -1), 7);
    EXPECT_EQ(getExpressaoInt("offerwall_got_coins", -1), 50);
    EXPECT_EQ(takePendingItem(), 7);
    EXPECT_EQ(takePendingItem(), 8);
    EXPECT_EQ(takePendingItem(), -1);
    core_test::useStore(nullptr);
}

}  // namespace
