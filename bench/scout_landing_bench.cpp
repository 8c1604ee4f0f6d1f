// Where a shot lands, for the 129 aims of the simulator's player on the fullest board: by the
// look-ahead's own march of the aim line, and by the board's aim line (predictLanding). The
// look-ahead keeps each line's points and the cells they touch from one scout to the next and
// asks only which touched cells stop it; the board marches and tests the grid at every step.
// The gap between the two is why the look-ahead has its own march
// (tests/board/MoveScoutTest.cpp holds the two to the same landings).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BoardBench.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardMoveScout.h"

namespace {

using bench::fullBoard;
using bench::tearDown;

std::vector<qe::Vec2> fanOfAims() {
    std::vector<qe::Vec2> aims;
    for (int deg = -64; deg <= 64; ++deg) {
        const double a = deg * 3.14159265358979 / 180.0;
        aims.push_back({static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))});
    }
    return aims;
}

// A scout made for the board, as for every shot in play, and its landings of the fan.
void BM_ScoutLandingsOfTheFan(benchmark::State& state) {
    BankLayerWalnut* board = fullBoard()->board();
    const std::vector<qe::Vec2> aims = fanOfAims();
    for (auto _ : state) {
        BoardMoveScout scout(board);
        for (const qe::Vec2& d : aims) benchmark::DoNotOptimize(scout.landing(d));
    }
    tearDown();
}
BENCHMARK(BM_ScoutLandingsOfTheFan)->Unit(benchmark::kMicrosecond);

// The same landings by the board's own aim line.
void BM_BoardAimLineLandingsOfTheFan(benchmark::State& state) {
    BankLayerWalnut* board = fullBoard()->board();
    const std::vector<qe::Vec2> aims = fanOfAims();
    for (auto _ : state)
        for (const qe::Vec2& d : aims) benchmark::DoNotOptimize(board->predictLanding(d));
    tearDown();
}
BENCHMARK(BM_BoardAimLineLandingsOfTheFan)->Unit(benchmark::kMicrosecond);

// The landings of a copy a looked-ahead shot changed (the second shot of a two-shot search),
// which march step by step like the board.
void BM_ScoutLandingsOfTheFanAfterAShot(benchmark::State& state) {
    BankLayerWalnut* board = fullBoard()->board();
    const std::vector<qe::Vec2> aims = fanOfAims();
    const BoardMoveScout scout(board);
    const board::Cell first = scout.landing({0.f, 1.f});
    const BoardMoveScout next = scout.after(first, BUBBLE_RED);
    for (auto _ : state)
        for (const qe::Vec2& d : aims) benchmark::DoNotOptimize(next.landing(d));
    tearDown();
}
BENCHMARK(BM_ScoutLandingsOfTheFanAfterAShot)->Unit(benchmark::kMicrosecond);

}  // namespace
