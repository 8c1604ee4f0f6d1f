// Firing on the fullest board: the fire touch (touch began and ended: the aim, the shot's start
// and the fade started on every bubble's shadow), and the worst frame of that shot, from the
// touch until the board is ready for the next one, against the 1/60 s frame budget. Each
// iteration starts from a fresh board, so every shot meets the same board. Times are the
// thread's processor time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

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

// The thread's own processor time: on a shared machine, time spent waiting for a processor
// would otherwise count as the game's.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The machine may be shared: the median of the iterations is the steadier figure.
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The fire touch alone (began and ended) on the full board, in thread processor time.
void BM_FireTouchFullBoard(benchmark::State& state) {
    auto& input = qe::Director::instance().input();
    std::vector<double> times;
    for (auto _ : state) {
        BankLayerWalnut* board = readyBoard();
        if (board == nullptr) {
            state.SkipWithError("the board never got ready for a shot");
            break;
        }
        const double start = threadSeconds();
        input.touchBegan(kAim);
        input.touchEnded(kAim);
        const double t = threadSeconds() - start;
        state.SetIterationTime(t);
        times.push_back(t * 1e6);
        if (!board->shot.shotFlying) {
            state.SkipWithError("the touch did not fire");
            break;
        }
        bench::tearDown();
    }
    state.counters["median_us"] = medianOf(times);
    bench::tearDown();
}
BENCHMARK(BM_FireTouchFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

// The worst frame of one shot on the full board, from its touch until the next is taken.
void BM_ShotWorstFrameFullBoard(benchmark::State& state) {
    auto& director = qe::Director::instance();
    std::vector<double> worsts;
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
            const double start = threadSeconds();
            director.step(kFrame);
            worst = std::max(worst, threadSeconds() - start);
            ++frames;
        } while (!readyForShot(board) && frames < 600);
        state.SetIterationTime(worst);
        worsts.push_back(worst);
        bench::tearDown();
    }
    state.counters["frames"] = frames;
    state.counters["median_us"] = medianOf(worsts) * 1e6;
    state.counters["median_budget_pct"] = medianOf(worsts) / kFrame * 100.0;
    bench::tearDown();
}
BENCHMARK(BM_ShotWorstFrameFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
