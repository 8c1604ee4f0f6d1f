#pragma once
// The coin-drop scene over the home tests' clean profile: built the way the scene router
// builds it, with fixed random seeds.

#include <gtest/gtest.h>

#include <string>

#include "HomeFixture.h"
#include "core/BoosterStock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "home/GameJackpotScene.h"
#include "home/JackpotBoard.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

namespace coin_drop_test {

using State = GameJackpotScene::DropState;

// The counts a prize can change.
struct Holdings {
    int coins = 0;
    int freeDrops = 0;
    int storedLives = 0;
    int boosters = 0;
    bool operator==(const Holdings&) const = default;
};

class CoinDropTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        qe::seedRandom48(7);
        qe::srand31(7);
    }
    void TearDown() override {
        layer = nullptr;
        HomeTest::TearDown();
    }

    // The scene as the router makes it, running.
    void open() {
        qe::Scene* scene = GameJackpotScene::createScene();
        qe::Director::instance().runScene(scene);
        layer = nullptr;
        for (qe::Node* child : scene->children())
            if (auto* l = dynamic_cast<GameJackpotScene*>(child)) layer = l;
        ASSERT_NE(layer, nullptr);
    }

    int coins() { return profile().getDialogoCount(); }
    static int freeDrops() { return jackpot::freeDrops(); }
    Holdings holdings() {
        int boosters = 0;
        for (int b = 0; b <= static_cast<int>(StockBooster::Fireball); ++b) boosters += boosterStock(static_cast<StockBooster>(b));
        return {coins(), freeDrops(), getExpressaoInt("jackpotLives", 0), boosters};
    }

    static void run(double seconds) { qe::Director::instance().run(seconds); }
    void tapDrop() { tapNode(layer->dropButton()); }
    // Steps until the drop under way has ended (a prize or the watchdog); false on time-out.
    bool runUntilEnded(double seconds = 40.0) {
        const int before = layer->dropsEnded();
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (layer->dropsEnded() > before) return true;
            qe::Director::instance().step(1.0 / 60);
        }
        return false;
    }
    bool runUntilIdle(double seconds = 10.0) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (layer->dropState() == State::Idle) return true;
            qe::Director::instance().step(1.0 / 60);
        }
        return false;
    }
    // Idle with the last prize's panel gone, so that a tap reaches the board's buttons.
    bool runUntilReady(double seconds = 12.0) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (layer->dropState() == State::Idle && !layer->successPanel()->isVisible()) return true;
            qe::Director::instance().step(1.0 / 60);
        }
        return false;
    }
    // After the release: the ball moved by hand to a place in the board's node.
    void placeBall(qe::Vec2 at, bool gravity = true) {
        layer->ball()->setPosition(at);
        layer->ball()->physicsBody()->setVelocity({0, 0});
        layer->ball()->physicsBody()->setGravityEnable(gravity);
    }
    int effectCount(const std::string& file) {
        int n = 0;
        for (const std::string& e : qe::Audio::shared().recorder()->effects()) n += e == file;
        return n;
    }

    GameJackpotScene* layer = nullptr;
};

}  // namespace coin_drop_test
