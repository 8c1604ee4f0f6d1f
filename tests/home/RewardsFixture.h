#pragma once
// The home scene with its reward features: a server clock that a test sets like a server
// reply, and the treasure-box pop-up made anew for each home.

#include <string>

#include "HomeFixture.h"
#include "core/ServerClock.h"
#include "home/PassportTreasureBoxNurse.h"

namespace home_test {

class RewardsTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        PassportTreasureBoxNurse::releaseInstance();
        setServerClockSource([] {
            return ServerClockReading{FlowerTimeData::netTimeIsReady(), FlowerTimeData::getNetTimeAllSecs(),
                                      FlowerTimeData::m_year};
        });
    }

    void TearDown() override {
        PassportTreasureBoxNurse::releaseInstance();
        HomeTest::TearDown();
    }

    // The server's configuration reply of a launch: its date, counted on from there.
    static void serverAt(const std::string& date) {
        FlowerTimeData::getInstance()->parseTime(date);
        FlowerTimeData::isReady = true;
        FlowerTimeData::m_time = 0;
    }
    // Server seconds go on only with the scenes' one-second ticks; this stands in for them.
    static void serverTicks(int seconds) { FlowerTimeData::m_time += seconds; }

    // A new launch of the game: nothing of the last run but the profile.
    TopicMapWaikikiLayer* launch() {
        freshScene();
        PassportTreasureBoxNurse::releaseInstance();
        gameSceneType = 0;
        gameBackType = 0;
        return buildHome();
    }

    // Back on the home screen after a level: the reason and the level to play next.
    TopicMapWaikikiLayer* arrive(int backType, int level) {
        freshScene();
        PassportTreasureBoxNurse::releaseInstance();
        set("levelId", level);
        set("maxLevelId", std::max(level, get("maxLevelId")));
        gameSceneType = 2;
        gameBackType = backType;
        host->clear();
        return buildHome();
    }

    static qe::Node* node(const qe::Node* root, const char* path) { return qe::findNode(root, path); }
    static bool shown(const qe::Node* root, const char* path) {
        const qe::Node* n = qe::findNode(root, path);
        return n && n->isVisibleInTree();
    }
    int coins() { return get("goldCount"); }
};

}  // namespace home_test
