/*
 * Command-line entry that picks one of three soak modes: child and settle run when their name and
 * exact argument count match, and anything else is parsed as options for the main soak run.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Soak.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "child" && argc == 5)
        return soak::runChild(argv[2], static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)),
                              std::string(argv[4]) == "1");
    if (mode == "settle" && argc == 3)
        return soak::runSettle(argv[2]);
    int cycles = 300;
    unsigned seed = static_cast<unsigned>(::getpid());
    std::string dir;
    // A flag given last without its value falls through to the usage exit, as does a child or
    // settle call with the wrong argument count.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cycles" && i + 1 < argc) cycles = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--dir" && i + 1 < argc) dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: grantsoak [--cycles N] [--seed S] [--dir DIR]\n");
            return 2;
        }
    }
    return soak::runSoak(cycles, seed, dir, "/proc/self/exe");
}
