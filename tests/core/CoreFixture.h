#pragma once
// A clean profile for each test: a memory store, a recording host, a clock standing at a
// fixed local time, resources under "res". The harness puts the process state back after it.

#include <gtest/gtest.h>

#include <memory>

#include "core/BridgeState.h"
#include "core/HostNatives.h"
#include "core/PendingCredits.h"
#include "core/ServerClock.h"
#include "core/UserData.h"
#include "engine/host/HostChannel.h"
#include "engine/host/RecordingHostChannel.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SettingsStore.h"

namespace core_test {

// Installs a store as the process's and makes the profile and the pending credits follow it.
inline void useStore(std::shared_ptr<qe::SettingsStore> store) {
    qe::setCurrentSettings(std::move(store));
    UserData::getInstance()->reload();
    initBoughtItemJuntese();
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<qe::MemorySettingsStore>();
        useStore(store);
        host = std::make_shared<qe::RecordingHostChannel>();
        qe::setCurrentHost(host);
        clock = std::make_shared<qe::ManualClockSource>();
        ASSERT_TRUE(clock->setLocal(2024, 5, 1, 8, 30, 0));
        qe::Clock::setSource(clock);
        searchPaths = qe::Files::shared().searchPaths();
        qe::Files::shared().addSearchPath("res");  // as the launch does
    }

    void TearDown() override {
        setServerClockSource({});
        setProcessExit({});
        qe::Clock::setSource(nullptr);
        qe::setCurrentHost(nullptr);
        useStore(nullptr);
        qe::Files::shared().setSearchPaths(searchPaths);
    }

    UserData& profile() { return *UserData::getInstance(); }

    std::shared_ptr<qe::MemorySettingsStore> store;
    std::shared_ptr<qe::RecordingHostChannel> host;
    std::shared_ptr<qe::ManualClockSource> clock;
    std::vector<std::string> searchPaths;
};

}  // namespace core_test
