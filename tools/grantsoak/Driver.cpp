// The soak: each cycle starts a game process on the same profile, kills it at a random moment
// around one of its grants (or lets it kill itself inside a grant), then has a fresh process
// grant whatever is still pending and compares the coins with every credit notified.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Soak.h"

namespace soak {
namespace {

// A started process and the read end of its output. Each one has to go through finish once, which
// closes the pipe and collects the exit status.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string pending;  // bytes read, not yet a whole line
};

Child spawn(const std::string& exe, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer. The other entries point into
        // exe and args, which stay alive until the call.
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has closed its own write end by now; with it open, reading would not report the
    // end of output after the child's death.
    return {pid, fds[0], {}};
}

// The next line, or "" at the end of the output or after the timeout.
std::string readLine(Child& c, int timeoutMs) {
    for (;;) {
        // One read can bring several lines or part of one, so what follows the first line feed
        // waits in pending for the next call.
        if (auto nl = c.pending.find('\n'); nl != std::string::npos) {
            std::string line = c.pending.substr(0, nl);
            c.pending.erase(0, nl + 1);
            return line;
        }
        pollfd p{c.out, POLLIN, 0};
        // The timeout applies to each wait for data, not to the whole line.
        if (::poll(&p, 1, timeoutMs) <= 0) return {};
        char buffer[4096];
        ssize_t n = ::read(c.out, buffer, sizeof buffer);
        // A last line without its line feed is not returned: a kill may have cut it short.
        if (n <= 0) return {};
        c.pending.append(buffer, static_cast<std::size_t>(n));
    }
}

// Waits without a limit, so the child must already be killed or about to end by itself.
int finish(Child& c) {
    ::close(c.out);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    return status;
}

// "notified 150" gives 150 for the word "notified". Another word, an empty line and "coins -1" all
// give -1, so one test for a negative value covers them.
int valueOf(const std::string& line, const char* word) {
    const std::string prefix = std::string(word) + " ";
    return line.rfind(prefix, 0) == 0 ? std::atoi(line.c_str() + prefix.size()) : -1;
}

} // namespace

int runSoak(int cycles, unsigned seed, const std::string& dirArg, const std::string& self) {
    std::error_code ec;
    // self must be a symbolic link to the program; for anything else read_symlink gives an empty
    // path.
    const std::string exe = std::filesystem::read_symlink(self, ec).string();
    std::string dir = dirArg;
    if (dir.empty()) {
        char pattern[] = "/tmp/quillora-soak-XXXXXX";
        // mkdtemp writes the chosen name into pattern itself.
        dir = ::mkdtemp(pattern) ? pattern : "";
    }
    std::filesystem::create_directories(dir, ec);
    std::mt19937 rng(seed);
    long long expected = 0;  // coins the profile must hold once everything is granted
    int externalKills = 0, selfKills = 0, exits = 0, lossCycles = 0, doubleCycles = 0, unusable = 0;
    long long lostCoins = 0, doubledCoins = 0;
    int inFlightKept = 0, inFlightDropped = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // Each cycle draws four numbers whatever happens in it, so a seed repeats the same
        // choices. The moment at which a kill lands still varies with timing.
        const bool selfKill = rng() % 3 == 0;
        Child child = spawn(exe, {"child", dir, std::to_string(rng()), selfKill ? "1" : "0"});
        const int killAtGrant = 1 + static_cast<int>(rng() % 12);
        // Up to 2999 microseconds after the "granting" line, so the kill can fall before, inside
        // or after the grant.
        const auto delay = std::chrono::microseconds(rng() % 3000);
        long long acked = 0;
        int inFlight = 0, grants = 0;
        // The child loops forever, so an empty line means that it has died or has been silent for
        // ten seconds.
        for (std::string line; !(line = readLine(child, 10000)).empty();) {
            // Holds the amount of a notification that has begun but is not confirmed; the
            // "notified" line moves it to acked.
            if (int v = valueOf(line, "notifying"); v >= 0) inFlight = v;
            if (int v = valueOf(line, "notified"); v >= 0) {
                acked += v;
                inFlight = 0;
            }
            // Equality sends the kill only once. Reading goes on afterwards, because lines already
            // in the pipe count as confirmed credits.
            if (valueOf(line, "granting") >= 0 && ++grants == killAtGrant && !selfKill) {
                std::this_thread::sleep_for(delay);
                ::kill(child.pid, SIGKILL);
            }
        }
        ::kill(child.pid, SIGKILL);  // also a child that stopped answering
        const int status = finish(child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) (selfKill ? selfKills : externalKills)++;
        else ++exits;

        Child settle = spawn(exe, {"settle", dir});
        const int coins = valueOf(readLine(settle, 30000), "coins");
        finish(settle);
        if (coins < 0) {
            ++unusable;
            std::fprintf(stderr, "cycle %d: the profile could not be used\n", cycle);
            break;
        }
        // With 1000 expected, 650 confirmed and 150 in flight, both 1650 and 1800 are right. 1500
        // means 150 lost, and 1950 means 150 granted twice.
        const long long before = expected + acked;
        if (coins == before) {
            if (inFlight) ++inFlightDropped;
        } else if (inFlight && coins == before + inFlight) {
            ++inFlightKept;  // killed inside the notification, after it was stored
        } else if (coins < before) {
            ++lossCycles;
            lostCoins += before - coins;
            std::fprintf(stderr, "cycle %d: %lld coins lost\n", cycle, before - coins);
        } else {
            ++doubleCycles;
            doubledCoins += coins - before - inFlight;
            std::fprintf(stderr, "cycle %d: %lld coins granted twice\n", cycle, coins - before - inFlight);
        }
        // The next cycle starts from what the profile really holds, so one loss or double grant is
        // not counted again later.
        expected = coins;
    }
    std::printf("grantsoak: %d cycles (%d killed from outside around a grant, %d killed inside a grant, "
                "%d ended otherwise), seed %u, profile %s\n",
                cycles, externalKills, selfKills, exits, seed, dir.c_str());
    std::printf("grantsoak: %lld coins credited; lost: %d cycles (%lld coins); doubled: %d cycles (%lld coins); "
                "notifications cut by the kill: %d stored, %d not; unusable profile: %d\n",
                expected, lossCycles, lostCoins, doubleCycles, doubledCoins, inFlightKept, inFlightDropped, unusable);
    // Notifications cut by the kill are only reported: stored or not, both outcomes are allowed.
    const bool ok = lossCycles == 0 && doubleCycles == 0 && unusable == 0;
    // A profile that failed is kept for study, and a directory named by the caller is left in
    // place.
    if (ok && dirArg.empty()) std::filesystem::remove_all(dir, ec);
    return ok ? 0 : 1;
}

} // namespace soak
