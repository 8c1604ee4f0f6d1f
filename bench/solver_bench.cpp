// The solver at work: `solve`'s player on a sample of the table's levels (every hundredth and
// the fullest), one try each, from the board's set-up to the closing frames. game_x is the
// game time played per second of one core.

#include <benchmark/benchmark.h>

#include "BoardBench.h"
#include "SolveLevel.h"

namespace {

void BM_SolverGameTime(benchmark::State& state) {
    bench::freshScene(0);
    // Finding the fullest level reads the whole table: not the solver's time.
    const int sample[] = {0, 100, 200, 300, 400, 500, 600, 700, 800, bench::fullestLevel()};
    double game = 0.0;
    int levels = 0;
    for (auto _ : state) {
        for (int level : sample) {
            const sim::SolvedLevel solved = sim::solveLevel(level, 7, 1, false);
            game += solved.gameTime;
            ++levels;
        }
    }
    state.counters["levels"] = levels;
    state.counters["game_x"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    bench::tearDown();
}
BENCHMARK(BM_SolverGameTime)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
