// The simulator's main command: runs the game in a session with the simulator's host, on
// virtual time: a script to its last line, or without one until --max-time; --max-time given
// with a script caps it.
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
    // Once the game ended the process or the cap cut a step short, no line runs on.
    std::string cutNote;
    for (const ScriptStep& s : steps) {
        run.execute(s);
        if (run.cut()) {
            cutNote = " (script line " + std::to_string(s.line) + " of " + std::to_string(steps.back().line) +
                      " not reached)";
            break;
        }
        if (run.exited()) break;
    }
    if (!o.has("script")) run.advance(*setup->maxTime);
    return run.finish(o.has("script"), o.flag("dump-settings"), cutNote);
}

CommandRegistrar reg("run", runCommand, "run the game and print the transcript (the default)");

}  // namespace
}  // namespace sim
