/*
 * Runs one game session on virtual time. start() puts process-wide hooks in place (clock, random
 * seeds, server address, HTTP delivery, observers, exit handler) and starts the engine. execute()
 * turns script steps into input, host calls or frames, and the frames pass through stepFrame,
 * which checks the exit and the time cap. finish() stops the engine, writes the closing lines and
 * takes the hooks down again, so it must follow a successful start; the destructor calls it if
 * nobody did.
 */
#include "SimRun.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "AutoPlay.h"
#include "BoardScript.h"
#include "NodeTap.h"
#include "SimHost.h"
#include "TreeDump.h"
#include "core/HostBridge.h"
#include "core/HostNatives.h"
#include "core/PendingCredits.h"
#include "core/ProcessState.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/host/EngineSession.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/services/Clock.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SqliteSettingsStore.h"

namespace sim {
namespace {

constexpr const char* kSettingsFile = "settings.db";

// Callers divide by this, so an interval that is not positive is replaced by a sixtieth of a
// second.
double frameStep() {
    const double interval = qe::Director::instance().animationInterval();
    return interval > 0 ? interval : 1.0 / 60.0;
}

void printSettings(Transcript& t, qe::SettingsStore& store) {
    for (const qe::SettingEntry& e : store.entries())
        t.raw("settings " + e.key + "=" + std::to_string(e.value));
}

// The status of a reply, or "failed" with the reason ("no server", "timeout", "status 500",
// "too large", "refused", ...).
std::string describeReply(const qe::HttpResponse& r) {
    return r.succeeded ? std::to_string(r.status) : "failed (" + r.error + ")";
}

std::string makeTempProfile() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quillora-sim-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

std::string settingsFileOf(const std::string& profile) {
    return (std::filesystem::path(profile) / kSettingsFile).string();
}

}  // namespace

SimRun::SimRun() : watch_(std::make_unique<LevelWatch>(transcript_)) {}

SimRun::~SimRun() {
    if (started_) finish(false, false);
    // Removed only after finish() has stopped the engine that uses the folder. A profile named by
    // the user is left in place.
    if (tempProfile_ && !profile_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(profile_, ec);
    }
}

bool SimRun::start(const RunSetup& setup) {
    maxTime_ = setup.maxTime;
    // Stays 1 until the session is about to start, so the early returns below all report failure
    // through status().
    status_ = 1;
    transcript_.setEcho(setup.echo);
    transcript_.setHidden(setup.hide);
    if (!setup.trace.empty() && !transcript_.openTrace(setup.trace)) {
        std::fprintf(stderr, "cannot write the trace %s\n", setup.trace.c_str());
        return false;
    }
    tempProfile_ = setup.profile.empty();
    profile_ = tempProfile_ ? makeTempProfile() : setup.profile;
    std::error_code ec;
    std::filesystem::create_directories(profile_, ec);
    // The result is judged here and not by the call above: an existing folder is fine, while an
    // empty name from a failed mkdtemp is refused.
    if (profile_.empty() || !std::filesystem::is_directory(profile_, ec)) {
        std::fprintf(stderr, "cannot use the profile folder %s\n", profile_.c_str());
        return false;
    }
    // The game's wall clock follows game time from the start, so runs repeat.
    const std::int64_t clockStart = setup.clockStart ? *setup.clockStart
                                    : setup.seed     ? kSeededStartMicros
                                                     : qe::SystemClockSource().nowMicros();
    // Kept as a member because `clock +S` moves this same object. With a seed but no --clock, the
    // start is a fixed time, so that a seeded run does not depend on the machine's date.
    clock_ = std::make_shared<SimClockSource>(clockStart);
    qe::Clock::setSource(clock_);
    // What the library read of the clock when it was loaded (the server clock's fields) is read
    // again from this clock, as on a device whose library loads at this time.
    resetGameProcessState();
    if (setup.seed) {
        // There are two generators and both need the seed. The cast keeps the low 32 bits, so a
        // seed of -1 becomes 4294967295.
        qe::seedRandom48(*setup.seed);
        qe::srand31(static_cast<std::uint32_t>(*setup.seed));
    }
    // Must come after the clock is installed, since a setting of `now` reads it, and before the
    // session starts, so that the game finds the values.
    if (!prepareProfile(settingsFileOf(profile_), setup.settings, setup.language)) {
        std::fprintf(stderr, "cannot write the settings of %s\n", profile_.c_str());
        // finish() returns at once while started_ is false, so this exit has to remove the clock
        // itself.
        qe::Clock::setSource(nullptr);
        return false;
    }

    playerLines_ = std::make_unique<PlayerLines>(transcript_);
    moneyWatch_ = std::make_unique<MoneyWatch>();

    if (!setup.serveFolder.empty()) {
        server_ = std::make_unique<FolderServer>(setup.serveFolder);
        if (!server_->ok()) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1 for --serve\n");
            qe::Clock::setSource(nullptr);
            return false;
        }
        server_->setNow(qe::Clock::nowMicros());
        // The session reads the server address from the environment when it starts.
        setenv("QUILLORA_SERVER", server_->base().c_str(), 1);
    }
    qe::HttpClient::shared().setFixedDelivery(setup.httpLatency);

    host_ = makeSimHost(transcript_);
    // --tall is the answer 1 to value query 1, set before the session starts so that early queries
    // already get it.
    if (setup.tall) host_->setValue(1, 1);
    qe::Audio::shared().reset();
    if (auto* rec = qe::Audio::shared().recorder())
        rec->setObserver([this](const qe::AudioCall& c) { transcript_.event(c.describe()); });
    qe::HttpClient::shared().setReplyObserver([this](const qe::HttpResponse& r) {
        // The served folder's address changes from run to run: its requests show their path.
        std::string url = r.url;
        // rfind from position 0 matches only at the start of the text, which makes it a prefix
        // test; a request for base + "/a.json" is shown as "/a.json".
        if (server_ && url.rfind(server_->base(), 0) == 0) url.erase(0, server_->base().size());
        transcript_.event("http GET " + url + " -> " + describeReply(r));
    });
    // The handler only records the exit and returns, so the frame in progress runs to its end;
    // stepFrame then refuses further ones.
    setProcessExit([this](int status) {
        exited_ = true;
        status_ = status;
        transcript_.event("exit " + std::to_string(status));
    });

    qe::SessionOptions session;
    session.profileDir = profile_;
    session.host = host_;
    // Set before the engine starts, so that finish() does the full cleanup if the start fails. The
    // status is put back to 1 after that call, as finish() would leave the 0 set here.
    started_ = true;
    status_ = 0;
    if (!qe::EngineSession::start(session)) {
        std::fprintf(stderr, "the game did not start\n");
        finish(false, false);
        status_ = 1;
        return false;
    }
    // Null when the settings are kept in another kind of store; finish() then skips its check for
    // unsaved settings.
    store_ = std::dynamic_pointer_cast<qe::SqliteSettingsStore>(qe::currentSettings());
    return true;
}

void SimRun::stepOnce(double dt) {
    // The server gets the time before the step, so that a request made during this frame meets the
    // current game clock.
    if (server_) server_->setNow(qe::Clock::nowMicros());
    qe::EngineSession::step(dt);
    if (!exited_) watch_->afterFrame();
}

bool SimRun::stepFrame() {
    if (exited_) return false;
    // The small margin absorbs rounding in the summed frame times, which could otherwise allow one
    // frame too many. cut_ is set only when a further frame is asked for, so a script that ends
    // exactly at the cap still counts as ended.
    if (maxTime_ && elapsed_ >= *maxTime_ - 1e-9) {
        cut_ = true;
        return false;
    }
    const double dt = frameStep();
    stepOnce(dt);
    elapsed_ += dt;
    return !exited_;
}

void SimRun::advance(double seconds) {
    // Rounds up to whole frames. At 60 frames a second, 0.05 s is 3 frames and 0.051 s is 4; the
    // 1e-6 keeps a rounding error just above 3 from making it 4. Zero seconds step no frame.
    auto frames = static_cast<long long>(std::ceil(seconds / frameStep() - 1e-6));
    for (long long i = 0; i < frames && stepFrame(); ++i) {
    }
}

void SimRun::execute(const ScriptStep& s) {
    auto& input = qe::Director::instance().input();
    // Written before the step runs, so that the events it causes follow it in the transcript.
    transcript_.note("script " + std::to_string(s.line) + ": " + s.text);
    using K = ScriptStep::Kind;
    switch (s.kind) {
    case K::Wait: advance(s.seconds); break;
    case K::Tap: input.tap({s.x, s.y}); break;
    case K::TapNode: tapNode(s.name); break;
    case K::WaitFor: waitFor(s.name, s.seconds); break;
    // Frames are stepped through the callback, so the exit and the time cap end autoplay as they
    // end a wait.
    case K::Autoplay: autoplay({s.lose, s.value}, transcript_, [this] { return stepFrame(); }); break;
    // Only the wall clock moves; elapsed_ is unchanged, so a jump uses up nothing of --max-time.
    case K::Clock: clock_->jump(s.seconds); break;
    case K::Down: input.touchBegan({s.x, s.y}); break;
    case K::Move: input.touchMoved({s.x, s.y}); break;
    case K::Up: input.touchEnded({s.x, s.y}); break;
    case K::Back: input.keyReleased(qe::KeyCode::Back); break;
    case K::HostValue: host_->setValue(s.id, s.value); break;
    case K::HostVideoStatus: sendVideoStatus(s.value); break;
    case K::HostVideoWatched: sendVideoWatched(); break;
    case K::HostItemBought: notifyItemBought(s.value); break;
    case K::HostOfferwallStatus: sendOfferwallStatus(s.value); break;
    case K::HostOfferwallCoins: notifyOfferwallGotCoins(s.value); break;
    case K::HostCommand: sendCommand(s.value); break;
    case K::HostBigAd: notifyShowOurBigAd(); break;
    case K::DumpSettings: printSettings(transcript_, qe::settings()); break;
    case K::DumpTree:
        for (const std::string& line : dumpTree(qe::Director::instance().runningScene())) transcript_.raw(line);
        break;
    case K::Board: runBoardStep(s, transcript_); break;
    }
}

void SimRun::tapNode(const std::string& path) {
    const TapTarget target = findTapTarget(qe::Director::instance().runningScene(), path);
    if (!target.reaches()) {
        missNode(path, target);
        return;
    }
    // The same touch as `down X Y` and `up X Y` at the node's centre.
    auto& input = qe::Director::instance().input();
    const qe::Vec2 at = tapPoint(target.node);
    input.touchBegan(at);
    input.touchEnded(at);
}

void SimRun::waitFor(const std::string& path, double seconds) {
    // Counted in frames stepped, so that a run whose time stands still cannot hold it.
    auto frames = static_cast<long long>(std::ceil(seconds / frameStep() - 1e-6));
    // Looked up before any frame is stepped, so a node that can already be reached costs no game
    // time.
    TapTarget target = findTapTarget(qe::Director::instance().runningScene(), path);
    while (!target.reaches()) {
        // The count is tested first, so with none left no frame is stepped. The default 30 s is
        // 1800 frames at 60 a second, and the node is tried once more after the last of them. An
        // exit or the time cap also ends the wait with a miss line.
        if (frames-- <= 0 || !stepFrame()) {
            missNode(path, target);
            return;
        }
        target = findTapTarget(qe::Director::instance().runningScene(), path);
    }
}

void SimRun::missNode(const std::string& path, const TapTarget& target) {
    // The reason is added only if the node was found; without a node the line ends after the path.
    transcript_.event("miss node " + path + (target.node ? std::string(" ") + missName(target.miss) : ""));
}

int SimRun::finish(bool scriptEnded, bool dumpSettings, const std::string& cutNote) {
    // Makes a second call harmless: the destructor, or a caller after a failed start, just gets
    // the status.
    if (!started_) return status_;
    started_ = false;
    // Read before the engine stops. Lines written while it stops are held at this time, and the
    // closing lines below use it too.
    const double endTime = qe::Director::instance().gameTime();
    const bool running = qe::EngineSession::isRunning();
    transcript_.holdTime(endTime);
    if (running) qe::EngineSession::stop();
    transcript_.holdTime(std::nullopt);
    // Asked after the stop, so that what the game saves while closing is counted. Status 3
    // replaces only 0, so that an exit status from the game is kept.
    if (running && store_ && !store_->allSaved()) {
        const std::string text = "store settings of this run could not be kept in " + store_->path();
        transcript_.eventAt(endTime, text);
        std::fprintf(stderr, "%s\n", Transcript::escape(text).c_str());
        if (status_ == 0) status_ = 3;
    }
    store_.reset();
    moneyWatch_.reset();
    playerLines_.reset();
    if (running) {
        // The order matters: an exit by the game wins over the cap, and the cap over the end of
        // the script. A run without a script steps its full time without being cut, so it reaches
        // the last case.
        const std::string why = exited_       ? "exit " + std::to_string(status_)
                                : cut_        ? "max-time" + cutNote
                                : scriptEnded ? "script end"
                                              : "max-time";
        transcript_.eventAt(endTime, "end " + why);
    }
    // This handler and the audio observer hold a pointer to this object, and the reply observer
    // does too, so they are removed before it can go away.
    setProcessExit({});
    qe::HttpClient::shared().setReplyObserver({});
    qe::HttpClient::shared().setFixedDelivery(std::nullopt);
    if (server_) {
        unsetenv("QUILLORA_SERVER");
        server_.reset();
    }
    if (auto* rec = qe::Audio::shared().recorder()) rec->setObserver({});
    if (dumpSettings && status_ != 1) {
        // What reached the profile's file, also after the game closed its store.
        qe::SqliteSettingsStore store(settingsFileOf(profile_));
        printSettings(transcript_, store);
        store.close();
    }
    // The clock goes last, so that the engine's stop and the cleanup above still run on the
    // simulated time.
    qe::Clock::setSource(nullptr);
    return status_;
}

}  // namespace sim
