#pragma once
// Costs paid once per process are measured in a fresh one: the benchmark starts a program (its
// own executable, or a driver) as a child, which prints what it measured as numbers on one line.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// The variable that makes the benchmark executable run one probe and exit.
inline constexpr const char* kProbeVariable = "QUILLORA_BENCH_PROBE";

// How long a child may take before it is killed and counted as failed. A child takes
// milliseconds (a tenth of a second under the sanitizers), but there one can also spin for
// good, and a benchmark must end.
inline constexpr std::chrono::seconds kChildDeadline{10};

// Runs program with args (and kProbeVariable=probe when probe is not empty); the numbers the
// child printed, or nothing when it failed or outlived kChildDeadline.
inline std::vector<double> runChild(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& probe = {}) {
    const auto deadline = std::chrono::steady_clock::now() + kChildDeadline;
    const auto msLeft = [&] {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now()).count());
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind(std::string(kProbeVariable) + "=", 0) != 0) env.emplace_back(*e);
    if (!probe.empty()) env.push_back(std::string(kProbeVariable) + "=" + probe);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    bool late = false;
    while (spawned == 0) {
        pollfd ready{out[0], POLLIN, 0};
        const int left = msLeft();
        const int polled = left > 0 ? poll(&ready, 1, left) : 0;
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            late = true;
            break;
        }
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (spawned != 0) return {};
    int status = 0;
    pid_t waited = 0;
    while (!late && (waited = waitpid(pid, &status, WNOHANG)) == 0) {
        if (msLeft() <= 0) late = true;
        else usleep(1000);
    }
    if (late) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return {};
    }
    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<double> values;
    std::istringstream in(text);
    for (double v; in >> v;) values.push_back(v);
    return values;
}

}  // namespace bench
