// The simulator's main command: runs the game (or, while none is registered, the engine's
// demo application) in a session with the simulator's host, on virtual time, following a
// script, until --max-time.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "AutoPlay.h"
#include "BoardScript.h"
#include "Commands.h"
#include "LanguageOption.h"
#include "NodeTap.h"
#include "Options.h"
#include "ProfileSetup.h"
#include "Script.h"
#include "ShotLine.h"
#include "SimClock.h"
#include "SimHost.h"
#include "Transcript.h"
#include "TreeDump.h"
#include "core/HostBridge.h"
#include "core/HostNatives.h"
#include "core/PendingCredits.h"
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
// Without --clock a seeded run starts at this moment of the local clock (2023-11-14), so that
// what the game reads of the time of day repeats too.
constexpr std::int64_t kSeededStartMicros = 1700000000LL * 1000000;

struct RunState {
    Transcript* transcript = nullptr;
    qe::RecordingHostChannel* host = nullptr;
    SimClockSource* clock = nullptr;
    double maxTime = 0.0;
    bool exited = false;
    int status = 0;
};

// One frame of the animation interval; false once the run is over.
bool stepFrame(RunState& run) {
    auto& d = qe::Director::instance();
    if (run.exited || d.gameTime() >= run.maxTime - 1e-9) return false;
    qe::EngineSession::step(d.animationInterval() > 0 ? d.animationInterval() : 1.0 / 60.0);
    return !run.exited;
}

void printSettings(Transcript& t, qe::SettingsStore& store) {
    for (const qe::SettingEntry& e : store.entries())
        t.raw("settings " + e.key + "=" + std::to_string(e.value));
}

// Whole frames of the animation interval until `target` (or the end of the run).
void advanceTo(RunState& run, double target) {
    auto& d = qe::Director::instance();
    if (target > run.maxTime) target = run.maxTime;
    double dt = d.animationInterval() > 0 ? d.animationInterval() : 1.0 / 60.0;
    auto frames = static_cast<long long>(std::ceil((target - d.gameTime()) / dt - 1e-6));
    for (long long i = 0; i < frames && !run.exited; ++i) qe::EngineSession::step(dt);
}

void execute(RunState& run, const ScriptStep& s) {
    auto& input = qe::Director::instance().input();
    run.transcript->note("script " + std::to_string(s.line) + ": " + s.text);
    using K = ScriptStep::Kind;
    switch (s.kind) {
    case K::Wait: advanceTo(run, qe::Director::instance().gameTime() + s.seconds); break;
    case K::Tap: input.tap({s.x, s.y}); break;
    case K::TapNode:
        if (qe::Node* node = findTappable(qe::Director::instance().runningScene(), s.name)) {
            const qe::Vec2 at = tapPoint(node);
            input.touchBegan(at);
            input.touchEnded(at);
        } else {
            run.transcript->event("miss node " + s.name);
        }
        break;
    case K::Autoplay:
        autoplay({s.lose, s.value}, *run.transcript, [&run] { return stepFrame(run); });
        break;
    case K::Clock: run.clock->jump(s.seconds); break;
    case K::Down: input.touchBegan({s.x, s.y}); break;
    case K::Move: input.touchMoved({s.x, s.y}); break;
    case K::Up: input.touchEnded({s.x, s.y}); break;
    case K::Back: input.keyReleased(qe::KeyCode::Back); break;
    case K::HostValue: run.host->setValue(s.id, s.value); break;
    case K::HostVideoStatus: sendVideoStatus(s.value); break;
    case K::HostVideoWatched: sendVideoWatched(); break;
    case K::HostItemBought: notifyItemBought(s.value); break;
    case K::HostOfferwallStatus: sendOfferwallStatus(s.value); break;
    case K::HostOfferwallCoins: notifyOfferwallGotCoins(s.value); break;
    case K::HostCommand: sendCommand(s.value); break;
    case K::HostBigAd: notifyShowOurBigAd(); break;
    case K::DumpSettings: printSettings(*run.transcript, qe::settings()); break;
    case K::DumpTree:
        for (const std::string& line : dumpTree(qe::Director::instance().runningScene())) run.transcript->raw(line);
        break;
    case K::Board: runBoardStep(s, *run.transcript); break;
    }
}

// The status of a completed transfer; "failed" with the reason when no whole reply arrived,
// also when a status line had come before the transfer was cut off.
std::string describeReply(const qe::HttpResponse& r) {
    const bool completed = r.succeeded || r.error.rfind("status ", 0) == 0;
    return completed ? std::to_string(r.status) : "failed (" + r.error + ")";
}

std::optional<std::vector<ScriptStep>> loadScript(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        std::fprintf(stderr, "the script %s is a folder, not a file\n", file.c_str());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read the script %s\n", file.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScriptError error;
    auto steps = parseScript(text.str(), &error);
    if (!steps) std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), error.line, error.message.c_str());
    return steps;
}

std::string makeTempProfile() {
    char pattern[] = "/tmp/quillora-sim-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

int runCommand(const std::vector<std::string>& args) {
    const Options& o = options();
    if (!args.empty()) {
        std::fprintf(stderr, "run takes no arguments\n");
        return 2;
    }
    std::vector<ScriptStep> steps;
    if (o.has("script")) {
        auto loaded = loadScript(o.text("script"));
        if (!loaded) return 2;
        steps = std::move(*loaded);
    }
    auto maxTime = o.number("max-time");
    std::optional<long long> seed, lang;
    if (o.has("seed") && !(seed = o.integer("seed"))) {
        std::fprintf(stderr, "--seed needs an integer\n");
        return 2;
    }
    if (o.has("lang")) {
        auto index = languageFromOption(o.text("lang"));
        if (!index) {
            std::fprintf(stderr, "--lang takes a language code (%s) or an index from 0 to %d, not '%s'\n",
                         languageCodeList().c_str(), kLanguageCount - 1, o.text("lang").c_str());
            return 2;
        }
        lang = *index;
    }
    std::int64_t clockStart = seed ? kSeededStartMicros : qe::SystemClockSource().nowMicros();
    if (o.has("clock")) {
        auto parsed = parseLocalClock(o.text("clock"));
        if (!parsed) {
            std::fprintf(stderr, "--clock needs a local time YYYY-MM-DDTHH:MM:SS, not '%s'\n", o.text("clock").c_str());
            return 2;
        }
        clockStart = *parsed;
    }
    std::vector<ProfileSetting> settings;
    for (const std::string& text : o.all("set")) {
        std::string why;
        auto setting = parseProfileSetting(text, why);
        if (!setting) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 2;
        }
        settings.push_back(*setting);
    }

    Transcript transcript;
    const ShotLines shotLines(transcript);
    if (o.has("trace") && !transcript.openTrace(o.text("trace"))) {
        std::fprintf(stderr, "cannot write the trace %s\n", o.text("trace").c_str());
        return 1;
    }

    bool tempProfile = !o.has("profile");
    std::string profile = tempProfile ? makeTempProfile() : o.text("profile");
    std::error_code ec;
    std::filesystem::create_directories(profile, ec);
    if (profile.empty() || !std::filesystem::is_directory(profile, ec)) {
        std::fprintf(stderr, "cannot use the profile folder %s\n", profile.c_str());
        return 1;
    }
    // The game's wall clock follows game time from the start, so runs repeat.
    auto clock = std::make_shared<SimClockSource>(clockStart);
    qe::Clock::setSource(clock);
    if (seed) {
        qe::seedRandom48(*seed);
        qe::srand31(static_cast<std::uint32_t>(*seed));
    }
    const std::string settingsFile = (std::filesystem::path(profile) / kSettingsFile).string();
    if (!prepareProfile(settingsFile, settings, lang ? std::optional<int>(static_cast<int>(*lang)) : std::nullopt)) {
        std::fprintf(stderr, "cannot write the settings of %s\n", profile.c_str());
        qe::Clock::setSource(nullptr);
        return 1;
    }

    auto host = makeSimHost(transcript);
    if (o.flag("tall")) host->setValue(1, 1);
    RunState run{&transcript, host.get(), clock.get(), *maxTime};

    qe::Audio::shared().reset();
    if (auto* rec = qe::Audio::shared().recorder())
        rec->setObserver([&](const qe::AudioCall& c) { transcript.event(c.describe()); });
    qe::HttpClient::shared().setReplyObserver([&](const qe::HttpResponse& r) {
        transcript.event("http GET " + r.url + " -> " + describeReply(r));
    });
    setProcessExit([&](int status) {
        run.exited = true;
        run.status = status;
        transcript.event("exit " + std::to_string(status));
    });

    qe::SessionOptions session;
    session.profileDir = profile;
    session.host = host;
    int status = 0;
    std::shared_ptr<qe::SqliteSettingsStore> store;
    if (!qe::EngineSession::start(session)) {
        std::fprintf(stderr, "the game did not start\n");
        status = 1;
    } else {
        store = std::dynamic_pointer_cast<qe::SqliteSettingsStore>(qe::currentSettings());
        // Waits end at --max-time; the steps after them still run, at that time. A run with a
        // script ends with it, one without runs until --max-time.
        for (const ScriptStep& s : steps) {
            if (run.exited) break;
            execute(run, s);
        }
        if (!o.has("script")) advanceTo(run, run.maxTime);
        const double endTime = qe::Director::instance().gameTime();
        qe::EngineSession::stop();
        status = run.status;
        if (store && !store->allSaved()) {
            const std::string text = "store settings of this run could not be kept in " + store->path();
            transcript.eventAt(endTime, text);
            std::fprintf(stderr, "%s\n", Transcript::escape(text).c_str());
            if (status == 0) status = 3;
        }
        const char* why = run.exited ? nullptr
                          : o.has("script") && endTime < run.maxTime - 1e-9 ? "script end"
                                                                             : "max-time";
        transcript.eventAt(endTime, why ? std::string("end ") + why : "end exit " + std::to_string(run.status));
    }
    setProcessExit({});
    qe::HttpClient::shared().setReplyObserver({});
    if (auto* rec = qe::Audio::shared().recorder()) rec->setObserver({});

    if (o.flag("dump-settings") && status != 1) {
        // What reached the profile's file, also after the game closed its store.
        qe::SqliteSettingsStore store((std::filesystem::path(profile) / kSettingsFile).string());
        printSettings(transcript, store);
        store.close();
    }
    qe::Clock::setSource(nullptr);
    if (tempProfile) std::filesystem::remove_all(profile, ec);
    return status;
}

CommandRegistrar reg("run", runCommand, "run the game and print the transcript (the default)");

}  // namespace
}  // namespace sim
