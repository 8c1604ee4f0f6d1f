// The board in play: one shot's resolution on a full board (the match, the burst with its
// scores and pops started, and the drop search, without waiting for any animation), with a
// burst and with no match, one frame of a full board at rest, the solver's look-ahead for one
// move, and two whole turns of the full board from the moment they start to their decision:
// the four-lantern merge shot and the lightning.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "BoardBench.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardMoveScout.h"
#include "engine/input/InputDispatcher.h"

namespace {

using bench::fullBoard;
using bench::tearDown;

// Each iteration plays the same shot on a fresh board: the burst leaves popped bubbles, their
// running pops and the turn's state behind, so a board is never shot twice. The shot lands
// straight up, under the cluster; with `match` it takes its upper neighbour's colour, else a
// colour none of its neighbours has. Only the resolution is timed (by the clock around it:
// pausing the benchmark's own timers costs more than the resolution).
void shotResolution(benchmark::State& state, bool match) {
    int removed = 0;
    int group = 0;
    std::vector<double> times;
    for (auto _ : state) {
        BankLayerWalnut* board = fullBoard()->board();
        const board::Cell landing = board->predictLanding({0.f, 1.f});
        board::Cell around[6];
        BankLayerWalnut::neighbours(landing.row, landing.col, board->rowUnshifted(landing.row), around);
        bool near[8] = {};
        BubbleType colour = BUBBLE_RED;
        for (const board::Cell& n : around)
            if (BlackboardBlack* b = board->bubbleAt(n.row, n.col); b && bubble_kind::isColour(b->getType())) {
                colour = b->getType();
                if (colour < 8) near[colour] = true;
            }
        if (!match)
            for (BubbleType c : {BUBBLE_RED, BUBBLE_GREEN, BUBBLE_BLUE, BUBBLE_YELLOW})
                if (!near[c]) colour = c;
        qe::Ref<BlackboardBlack> shot = BlackboardBlack::initWithType(colour);
        shot->setFlag(board->rowUnshifted(landing.row));
        board->addChild(shot.get(), 1);
        // The cells as they were, read the way a shot's flight reads the cluster before it
        // lands, so the resolution does not pay for a board it has never seen.
        std::vector<BlackboardBlack*> before(board::kRows * board::kCols);
        int seen = 0;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kCols; ++c) {
                BlackboardBlack* b = board->grid.cells[r][c].get();
                before[r * board::kCols + c] = b;
                if (b) seen += b->getType() + b->getSubType() + b->getFlag() + static_cast<int>(b->childCount());
            }
        benchmark::DoNotOptimize(seen);

        const auto start = std::chrono::steady_clock::now();
        board->putInCell(landing.row, landing.col, shot.get());
        g_sameBubbleCount = 0;
        board->findTheSameColapso(landing.row, landing.col, shot->getFlag(), colour);
        group = g_sameBubbleCount;
        board->deleteTheChegarBubble(landing.row, landing.col, shot->getFlag());
        board->turn.dropDoneThisTurn = false;
        board->OusarDownBubble();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        times.push_back(took);

        removed = 0;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kCols; ++c) {
                BlackboardBlack* b = before[r * board::kCols + c];
                removed += b != nullptr && board->grid.cells[r][c].get() != b;
            }
        shot = nullptr;
        tearDown();
    }
    state.counters["group"] = group;
    state.counters["bubbles_removed"] = removed;
    // The median: on a shared machine a few iterations are cut by other work.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    state.counters["median_us"] = times.empty() ? 0.0 : times[times.size() / 2] * 1e6;
}

void BM_ShotResolutionFullBoard(benchmark::State& state) { shotResolution(state, true); }
BENCHMARK(BM_ShotResolutionFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseManualTime();

void BM_ShotNoMatchFullBoard(benchmark::State& state) { shotResolution(state, false); }
BENCHMARK(BM_ShotNoMatchFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseManualTime();

void BM_FrameOfAFullBoard(benchmark::State& state) {
    fullBoard();
    auto& director = qe::Director::instance();
    for (auto _ : state) director.step(1.0 / 60.0);
    tearDown();
}
BENCHMARK(BM_FrameOfAFullBoard)->Unit(benchmark::kMicrosecond);

// One move of the solver: the look-ahead takes its copy of the board and weighs every aim
// for the ready bubble's colour.
void BM_SolverMove(benchmark::State& state) {
    BoardPlayHost* host = fullBoard();
    BankLayerWalnut* board = host->board();
    const BubbleType colour = board->shot.readyBubble->getType();
    for (auto _ : state) {
        BoardMoveScout scout(board);
        int best = -1;
        for (int deg = -64; deg <= 64; ++deg) {
            const double a = deg * 3.14159265358979 / 180.0;
            const ScoutOutcome o = scout.evaluate({static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))}, colour);
            best = std::max(best, o.freed * 10000 + o.burst + o.dropped);
        }
        benchmark::DoNotOptimize(best);
    }
    tearDown();
}
BENCHMARK(BM_SolverMove)->Unit(benchmark::kMicrosecond);

// Frames of a turn until it is decided and touches come back; returns the frames stepped.
int stepTurn(BoardPlayHost* host) {
    auto& director = qe::Director::instance();
    BankLayerWalnut* board = host->board();
    int frames = 0;
    for (director.step(1.0 / 60.0), ++frames; frames < 60 * 30; ++frames) {
        if (host->levelComplete() || host->outOfShotsOffers() > 0) break;
        if (board->isTouchEnabled() && !board->turn.turnPending && !board->shot.shotFlying) break;
        director.step(1.0 / 60.0);
    }
    return frames;
}

int bubblesOn(BankLayerWalnut* board) {
    int n = 0;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) n += board->grid.cells[r][c] != nullptr;
    return n;
}

// One turn per iteration on a fresh full board: `start` begins it.
template <class Start>
void wholeTurn(benchmark::State& state, Start start) {
    int frames = 0;
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardPlayHost* host = fullBoard();
        const int before = bubblesOn(host->board());
        state.ResumeTiming();
        start(host->board());
        frames = stepTurn(host);
        state.PauseTiming();
        removed = before - bubblesOn(host->board());
        tearDown();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["bubbles_removed"] = removed;
}

void BM_MergeTurnFullBoard(benchmark::State& state) {
    wholeTurn(state, [](BankLayerWalnut* board) {
        board->onBtnParrot();
        auto& input = qe::Director::instance().input();
        input.touchBegan({360, 1000});
        input.touchEnded({360, 1000});
    });
}
BENCHMARK(BM_MergeTurnFullBoard)->Unit(benchmark::kMillisecond);

void BM_LightningTurnFullBoard(benchmark::State& state) {
    wholeTurn(state, [](BankLayerWalnut* board) { board->showLightningCenoura(); });
}
BENCHMARK(BM_LightningTurnFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
