// The board's set-up: building the largest level of the table (pools, every cell with its
// decorations, the queue and the intro), and the game library's size with the table in it.

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <memory>

#include "board/BankLayerWalnut.h"
#include "board/LevelBoardData.h"
#include "core/UserData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SettingsStore.h"

namespace {

double librarySize() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&g_sameBubbleCount), &info) == 0 || info.dli_fname == nullptr) return 0;
    struct stat st{};
    return stat(info.dli_fname, &st) == 0 ? static_cast<double>(st.st_size) : 0;
}

// The level with the most cells that hold anything.
int largestLevel(int* cellsOut) {
    int best = 0;
    int bestCells = -1;
    for (int level = 0; level < LevelBoardTable::kLevels; ++level) {
        const LevelBoardData& d = levelBoardTable[level];
        int cells = 0;
        for (int r = 0; r < LevelBoardData::kRows; ++r)
            for (int c = 0; c < LevelBoardData::kCols; ++c) cells += d.layer1(r, c) != 0;
        if (cells > bestCells) {
            bestCells = cells;
            best = level;
        }
    }
    *cellsOut = bestCells;
    return best;
}

void BM_BoardSetupLargestLevel(benchmark::State& state) {
    qe::setCurrentSettings(std::make_shared<qe::MemorySettingsStore>());
    UserData::getInstance()->reload();
    qe::Files::shared().addSearchPath("res");
    auto& director = qe::Director::instance();
    director.reset();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    director.runScene(qe::Scene::create());
    int cells = 0;
    const int level = largestLevel(&cells);
    UserData::getInstance()->setLevelPronunciar(level);
    for (auto _ : state) {
        qe::Ref<BankLayerWalnut> board = BankLayerWalnut::create();
        benchmark::DoNotOptimize(board.get());
        state.PauseTiming();
        board.reset();
        qe::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["cells"] = cells;
    state.counters["library_bytes"] = librarySize();
    director.reset();
}
BENCHMARK(BM_BoardSetupLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
