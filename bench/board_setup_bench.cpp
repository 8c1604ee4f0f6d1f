// The board's set-up: building the largest level of the table (pools, every cell with its
// decorations, the queue and the intro), and the game library's size with the table in it.

#include <benchmark/benchmark.h>

#include "BenchLibrary.h"
#include "BoardBench.h"
#include "board/BankLayerWalnut.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// Building the board of the fullest level, from nothing to its intro started.
void BM_BoardSetupLargestLevel(benchmark::State& state) {
    const int level = bench::fullestLevel();
    bench::freshScene(level);
    for (auto _ : state) {
        qe::Ref<BankLayerWalnut> board = BankLayerWalnut::create();
        benchmark::DoNotOptimize(board.get());
        state.PauseTiming();
        board.reset();
        qe::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["cells"] = bench::cellsOfLevel(level);
    state.counters["library_bytes"] = bench::gameLibraryBytes();
    bench::tearDown();
}
BENCHMARK(BM_BoardSetupLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
