// `solve LEVELS [--seed N] [--tries K] [--jobs N] [--strong] [--verbose]`: plays levels on the
// real board with a one-ply search, or with --strong a two-shot one (SolveLevel.h); --verbose
// prints each decided turn's shot line; --jobs plays that many levels at once, each in a
// worker process of its own (default: one per core), with the same output as one at a time.
// The closing line counts the tries won and the levels won at least once.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "LevelRange.h"
#include "Options.h"
#include "SolveRun.h"
#include "core/UserData.h"
#include "engine/base/ResourceMisses.h"
#include "engine/services/Files.h"
#include "engine/services/SettingsStore.h"

namespace {

bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

int cores() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int runSolve(const std::vector<std::string>& args) {
    sim::SolveRequest request;
    request.last = -1;
    request.seed = sim::options().integer("seed").value_or(1);
    request.jobs = cores();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--verbose") {
            request.verbose = true;
        } else if (a == "--strong") {
            request.player = sim::Player::Strong;
        } else if ((a == "--seed" || a == "--tries" || a == "--jobs") && i + 1 < args.size()) {
            long long v = 0;
            if (!parseInt(args[i + 1], v) || (a != "--seed" && v < 1) || (a == "--jobs" && v > 1024)) {
                std::fprintf(stderr, "solve: %s needs a number\n", a.c_str());
                return 2;
            }
            if (a == "--seed") request.seed = v;
            else if (a == "--tries") request.tries = v;
            else request.jobs = static_cast<int>(v);
            ++i;
        } else if (request.last < 0 && sim::parseLevelRange(a, request.first, request.last)) {
        } else {
            std::fprintf(stderr,
                         "solve: usage: solve LEVELS [--seed N] [--tries K] [--jobs N] [--strong] [--verbose] (LEVELS: N or A-B within 0-839)\n");
            return 2;
        }
    }
    if (request.last < 0) {
        std::fprintf(stderr, "solve: which levels? (N or A-B within 0-839)\n");
        return 2;
    }
    qe::Files::shared().addSearchPath("res");
    qe::ResourceMisses::instance().clear();
    int solved = 0;
    int played = 0;
    int levelsWon = 0;
    int levels = 0;
    int stalls = 0;
    std::size_t misses = 0;
    const bool finished = sim::solveLevels(request, [&](const sim::SolvedLevel& level) {
        std::fputs(level.text.c_str(), stdout);
        std::fflush(stdout);
        solved += level.solved;
        played += level.played;
        levelsWon += level.solved > 0;
        ++levels;
        stalls += level.stalls;
        misses += level.misses;
    });
    qe::setCurrentSettings(nullptr);
    UserData::getInstance()->reload();
    if (!finished) return 1;
    std::printf("solved %d of %d tries (%d of %d levels)\n", solved, played, levelsWon, levels);
    if (misses > 0) std::printf("resource misses %zu\n", misses);
    return stalls == 0 && misses == 0 ? 0 : 1;
}

const sim::CommandRegistrar registerSolve(
    "solve", runSolve, "play levels on a bare board with a one-ply or (--strong) two-shot search, never a booster: solve LEVELS [--seed N] "
    "[--tries K] [--jobs N] [--strong] [--verbose]; a lost try says why (out-of-shots, death-bubble)");

}  // namespace
