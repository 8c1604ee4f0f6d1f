// The board in play: one shot's resolution on a full board (the match, the burst with its
// scores and pops started, and the drop search, without waiting for any animation), with a
// burst and with no match, one frame of a full board at rest, the solver's look-ahead for one
// move, and two whole turns of the full board from the moment they start to their decision:
// the four-lantern merge shot and the lightning.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "BoardBench.h"
#include "board/BoardConstants.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardMoveScout.h"
#include "engine/input/InputDispatcher.h"

namespace {

using bench::fullBoard;
using bench::tearDown;

// A shot to resolve: its aim and its colour.
struct Shot {
    qe::Vec2 direction{0.f, 1.f};
    BubbleType colour = BUBBLE_RED;
};

// The bubbles of `colour` joined to a landing cell, counting the shot itself, as the cells lie
// before it lands.
int groupAt(BankLayerWalnut* board, board::Cell landing, BubbleType colour) {
    std::vector<board::Cell> open{landing};
    std::vector<bool> seen(board::kRows * board::kCols, false);
    seen[landing.row * board::kCols + landing.col] = true;
    int group = 0;
    while (!open.empty()) {
        const board::Cell at = open.back();
        open.pop_back();
        ++group;
        board::Cell around[6];
        BankLayerWalnut::neighbours(at.row, at.col, board->rowUnshifted(at.row), around);
        for (const board::Cell& n : around) {
            if (!board::inGrid(n.row, n.col) || seen[n.row * board::kCols + n.col]) continue;
            BlackboardBlack* b = board->bubbleAt(n.row, n.col);
            if (b == nullptr || b->getType() != colour) continue;
            seen[n.row * board::kCols + n.col] = true;
            open.push_back(n);
        }
    }
    return group;
}

// On the fresh full board: the first aim (from straight up outwards) whose landing cell joins
// a bubble of the shot's colour into a group of exactly `size`.
std::optional<Shot> shotMakingGroup(int size) {
    BankLayerWalnut* board = fullBoard()->board();
    std::optional<Shot> found;
    for (int step = 0; step <= 128 && !found; ++step) {
        const int deg = (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2);
        const double a = deg * 3.14159265358979 / 180.0;
        const qe::Vec2 d{static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
        const board::Cell landing = board->predictLanding(d);
        if (!board::inGrid(landing.row, landing.col)) continue;
        for (BubbleType c : {BUBBLE_RED, BUBBLE_GREEN, BUBBLE_BLUE, BUBBLE_YELLOW})
            if (groupAt(board, landing, c) == size) {
                found = Shot{d, c};
                break;
            }
    }
    tearDown();
    return found;
}

// Straight up, in a colour none of the landing cell's neighbours has.
Shot shotMatchingNothing() {
    BankLayerWalnut* board = fullBoard()->board();
    const board::Cell landing = board->predictLanding({0.f, 1.f});
    Shot shot;
    for (BubbleType c : {BUBBLE_RED, BUBBLE_GREEN, BUBBLE_BLUE, BUBBLE_YELLOW})
        if (groupAt(board, landing, c) == 1) shot.colour = c;
    tearDown();
    return shot;
}

// Each iteration plays the same shot on a fresh board: the burst leaves popped bubbles, their
// running pops and the turn's state behind, so a board is never shot twice. Only the
// resolution is timed (by the clock around it: pausing the benchmark's own timers costs more
// than the resolution). `group` is the group the shot must make, checked on every iteration.
void shotResolution(benchmark::State& state, Shot aim, int expectedGroup) {
    int removed = 0;
    int group = 0;
    std::vector<double> times;
    for (auto _ : state) {
        BankLayerWalnut* board = fullBoard()->board();
        const board::Cell landing = board->predictLanding(aim.direction);
        const BubbleType colour = aim.colour;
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
        if (group != expectedGroup) {
            state.SkipWithError("the shot did not make the group it is named after");
            break;
        }
    }
    state.counters["group"] = group;
    state.counters["bubbles_removed"] = removed;
    // The median: on a shared machine a few iterations are cut by other work.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    state.counters["median_us"] = times.empty() ? 0.0 : times[times.size() / 2] * 1e6;
}

// The resolution of a shot that joins four bubbles of its colour into a 5-bubble burst.
void BM_ShotResolutionFullBoard(benchmark::State& state) {
    const std::optional<Shot> aim = shotMakingGroup(5);
    if (!aim) {
        state.SkipWithError("no aim makes a 5-bubble group on the full board");
        for (auto _ : state) {}
        return;
    }
    shotResolution(state, *aim, 5);
}
BENCHMARK(BM_ShotResolutionFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseManualTime();

// The resolution of a shot whose colour matches none of its neighbours (nothing bursts).
void BM_ShotNoMatchFullBoard(benchmark::State& state) { shotResolution(state, shotMatchingNothing(), 1); }
BENCHMARK(BM_ShotNoMatchFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(300)->UseManualTime();

// One frame of the full board at rest, nothing in flight.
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

// A whole four-lantern merge turn on the full board, from its touch to its decision.
void BM_MergeTurnFullBoard(benchmark::State& state) {
    wholeTurn(state, [](BankLayerWalnut* board) {
        board->onBtnParrot();
        auto& input = qe::Director::instance().input();
        input.touchBegan({360, 1000});
        input.touchEnded({360, 1000});
    });
}
BENCHMARK(BM_MergeTurnFullBoard)->Unit(benchmark::kMillisecond);

// A whole lightning turn on the full board, from its start to its decision.
void BM_LightningTurnFullBoard(benchmark::State& state) {
    wholeTurn(state, [](BankLayerWalnut* board) { board->showLightningCenoura(); });
}
BENCHMARK(BM_LightningTurnFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
