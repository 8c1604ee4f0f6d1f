#pragma once
// One run of the game as the simulator drives it: the profile prepared, the wall clock and the
// random generators set, the simulator's host, the transcript with its level watch, then the
// engine session stepped frame by frame on virtual time. `run` drives one with a script,
// `play` one per level.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FolderServer.h"
#include "LevelWatch.h"
#include "MoneyWatch.h"
#include "PlayerLines.h"
#include "ProfileSetup.h"
#include "Script.h"
#include "SimClock.h"
#include "Transcript.h"
#include "engine/host/RecordingHostChannel.h"

namespace qe {
class SqliteSettingsStore;
}

namespace sim {

struct TapTarget;

struct RunSetup {
    std::string profile;       // empty: a fresh temporary folder, removed at the end
    std::optional<long long> seed;
    std::optional<std::int64_t> clockStart;  // local wall-clock start in microseconds
    std::vector<ProfileSetting> settings;
    std::optional<int> language;
    bool tall = false;
    std::optional<double> maxTime = 10.0;  // none: no cap (a script runs to its end)
    std::string trace;         // also write the transcript to this file
    bool echo = true;          // print the transcript on stdout
    std::vector<std::string> hide;  // transcript kinds left out of stdout
    std::string serveFolder;   // answer the game's server requests from this folder
    std::optional<double> httpLatency = 0.1;  // game seconds from a request to its reply
};

class SimRun {
public:
    SimRun();
    ~SimRun();
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    // Prepares everything and launches the game. False (the reason on stderr) when the profile,
    // the trace or the game cannot be started; status() then says why (1).
    bool start(const RunSetup& setup);
    // One script step.
    void execute(const ScriptStep& step);
    // One frame; false once the run is over: the game ended the process, or the frames
    // stepped reached --max-time (then cut() holds).
    bool stepFrame();
    // Whole frames for S seconds (or until the run is over).
    void advance(double seconds);
    // Stops the session, checks the store, prints the end line and the settings when asked;
    // returns the exit status. The end line says "exit N" after the game ended the process,
    // "max-time" + cutNote when the cap cut the run, "script end" when scriptEnded, else
    // "max-time".
    int finish(bool scriptEnded, bool dumpSettings, const std::string& cutNote = {});

    bool exited() const { return exited_; }
    // A frame was refused because the run reached --max-time.
    bool cut() const { return cut_; }
    // Seconds of frames stepped since the start: the run's own clock, which goes on while the
    // game's frame loop stands still.
    double elapsed() const { return elapsed_; }
    int status() const { return status_; }
    Transcript& transcript() { return transcript_; }
    LevelWatch& watch() { return *watch_; }
    const std::string& profile() const { return profile_; }

private:
    void stepOnce(double dt);
    // `tap NAME` and `wait-for NAME MAX` (NodeTap.h); a miss prints its line.
    void tapNode(const std::string& path);
    void waitFor(const std::string& path, double seconds);
    void missNode(const std::string& path, const TapTarget& target);

    Transcript transcript_;
    std::unique_ptr<LevelWatch> watch_;
    std::unique_ptr<PlayerLines> playerLines_;
    std::unique_ptr<MoneyWatch> moneyWatch_;  // from the launch on: the run's own setup is no grant
    std::shared_ptr<qe::RecordingHostChannel> host_;
    std::shared_ptr<SimClockSource> clock_;
    std::shared_ptr<qe::SqliteSettingsStore> store_;
    std::unique_ptr<FolderServer> server_;
    std::string profile_;
    bool tempProfile_ = false;
    bool started_ = false;
    std::optional<double> maxTime_;
    double elapsed_ = 0.0;
    bool cut_ = false;
    bool exited_ = false;
    int status_ = 0;
};

// Without --clock a seeded run starts at this moment of the local clock (2023-11-14), so that
// what the game reads of the time of day repeats too.
inline constexpr std::int64_t kSeededStartMicros = 1700000000LL * 1000000;

}  // namespace sim
