// quillora-sim: runs the game headless on virtual time and prints a transcript.
#include <cstdio>

#include "Commands.h"
#include "Options.h"

int main(int argc, char** argv) {
    sim::Options opts;
    if (!opts.parse(argc, argv)) {
        std::fprintf(stderr, "%s\n%s", opts.error().c_str(), sim::Options::usage(argv[0]).c_str());
        return 2;
    }
    if (opts.flag("help")) {
        std::printf("%s", sim::Options::usage(argv[0]).c_str());
        return 0;
    }
    if (opts.flag("version")) {
        std::printf("quillora-sim %s\n", QUILLORA_VERSION);
        return 0;
    }
    // Bounded so that a count of frames always fits: a billion game seconds is some 30 years.
    auto maxTime = opts.number("max-time");
    if (opts.has("max-time") && (!maxTime || !(*maxTime >= 0 && *maxTime <= 1e9))) {
        std::fprintf(stderr, "--max-time needs a number of seconds from 0 to 1e9\n");
        return 2;
    }
    sim::setOptions(opts);
    std::string name = opts.command().empty() ? "run" : opts.command();
    const sim::CommandInfo* cmd = sim::findCommand(name);
    if (!cmd) {
        std::fprintf(stderr, "unknown command '%s'\n%s", name.c_str(), sim::Options::usage(argv[0]).c_str());
        return 2;
    }
    const auto& args = opts.commandArgs();
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("%s %s: %s\n(global options, script lines and transcript lines: %s --help)\n", argv[0],
                    name.c_str(), cmd->help.c_str(), argv[0]);
        return 0;
    }
    return cmd->run(args);
}
