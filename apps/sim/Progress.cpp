/*
 * Prints a long run's progress to stderr: update() measures the time since construction and
 * returns without output when it is too early, and the destructor ends the line a terminal still
 * has open.
 */
#include "Progress.h"

#include <unistd.h>

#include <cstdio>

namespace sim {

Progress::Progress(const char* command, int total)
    : command_(command), total_(total), tty_(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() {
    if (shown_ && tty_) std::fputc('\n', stderr);
}

void Progress::update(int done) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double every = tty_ ? 1.0 : 5.0;
    // last_ starts at 0, so the first line comes from 3 s on a terminal and from 5 s elsewhere.
    if (elapsed < 3.0 || elapsed < last_ + every) return;
    last_ = elapsed;
    shown_ = true;
    std::fprintf(stderr, "%s%s: %d of %d levels, %.0f s", tty_ ? "\r" : "", command_, done, total_, elapsed);
    if (!tty_) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace sim
