#pragma once
// The home scene on virtual time: a clean profile in a memory store, the recording host, a
// manual clock, sound on, no server, and every shared dialog made anew for each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/SceneTestBase.h"
#include "core/LoadingScene.h"
#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/LocalClock.h"
#include "engine/audio/Audio.h"
#include "engine/director/GLView.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Scene.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/AcrossBoostersBuyOkHmn.h"
#include "level/BakeRedBuyLayer.h"
#include "level/GameFoxPepperLayer.h"
#include "home/GameMonkeyLaterLayer.h"
#include "level/GamePiggyCarrotPotLayer.h"
#include "level/LakePlayLayer.h"
#include "shop/FlowerTimeData.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"
#include "dialogs/GameShoutLayer.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace home_test {

using qe::ui::TouchEventType;

class HomeTest : public core_test::SceneTestBase {
protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        // The dialogs, scene kinds and clocks a previous test left.
        resetGameProcessState();
        scene = runNewScene();
    }

    void TearDown() override {
        qe::Director::instance().reset();
        resetGameProcessState();
        SceneTestBase::TearDown();
    }

    // Writes settings before the home scene reads them.
    void set(const char* key, int value) {
        store->setInt(key, value);
        profile().reload();
    }
    int get(const char* key, int fallback = 0) { return store->getInt(key, fallback); }
    int now() { return getAllNao(); }

    template <class Home = TopicMapWaikikiLayer>
    Home* buildHome() {
        auto* home = qe::create<Home>();
        scene->addChild(home);
        return home;
    }

    // The home screen at level 8 with these coins and lives, a refill begun 600 s ago; the
    // host's and the sound's records start empty.
    TopicMapWaikikiLayer* homeWith(int coins, int lives, int livesType) {
        set("maxLevelId", 8);
        set("levelId", 8);
        set("goldCount", coins);
        set("livesNum", lives);
        set("lives_type", livesType);
        set("oldTime", now() - 600);
        TopicMapWaikikiLayer* h = buildHome();
        host->clear();
        qe::Audio::shared().recorder()->clear();
        return h;
    }

    // A fresh running scene with nothing of the previous home left.
    void freshScene() {
        qe::Director::instance().reset();
        releaseKeptInstances();
        scene = qe::Scene::create();
        qe::Director::instance().runScene(scene);
    }

    static void frames(int n) { qe::Director::instance().stepFrames(n); }
    static void step(double seconds) { qe::Director::instance().run(seconds); }
    static void back() { qe::Director::instance().input().keyReleased(qe::KeyCode::Back); }
    static bool tap(qe::Vec2 at) { return qe::Director::instance().input().tap(at); }
    // Taps the middle of the node as a player would.
    static bool tapNode(const qe::Node* node) {
        const qe::Rect box = node->worldBoundingBox();
        return tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    static std::string text(const qe::Node* root, const char* path) {
        return qe::nodeAt<qe::ui::Label>(root, path)->text();
    }
    static std::string running() {
        qe::Scene* s = qe::Director::instance().runningScene();
        return s ? s->name() : "";
    }

    std::vector<int> messages() { return host->messages(); }
    // The level starts told to the host (20001 + level index); dialogs send codes of their own.
    std::vector<int> levelStarts() {
        std::vector<int> out;
        for (int code : host->messages())
            if (code >= 20001 && code <= 20840) out.push_back(code);
        return out;
    }
    std::vector<std::string> statistics() {
        std::vector<std::string> out;
        for (const auto& call : host->calls())
            if (call.kind == qe::RecordingHostChannel::Call::Kind::Statistics)
                out.push_back(call.text);
        return out;
    }
    std::vector<int> levelsTold() {
        std::vector<int> out;
        for (const auto& call : host->calls())
            if (call.kind == qe::RecordingHostChannel::Call::Kind::Level)
                out.push_back(call.number);
        return out;
    }
    std::vector<std::string> effects() { return qe::Audio::shared().recorder()->effects(); }

    qe::Scene* scene = nullptr;
};

inline const std::string kClick = "pc_exp_maravilha.wav";

}  // namespace home_test
