#pragma once
// Runs a check in a child process, which may first mount a small tmpfs of its own (in a
// private mount namespace) or give up its privileges so that file permissions bind it even
// when the tests run as root. The check returns what failed ("" when all held); the text
// travels back through a pipe. Not gtest macros in the child: it reports, the parent asserts.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <linux/capability.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace qe::test {

struct ChildOptions {
    std::string tmpfsAt;         // an existing folder to mount the tmpfs on
    std::size_t tmpfsBytes = 0;
    bool withoutPrivileges = false;
};

struct ChildResult {
    bool ran = false;  // false: this machine does not allow the isolation asked for
    std::string failures;
};

namespace detail {

constexpr int kUnavailable = 77;

inline bool writeFileText(const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

inline bool mountTmpfs(const ChildOptions& o) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeFileText("/proc/self/setgroups", "deny");
        if (!writeFileText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFileText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string size = "size=" + std::to_string(o.tmpfsBytes);
    return ::mount("tmpfs", o.tmpfsAt.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

inline bool dropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace detail

inline ChildResult runInChild(const ChildOptions& options, const std::function<std::string()>& check) {
    std::fflush(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return {true, "pipe failed"};
    pid_t pid = ::fork();
    if (pid < 0) return {true, "fork failed"};
    if (pid == 0) {
        ::close(fds[0]);
        if (!options.tmpfsAt.empty() && !detail::mountTmpfs(options)) ::_exit(detail::kUnavailable);
        if (options.withoutPrivileges && !detail::dropCapabilities()) ::_exit(detail::kUnavailable);
        std::string failures = check();
        ssize_t written = ::write(fds[1], failures.data(), failures.size());
        (void)written;
        ::_exit(failures.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    ChildResult result;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) result.failures.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == detail::kUnavailable) return {};
    result.ran = true;
    if (WIFSIGNALED(status)) result.failures += "the child died of signal " + std::to_string(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0 && result.failures.empty()) result.failures = "the child failed";
    return result;
}

// Collects what failed in a child's check.
class Failures {
public:
    void expect(bool held, const std::string& what) {
        if (!held) text_ += what + "\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace qe::test
