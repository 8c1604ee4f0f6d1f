// The simulator's main command: runs the game (or, while none is registered, the engine's
// demo application) in a session with the simulator's host, on virtual time, following a
// script, until --max-time.
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <sstream>

#include "Commands.h"
#include "Options.h"
#include "RunOptions.h"
#include "SimRun.h"

namespace sim {
namespace {

std::optional<std::vector<ScriptStep>> loadScript(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        std::fprintf(stderr, "the script %s is a folder, not a file\n", file.c_str());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read the script %s\n", file.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScriptError error;
    auto steps = parseScript(text.str(), &error);
    if (!steps) std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), error.line, error.message.c_str());
    return steps;
}

int runCommand(const std::vector<std::string>& args) {
    const Options& o = options();
    if (!args.empty()) {
        std::fprintf(stderr, "run takes no arguments\n");
        return 2;
    }
    std::vector<ScriptStep> steps;
    if (o.has("script")) {
        auto loaded = loadScript(o.text("script"));
        if (!loaded) return 2;
        steps = std::move(*loaded);
    }
    std::optional<RunSetup> setup = runSetupFromOptions(o);
    if (!setup) return 2;
    SimRun run;
    if (!run.start(*setup)) return run.status();
    // Waits end at --max-time; the steps after them still run, at that time. A run with a
    // script ends with it, one without runs until --max-time.
    for (const ScriptStep& s : steps) {
        if (run.exited()) break;
        run.execute(s);
    }
    if (!o.has("script")) run.advanceTo(run.maxTime());
    return run.finish(o.has("script"), o.flag("dump-settings"));
}

CommandRegistrar reg("run", runCommand, "run the game and print the transcript (the default)");

}  // namespace
}  // namespace sim
