#pragma once
// The transcript: one event a line on stdout, "t=<game seconds, 3 decimals> <kind> <details>",
// and the same in the trace file with the engine's log lines among them ("t=... log LINE").
// A resource miss the engine logs is an event ("miss KIND NAME"), so is each problem of the
// settings store ("store WHAT", also on stderr); each scene that starts is announced
// ("scene NAME"). Dumps are written as they stand, without the time.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

class Transcript {
public:
    // Installs the log sink and the scene hook.
    Transcript();
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Off: nothing on stdout (the trace file still gets every line).
    void setEcho(bool echo) { echo_ = echo; }
    // Kinds left out of stdout (the trace keeps them): a kind ("sound"), or the part of a dotted
    // kind before its dot ("host" for every host.* line). Dumps count by their first word.
    void setHidden(std::vector<std::string> kinds) { hidden_ = std::move(kinds); }
    // Also writes every line to the file; false when it cannot be created.
    bool openTrace(const std::string& path);

    void event(std::string_view text);
    // An event stamped with a time of its own (the end of a run, after the session stopped).
    void eventAt(double time, std::string_view text);
    // Stamps every line with this time until released with std::nullopt: stopping the session
    // resets the game time, and what the stop reports (the store's last lines) happens at
    // the end of the run.
    void holdTime(std::optional<double> time) { heldTime_ = time; }
    // Only in the trace.
    void note(std::string_view text);
    // A line as it stands, on stdout and in the trace.
    void raw(std::string_view line);

    // Printable form of outside text: control characters as \n, \t, \r or \xNN.
    static std::string escape(std::string_view text);

private:
    std::string stamp(std::string_view text) const;
    std::string stampAt(double time, std::string_view text) const;
    bool hidden(std::string_view line) const;

    int sceneHook_ = 0;
    std::FILE* trace_ = nullptr;
    bool echo_ = true;
    std::optional<double> heldTime_;
    std::vector<std::string> hidden_;
};

}  // namespace sim
