// The solver at work: `solve`'s player on a sample of the table's levels (every tenth and the
// fullest), one try each, from the board's set-up to the closing frames. game_x_cpu and
// game_x_wall are the game time played per second of the process's processor time and per
// second of wall time; the repetitions give their median.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "BoardBench.h"
#include "SolveLevel.h"

namespace {

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Game time the solver plays per second, over 85 levels, by processor and by wall time.
void BM_SolverGameTime(benchmark::State& state) {
    bench::freshScene(0);
    // Finding the fullest level reads the whole table: not the solver's time.
    std::vector<int> sample;
    for (int level = 0; level < LevelBoardTable::kLevels; level += 10) sample.push_back(level);
    sample.push_back(bench::fullestLevel());
    double game = 0.0, cpu = 0.0, wall = 0.0;
    int levels = 0;
    for (auto _ : state) {
        const double cpuStart = processSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (int level : sample) {
            const sim::SolvedLevel solved = sim::solveLevel(level, 7, 1, false);
            game += solved.gameTime;
            ++levels;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += processSeconds() - cpuStart;
    }
    state.counters["levels"] = levels;
    state.counters["game_x_cpu"] = cpu > 0 ? game / cpu : 0.0;
    state.counters["game_x_wall"] = wall > 0 ? game / wall : 0.0;
    bench::tearDown();
}
BENCHMARK(BM_SolverGameTime)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
