/*
 * Plays a range of levels and hands the results on in ascending order, either in this process or
 * through forked workers. Each worker has one pipe for orders and one for results, and gets one
 * level at a time. The parent polls the busy workers, parks finished levels in a map until their
 * turn comes, and gives the worker its next order. Closing the orders pipe tells a worker to quit.
 * A failure clears ok, which ends the loop and has the workers terminated; either way they are
 * waited for before solveLevels returns.
 */
#include "SolveRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Progress.h"

namespace sim {
namespace {

// A pipe may take only part of the data, so this goes on from where the last write stopped. A call
// interrupted by a signal is repeated.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// False also at end of file, even when part of the data has arrived. That is how a worker learns
// that its orders have ended and the parent that a worker is gone.
bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A level's result on the wire: its counts, then its text.
struct Header {
    // Sent as raw memory, which works because both ends are forks of one program and share its
    // layout.
    std::int32_t level, played, solved, solvedInShots, stalls;
    std::uint64_t misses;
    double gameTime, shotShare;
    std::uint64_t textSize;
};

bool sendLevel(int fd, const SolvedLevel& s) {
    // The values are matched by position, so their order here must follow the fields of Header.
    // The header goes first because the receiver needs textSize to make room for the text.
    const Header h{s.level, s.played, s.solved, s.solvedInShots, s.stalls, s.misses, s.gameTime, s.shotShare, s.text.size()};
    return writeAll(fd, &h, sizeof h) && writeAll(fd, s.text.data(), s.text.size());
}

bool receiveLevel(int fd, SolvedLevel& s) {
    Header h{};
    if (!readAll(fd, &h, sizeof h)) return false;
    s.level = h.level;
    s.played = h.played;
    s.solved = h.solved;
    s.solvedInShots = h.solvedInShots;
    s.stalls = h.stalls;
    s.misses = h.misses;
    s.gameTime = h.gameTime;
    s.shotShare = h.shotShare;
    s.text.resize(h.textSize);
    return readAll(fd, s.text.data(), s.text.size());
}

struct Worker {
    pid_t pid = -1;
    int orders = -1;   // levels to play, written by the parent
    int results = -1;  // played levels, read by the parent
    int level = -1;    // the level it plays, -1 when idle
};

// The worker's life: a level number in, the level's result out, until the orders end.
[[noreturn]] void workerLoop(const SolveRequest& request, int orders, int results) {
    std::int32_t level = 0;
    while (readAll(orders, &level, sizeof level)) {
        // _exit leaves out the exit handlers and stdio flushing that the child inherited from the
        // parent.
        if (!sendLevel(results, solveLevel(level, request.seed, request.tries, request.verbose, request.player))) _exit(1);
    }
    _exit(0);
}

bool startWorker(const SolveRequest& request, Worker& w, const std::vector<Worker>& started) {
    int orders[2];
    int results[2];
    if (pipe(orders) != 0) return false;
    if (pipe(results) != 0) {
        close(orders[0]);
        close(orders[1]);
        return false;
    }
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {orders[0], orders[1], results[0], results[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        // The other workers' pipes are theirs alone: a worker that ends must close its orders.
        for (const Worker& other : started) {
            // fork copied the parent's ends of these pipes. While a copy of an orders end stays
            // open, its reader sees no end of file, and the parent would wait for that worker
            // forever.
            close(other.orders);
            close(other.results);
        }
        close(orders[1]);
        close(results[0]);
        workerLoop(request, orders[0], results[1]);
    }
    // The parent must not keep the worker's ends: with its own copy of the results writer open,
    // reading from a dead worker would block instead of ending.
    close(orders[0]);
    close(results[1]);
    w.pid = pid;
    w.orders = orders[1];
    w.results = results[0];
    return true;
}

bool solveInProcess(const SolveRequest& request, const std::function<void(const SolvedLevel&)>& done) {
    Progress progress("solve", request.last - request.first + 1);
    for (int level = request.first; level <= request.last; ++level) {
        done(solveLevel(level, request.seed, request.tries, request.verbose, request.player));
        progress.update(level - request.first + 1);
    }
    return true;
}

}  // namespace

bool solveLevels(const SolveRequest& request, const std::function<void(const SolvedLevel&)>& done) {
    const int total = request.last - request.first + 1;
    // No more workers than levels: levels 3 to 10 with 12 jobs start 8. An empty range takes the
    // in-process path, calls done for nothing and returns true.
    const int jobs = request.jobs < total ? request.jobs : total;
    if (jobs <= 1) return solveInProcess(request, done);

    // A worker that ends early must not end the run through a broken pipe.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    std::vector<Worker> workers;
    workers.reserve(static_cast<std::size_t>(jobs));
    bool ok = true;
    for (int i = 0; i < jobs && ok; ++i) {
        Worker w;
        // One failed start gives up the whole run, even with earlier workers up: ok stays false,
        // the polling loop is skipped and the cleanup below ends them.
        ok = startWorker(request, w, workers);
        if (ok) workers.push_back(w);
    }
    if (workers.empty()) {
        std::fprintf(stderr, "solve: no worker process could be started: %s\n", std::strerror(errno));
        sigaction(SIGPIPE, &previous, nullptr);
        return false;
    }

    int next = request.first;  // the next level to hand out
    int shown = request.first;  // the next level to hand to `done`
    std::map<int, SolvedLevel> waiting;
    Progress progress("solve", total);
    // Gives the worker its next level or, when none is left, closes its orders. The -1 values keep
    // it out of the poll list and keep the cleanup from closing the descriptor twice.
    auto order = [&](Worker& w) {
        if (next > request.last) {
            close(w.orders);
            w.orders = -1;
            w.level = -1;
            return;
        }
        const std::int32_t level = next;
        w.level = next++;
        if (!writeAll(w.orders, &level, sizeof level)) ok = false;
    };
    for (Worker& w : workers) order(w);

    while (ok && shown <= request.last) {
        std::vector<pollfd> fds;
        std::vector<Worker*> busy;
        for (Worker& w : workers)
            if (w.level >= 0) {
                fds.push_back({w.results, POLLIN, 0});
                busy.push_back(&w);
            }
        if (fds.empty()) break;
        // The timeout of one second lets the progress line move on while no level finishes. An
        // interrupted poll returns -1 and simply leads to another round.
        const int ready = poll(fds.data(), fds.size(), 1000);
        if (ready < 0 && errno != EINTR) ok = false;
        for (std::size_t i = 0; ok && ready > 0 && i < fds.size(); ++i) {
            // Not just POLLIN passes: a hang-up also goes on to receiveLevel, whose failed read
            // reveals the ended worker.
            if (fds[i].revents == 0) continue;
            Worker& w = *busy[i];
            SolvedLevel level;
            if (!receiveLevel(w.results, level) || level.level != w.level) {
                std::fprintf(stderr, "solve: the worker playing level %d ended without its result\n", w.level);
                ok = false;
                break;
            }
            waiting.emplace(level.level, std::move(level));
            order(w);
        }
        // If level 2 finishes before level 1, it stays in the map; once 1 arrives, both are handed
        // out in this loop.
        for (auto it = waiting.find(shown); it != waiting.end(); it = waiting.find(shown)) {
            done(it->second);
            waiting.erase(it);
            ++shown;
        }
        progress.update(shown - request.first);
    }

    for (Worker& w : workers) {
        if (w.orders >= 0) close(w.orders);
        // After a failure a worker may be in the middle of a level or blocked on a full results
        // pipe, so it is ended by signal before the wait below.
        if (!ok) kill(w.pid, SIGTERM);
    }
    for (Worker& w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        close(w.results);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return ok && shown > request.last;
}

}  // namespace sim
