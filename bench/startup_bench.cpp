// Start-up to the first scene: a session on a fresh profile folder launches the registered
// application (the game) until a scene runs, then stops. The folder is made and removed
// outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/host/EngineSession.h"
#include "engine/host/RecordingHostChannel.h"

namespace {

// A session's start on a fresh profile until its first scene runs, in this process.
void BM_StartUpToTheFirstScene(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::path profile =
            std::filesystem::temp_directory_path() / ("quillora-bench-start-" + std::to_string(run++));
        std::filesystem::remove_all(profile);
        qe::SessionOptions options;
        options.profileDir = profile.string();
        options.host = std::make_shared<qe::RecordingHostChannel>();
        state.ResumeTiming();

        bool started = qe::EngineSession::start(options);
        benchmark::DoNotOptimize(qe::Director::instance().runningScene());

        state.PauseTiming();
        if (!started || !qe::Director::instance().runningScene()) state.SkipWithError("the game did not start");
        qe::EngineSession::stop();
        std::filesystem::remove_all(profile);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheFirstScene)->Unit(benchmark::kMillisecond);

}  // namespace
