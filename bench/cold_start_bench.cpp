// What a process pays once, each measured cold in a fresh process: loading the game library
// (its static initializers included), the static initializers alone, the first launch to the
// first scene (the library already loaded), the whole way from starting the process to the
// home scene, and the first use of a level of the built-in table (time and resident memory).
// The figure is the mean over fresh processes; the counters give the median.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardBench.h"
#include "ChildProbe.h"
#include "board/LevelBoardData.h"
#include "engine/director/Director.h"
#include "engine/host/EngineSession.h"
#include "engine/host/RecordingHostChannel.h"
#include "engine/node/Scene.h"

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long residentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---- the probes, run in the child ----

// The fresh profile lies in memory where the system has a memory file system: the settings
// store's syncs to the device are the device's cost, measured by the settings benchmarks.
std::filesystem::path profileRoot() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

int probeLaunch() {
    const std::filesystem::path profile = profileRoot() / ("quillora-bench-cold-" + std::to_string(getpid()));
    std::filesystem::remove_all(profile);
    qe::SessionOptions options;
    options.profileDir = profile.string();
    options.host = std::make_shared<qe::RecordingHostChannel>();
    const long long start = nowNs();
    const bool started = qe::EngineSession::start(options);
    const long long end = nowNs();
    const bool ok = started && qe::Director::instance().runningScene() != nullptr;
    std::filesystem::remove_all(profile);
    if (!ok) return 1;
    std::printf("%lld\n", end - start);
    return 0;
}

// The launch, then frames back to back until the home scene runs. Prints the monotonic clock
// at that moment (the parent started its clock before starting this process) and the game
// time the way took (the loading screen's fixed waits, which frames stepped back to back do
// not make anyone wait for here).
int probeHome() {
    const std::filesystem::path profile = profileRoot() / ("quillora-bench-home-" + std::to_string(getpid()));
    std::filesystem::remove_all(profile);
    qe::SessionOptions options;
    options.profileDir = profile.string();
    options.host = std::make_shared<qe::RecordingHostChannel>();
    bool home = false;
    if (qe::EngineSession::start(options)) {
        auto& director = qe::Director::instance();
        for (int frame = 0; frame < 60 * 20 && !home; ++frame) {
            const qe::Scene* scene = director.runningScene();
            home = scene != nullptr && scene->name() == "TopicMapWaikikiLayer";
            if (!home) qe::EngineSession::step(1.0 / 60.0);
        }
    }
    const long long end = nowNs();
    const double game = qe::Director::instance().gameTime();
    std::filesystem::remove_all(profile);
    if (!home) return 1;
    std::printf("%lld %.3f\n", end, game);
    return 0;
}

int probeLevel(int level) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const long residentBefore = residentKb();
    const long long start = nowNs();
    const LevelBoardData& record = levelBoardTable[level];
    float sum = record.remainCount;
    for (int r = 0; r < LevelBoardData::kRows; ++r)
        for (int c = 0; c < LevelBoardData::kCols; ++c) sum += record.bubbleType[r][c] + record.subType[r][c];
    benchmark::DoNotOptimize(sum);
    const long long end = nowNs();
    const long residentAfter = residentKb();
    getrusage(RUSAGE_SELF, &after);
    std::printf("%lld %ld %ld\n", end - start, residentAfter - residentBefore, after.ru_minflt - before.ru_minflt);
    return 0;
}

// The benchmark executable started with the probe variable runs that probe and exits before
// main; the game library has been loaded and initialized by then.
[[maybe_unused]] const bool kRanProbe = [] {
    const char* probe = std::getenv(bench::kProbeVariable);
    if (probe == nullptr) return false;
    int status = 2;
    if (std::strcmp(probe, "launch") == 0) status = probeLaunch();
    if (std::strcmp(probe, "home") == 0) status = probeHome();
    if (std::strncmp(probe, "level:", 6) == 0) status = probeLevel(std::atoi(probe + 6));
    std::fflush(stdout);
    std::_Exit(status);
}();

// ---- the benchmarks, in the parent ----

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the child once per iteration; its first number is the time in nanoseconds.
template <class Extra>
void runCold(benchmark::State& state, const std::string& program, const std::vector<std::string>& args,
             const std::string& probe, Extra&& extra) {
    std::vector<double> times;
    for (auto _ : state) {
        const std::vector<double> values = bench::runChild(program, args, probe);
        if (values.empty()) {
            state.SkipWithError("the child probe failed or outlived its deadline");
            return;
        }
        state.SetIterationTime(values[0] / 1e9);
        times.push_back(values[0] / 1e6);
        extra(values);
    }
    state.counters["median_ms"] = median(times);
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
}

// Loading the game library in a fresh process: mapping, relocation and static initializers.
void BM_ColdLibraryLoad(benchmark::State& state) {
    runCold(state, QUILLORA_LOAD_DRIVER, {QUILLORA_LIBRARY_FILE}, {}, [](const std::vector<double>&) {});
}
BENCHMARK(BM_ColdLibraryLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The game library's static initializers alone, in a fresh process.
void BM_ColdLibraryStaticInit(benchmark::State& state) {
    runCold(state, QUILLORA_LOAD_DRIVER, {QUILLORA_LIBRARY_FILE, "init"}, {}, [](const std::vector<double>&) {});
}
BENCHMARK(BM_ColdLibraryStaticInit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The first launch to the loading scene, in a fresh process that has the library loaded.
void BM_ColdLaunchToTheFirstScene(benchmark::State& state) {
    runCold(state, "/proc/self/exe", {}, "launch", [](const std::vector<double>&) {});
}
BENCHMARK(BM_ColdLaunchToTheFirstScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// From starting a process (the executable and its 45 or so libraries loaded, the game's
// included) through the launch and the loading scene to the running home scene.
void BM_ColdLaunchToTheHomeScene(benchmark::State& state) {
    std::vector<double> times, game;
    for (auto _ : state) {
        const long long start = nowNs();
        const std::vector<double> values = bench::runChild("/proc/self/exe", {}, "home");
        if (values.size() < 2) {
            state.SkipWithError("the child never reached the home scene");
            return;
        }
        const double took = (values[0] - static_cast<double>(start)) / 1e9;
        state.SetIterationTime(took);
        times.push_back(took * 1e3);
        game.push_back(values[1]);
    }
    state.counters["median_ms"] = median(times);
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["game_s"] = median(game);
}
BENCHMARK(BM_ColdLaunchToTheHomeScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The first read of the fullest level from the built-in table: time and resident memory.
void BM_ColdFirstUseOfALevel(benchmark::State& state) {
    const int level = bench::fullestLevel();
    std::vector<double> resident, faults;
    runCold(state, "/proc/self/exe", {}, "level:" + std::to_string(level), [&](const std::vector<double>& v) {
        if (v.size() >= 3) {
            resident.push_back(v[1]);
            faults.push_back(v[2]);
        }
    });
    state.counters["level"] = level;
    state.counters["resident_kb"] = median(resident);
    state.counters["page_faults"] = median(faults);
}
BENCHMARK(BM_ColdFirstUseOfALevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
