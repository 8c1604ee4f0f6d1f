#pragma once
// How far a long run over levels is, on stderr: once a second from the third second on (one
// line rewritten on a terminal, else a line every five seconds), "play: 12 of 840 levels, 9 s".

#include <chrono>

namespace sim {

class Progress {
public:
    Progress(const char* command, int total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void update(int done);

private:
    const char* command_;
    int total_;
    bool tty_;
    bool shown_ = false;
    double last_ = 0.0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace sim
