// One frame of the level scene (board, in-level panel, mascot and the level tick) while a shot
// is under way on the fullest level of the table, level index 819: from the release of the
// touch until the board takes the next one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "board/BoardMoveScout.h"
#include "board/BoardPlayHost.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SettingsStore.h"
#include "level/BreatheLoseLayer.h"
#include "level/GameBadCheer.h"
#include "level/GamePassLayer.h"

namespace {

constexpr int kFullestLevel = 819;

GameBadCheer* enterFullestLevel() {
    auto& director = qe::Director::instance();
    director.reset();
    UserData::getInstance()->setLevelPronunciar(kFullestLevel);
    UserData::getInstance()->setLivesNebuloso(5);
    qe::Scene* scene = GameBadCheer::createScene();
    director.runScene(scene);
    auto* level = dynamic_cast<GameBadCheer*>(scene->children().front());
    for (int i = 0; i < 60 * 20 && !level->boardTakesTouch(); ++i) director.step(1.0 / 60.0);
    return level;
}

// The look-ahead's best aim, fired as a real touch; whether it launched the bubble. The touch
// lies on the aim within 150 of the launcher's column, clear of the booster buttons at the
// sides (a touch there opens a purchase dialog and fires nothing).
bool fireBestShot(GameBadCheer* level) {
    BankLayerWalnut* board = level->board();
    BoardMoveScout scout(board);
    qe::Vec2 best{0, 1};
    int bestScore = -1;
    for (int deg = -60; deg <= 60; deg += 4) {
        const float r = static_cast<float>(deg) * 3.14159265f / 180.f;
        const qe::Vec2 d{std::sin(r), std::cos(r)};
        const ScoutOutcome o = scout.evaluate(d, board->shot.readyBubble->getType());
        const int score = o.freed * 1000 + o.burst + o.dropped;
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    auto& input = qe::Director::instance().input();
    const float reach = std::abs(best.x) > 0.375f ? 150.f / std::abs(best.x) : 400.f;
    const qe::Vec2 p = board::kLauncher + best * reach;
    input.touchBegan(p);
    input.touchEnded(p);
    return board->shot.shotFlying;
}

// One frame of the level scene on level 819 while a fired shot is under way.
void BM_LevelSceneFrameDuringAShot(benchmark::State& state) {
    qe::setCurrentSettings(std::make_shared<qe::MemorySettingsStore>());
    UserData::getInstance()->reload();
    qe::Files::shared().addSearchPath("res");
    qe::Clock::setSource(std::make_shared<VirtualTimeClockSource>(1700000000LL * 1000000));
    auto& director = qe::Director::instance();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    GameBadCheer* level = enterFullestLevel();
    long shots = 0;
    long frames = 0;
    for (auto _ : state) {
        if (level->boardTakesTouch()) {
            state.PauseTiming();
            if (!fireBestShot(level)) {
                state.ResumeTiming();
                state.SkipWithError("the touch did not fire");
                break;
            }
            ++shots;
            state.ResumeTiming();
        } else if (level->levelDecided()) {
            state.PauseTiming();
            level = enterFullestLevel();
            state.ResumeTiming();
            continue;
        }
        director.step(1.0 / 60.0);
        ++frames;
    }
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["frames_per_shot"] = shots > 0 ? static_cast<double>(frames) / static_cast<double>(shots) : 0.0;
    director.reset();
    GamePassLayer::releaseInstance();
    BreatheLoseLayer::releaseInstance();
    qe::Clock::setSource(nullptr);
}
BENCHMARK(BM_LevelSceneFrameDuringAShot)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
