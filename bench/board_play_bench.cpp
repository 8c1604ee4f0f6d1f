// The board in play: one shot's resolution on a full board (the match, the burst with its
// scores and pops started, and the drop search, without waiting for any animation), one
// frame of a full board at rest, and the solver's look-ahead for one move.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BoardBench.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardMoveScout.h"
#include "engine/input/InputDispatcher.h"

namespace {

using bench::fullBoard;
using bench::tearDown;

// Each iteration plays the same shot on a fresh board: the burst leaves popped bubbles, their
// running pops and the turn's state behind, so a board is never shot twice.
void BM_ShotResolutionFullBoard(benchmark::State& state) {
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BankLayerWalnut* board = fullBoard()->board();
        // A shot straight up lands under the cluster; it takes its upper neighbour's colour.
        const board::Cell landing = board->predictLanding({0.f, 1.f});
        BubbleType colour = BUBBLE_RED;
        board::Cell around[6];
        BankLayerWalnut::neighbours(landing.row, landing.col, board->rowUnshifted(landing.row), around);
        for (const board::Cell& n : around)
            if (BlackboardBlack* b = board->bubbleAt(n.row, n.col); b && bubble_kind::isColour(b->getType())) colour = b->getType();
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
        state.ResumeTiming();

        board->grid.cells[landing.row][landing.col] = shot;
        g_sameBubbleCount = 0;
        board->findTheSameColapso(landing.row, landing.col, shot->getFlag(), colour);
        board->deleteTheChegarBubble(landing.row, landing.col, shot->getFlag());
        board->turn.dropDoneThisTurn = false;
        board->OusarDownBubble();

        state.PauseTiming();
        removed = 0;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kCols; ++c) {
                BlackboardBlack* b = before[r * board::kCols + c];
                removed += b != nullptr && board->grid.cells[r][c].get() != b;
            }
        shot = nullptr;
        tearDown();
        state.ResumeTiming();
    }
    state.counters["bubbles_removed"] = removed;
}
BENCHMARK(BM_ShotResolutionFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_FrameOfAFullBoard(benchmark::State& state) {
    fullBoard();
    auto& director = qe::Director::instance();
    for (auto _ : state) director.step(1.0 / 60.0);
    tearDown();
}
BENCHMARK(BM_FrameOfAFullBoard)->Unit(benchmark::kMicrosecond);

void BM_SolverMove(benchmark::State& state) {
    BoardPlayHost* host = fullBoard();
    BankLayerWalnut* board = host->board();
    BoardMoveScout scout(board);
    const BubbleType colour = board->shot.readyBubble->getType();
    for (auto _ : state) {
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
BENCHMARK(BM_SolverMove)->Unit(benchmark::kMillisecond);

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
