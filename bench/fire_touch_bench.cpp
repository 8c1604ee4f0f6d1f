// Firing on the fullest board: the fire touch (touch began and ended: the aim, the shot's start
// and the fade started on every bubble's shadow), and the worst frame of that shot, from the
// touch until the board is ready for the next one, against the 1/60 s frame budget. Each
// iteration starts from a fresh board, so every shot meets the same board.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BoardBench.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardConstants.h"
#include "engine/input/InputDispatcher.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool readyForShot(const BankLayerWalnut* b) {
    return b->isTouchEnabled() && b->shot.canShoot && !b->shot.introRunning && !b->shot.readyMoving &&
           !b->shot.shotFlying && !b->turn.turnPending && b->shot.readyBubble &&
           b->shot.readyBubble->position() == board::kLauncher;
}

// A fresh fullest board, ready for its first shot; null when it never gets ready.
BankLayerWalnut* readyBoard() {
    BankLayerWalnut* board = bench::fullBoard()->board();
    for (int i = 0; i < 600 && !readyForShot(board); ++i) qe::Director::instance().step(kFrame);
    return readyForShot(board) ? board : nullptr;
}

// Straight up, into the cluster.
const qe::Vec2 kAim = board::kLauncher + qe::Vec2{0.f, 400.f};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_FireTouchFullBoard(benchmark::State& state) {
    auto& input = qe::Director::instance().input();
    for (auto _ : state) {
        BankLayerWalnut* board = readyBoard();
        if (board == nullptr) {
            state.SkipWithError("the board never got ready for a shot");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        input.touchBegan(kAim);
        input.touchEnded(kAim);
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
        if (!board->shot.shotFlying) {
            state.SkipWithError("the touch did not fire");
            break;
        }
        bench::tearDown();
    }
    bench::tearDown();
}
BENCHMARK(BM_FireTouchFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_ShotWorstFrameFullBoard(benchmark::State& state) {
    auto& director = qe::Director::instance();
    double worstOfAll = 0;
    int frames = 0;
    for (auto _ : state) {
        BankLayerWalnut* board = readyBoard();
        if (board == nullptr) {
            state.SkipWithError("the board never got ready for a shot");
            break;
        }
        director.input().touchBegan(kAim);
        director.input().touchEnded(kAim);
        double worst = 0;
        frames = 0;
        do {
            const auto start = std::chrono::steady_clock::now();
            director.step(kFrame);
            worst = std::max(worst, seconds(std::chrono::steady_clock::now() - start));
            ++frames;
        } while (!readyForShot(board) && frames < 600);
        state.SetIterationTime(worst);
        worstOfAll = std::max(worstOfAll, worst);
        bench::tearDown();
    }
    state.counters["frames"] = frames;
    state.counters["worst_budget_pct"] = worstOfAll / kFrame * 100.0;
    bench::tearDown();
}
BENCHMARK(BM_ShotWorstFrameFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
