#pragma once
// The transcript: every engine log line goes to stdout prefixed with the game time,
// "t=<seconds, 3 decimals> <line>", and each scene that starts running is announced as
// "scene <name>".

namespace sim {

class Transcript {
public:
    // Installs the log sink and the scene hook.
    Transcript();
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

private:
    int sceneHook_ = 0;
};

}  // namespace sim
