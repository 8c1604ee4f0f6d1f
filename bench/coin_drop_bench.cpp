// The coin-drop board: one frame of the scene while the ball is in play (the obstacles, the
// bodies' poses, three physics substeps, the contacts), the physics world's step alone, and
// 1000 drops one after another, as game seconds simulated per wall-clock second.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/SceneGlobals.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "home/GameJackpotScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

GameJackpotScene* openBoard(qe::Scene*& scene) {
    qe::setCurrentSettings(std::make_shared<qe::MemorySettingsStore>());
    UserData::getInstance()->reload();
    UserData::getInstance()->setTorontoCount(999999);
    qe::Files::shared().addSearchPath("res");
    qe::seedRandom48(7);
    qe::srand31(7);
    auto& director = qe::Director::instance();
    director.reset();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    scene = GameJackpotScene::createScene();
    director.runScene(scene);
    for (qe::Node* child : scene->children())
        if (auto* layer = dynamic_cast<GameJackpotScene*>(child)) return layer;
    return nullptr;
}

// Keeps a ball in play: a new drop as soon as the board is idle again.
void keepDropping(GameJackpotScene* layer) {
    if (layer->dropState() == GameJackpotScene::DropState::Idle)
        layer->onPatimDropTouch(nullptr, qe::ui::TouchEventType::Ended);
}

void tearDown() {
    qe::Director::instance().reset();
    qe::setCurrentSettings(nullptr);
    UserData::getInstance()->reload();
}

// One frame of the coin-drop scene with the ball in play.
void BM_CoinDropFrame(benchmark::State& state) {
    qe::Scene* scene = nullptr;
    GameJackpotScene* layer = openBoard(scene);
    auto& director = qe::Director::instance();
    for (auto _ : state) {
        keepDropping(layer);
        director.step(kFrame);
    }
    state.SetLabel("one frame of the scene, ball in play");
    tearDown();
}
BENCHMARK(BM_CoinDropFrame)->Unit(benchmark::kMicrosecond);

// One frame of the coin-drop physics world alone (three substeps).
void BM_CoinDropPhysicsStep(benchmark::State& state) {
    qe::Scene* scene = nullptr;
    GameJackpotScene* layer = openBoard(scene);
    auto& director = qe::Director::instance();
    qe::PhysicsWorld* world = scene->physicsWorld();
    int frame = 0;
    for (auto _ : state) {
        // The scene's own frame every tenth step keeps the drops and the obstacles going.
        if (++frame % 10 == 0) {
            state.PauseTiming();
            keepDropping(layer);
            director.step(kFrame);
            state.ResumeTiming();
        }
        world->step(kFrame);
    }
    state.SetLabel("one frame of the physics world: 3 substeps");
    tearDown();
}
BENCHMARK(BM_CoinDropPhysicsStep)->Unit(benchmark::kMicrosecond);

// 1000 drops one after another, as game seconds simulated per wall-clock second.
void BM_CoinDrop1000Drops(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        qe::Scene* scene = nullptr;
        GameJackpotScene* layer = openBoard(scene);
        auto& director = qe::Director::instance();
        const double start = director.gameTime();
        while (layer->dropsEnded() < 1000) {
            keepDropping(layer);
            director.step(kFrame);
        }
        gameSeconds += director.gameTime() - start;
        tearDown();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.SetLabel("1000 drops, one after another");
}
BENCHMARK(BM_CoinDrop1000Drops)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
