// `play LEVELS [--lose]`: each level from a fresh profile standing at it (the levels before it
// passed), played as a player would: launch, the home screen's Play, the pre-level dialog's
// Play, every guide tapped away, then autoplay until the result. A run of a level plays the
// same whatever --seed says; the option is still taken.

#include <cstdio>
#include <string>
#include <vector>

#include "AutoPlay.h"
#include "Commands.h"
#include "LevelRange.h"
#include "NodeTap.h"
#include "Options.h"
#include "Progress.h"
#include "SimRun.h"
#include "core/UserData.h"
#include "engine/base/ResourceMisses.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"

namespace sim {
namespace {

constexpr double kSceneWait = 15.0;
constexpr double kResultWait = 40.0;

std::string runningSceneName() {
    qe::Scene* s = qe::Director::instance().runningScene();
    return s ? s->name() : std::string();
}

// Steps until the scene runs, at most `seconds`.
bool waitForScene(SimRun& run, const std::string& name, double seconds) {
    const double until = run.elapsed() + seconds;
    while (runningSceneName() != name) {
        if (run.elapsed() >= until || !run.stepFrame()) return false;
    }
    return true;
}

bool tapNode(const char* name) {
    qe::Node* node = findTappable(qe::Director::instance().runningScene(), name);
    if (!node) return false;
    auto& input = qe::Director::instance().input();
    input.touchBegan(tapPoint(node));
    input.touchEnded(tapPoint(node));
    return true;
}

// The level's guides are answered as a player would: the play guide's Play, the waiting
// bubbles the swap tip points at, the colour-bubble button the colour tip points at. Other tips
// go with the next touch on the board. Tried every half second of game time.
class GuideTapper {
public:
    void operator()() {
        const double now = qe::Director::instance().gameTime();
        if (now < next_) return;
        next_ = now + 0.5;
        for (const char* name : {"layer_guide/btn_play", "touch_pos", "tips_mask_12"})
            if (tapNode(name)) return;
    }

private:
    double next_ = 0.0;
};

struct PlayOutcome {
    bool decided = false;
    std::string reason;  // why not
    LevelResult result;
    int coins = 0;
    int lives = 0;
};

PlayOutcome playLevel(int level, long long seed, bool lose) {
    RunSetup setup;
    setup.seed = seed * 1000003LL + level;
    setup.echo = false;
    setup.maxTime = 3600.0;
    auto set = [&setup](const char* key, int value) {
        setup.settings.push_back({key, ProfileSetting::Kind::Int, value});
    };
    set("levelId", level);
    set("maxLevelId", level);
    if (level > 0) set("passLevelId", level - 1);

    PlayOutcome out;
    SimRun run;
    if (!run.start(setup)) {
        out.reason = "the game did not start";
        return out;
    }
    if (!waitForScene(run, "TopicMapWaikikiLayer", kSceneWait)) {
        out.reason = "the home screen did not open";
    } else {
        run.advance(1.0);
        tapNode("btn_play");
        // From the sixth level on the pre-level dialog opens: its Play is then the topmost. A
        // first-time booster guide over it keeps every touch but the one on the booster it
        // presents, which takes the guide down.
        run.advance(2.5);
        if (runningSceneName() == "TopicMapWaikikiLayer" &&
            findTappable(qe::Director::instance().runningScene(), "btn_touch_guide")) {
            for (const char* booster : {"btn_super_swap", "btn_badboon", "btn_death", "btn_dark_powers",
                                        "btn_lightning", "btn_add_bubble"})
                tapNode(booster);
            run.advance(1.0);
        }
        if (runningSceneName() == "TopicMapWaikikiLayer") tapNode("btn_play");
        if (!waitForScene(run, "GameBadCheer", kSceneWait)) {
            out.reason = "the level did not start";
        } else {
            run.advance(1.0);
            GuideTapper guides;
            autoplay({lose, 0}, run.transcript(), [&run, &guides] {
                guides();
                return run.stepFrame();
            });
            const double until = run.elapsed() + kResultWait;
            while (!run.watch().lastResult() && run.elapsed() < until && run.stepFrame()) {
            }
            if (const auto& r = run.watch().lastResult()) {
                out.decided = true;
                out.result = *r;
                out.coins = UserData::getInstance()->getDialogoCount();
                out.lives = UserData::getInstance()->getChuvosoNum();
            } else {
                out.reason = "no result";
            }
        }
    }
    run.finish(false, false);
    return out;
}

int runPlay(const std::vector<std::string>& args) {
    int first = 0;
    int last = -1;
    long long seed = options().integer("seed").value_or(1);
    bool lose = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--seed" && i + 1 < args.size()) {
            char* end = nullptr;
            seed = std::strtoll(args[i + 1].c_str(), &end, 10);
            if (args[i + 1].empty() || *end != '\0') {
                std::fprintf(stderr, "play: --seed needs a number\n");
                return 2;
            }
            ++i;
        } else if (a == "--lose") {
            lose = true;
        } else if (last < 0 && parseLevelRange(a, first, last)) {
        } else {
            std::fprintf(stderr, "play: usage: play LEVELS [--lose] (LEVELS: N or A-B within 0-839)\n");
            return 2;
        }
    }
    if (last < 0) {
        std::fprintf(stderr, "play: which levels? (N or A-B within 0-839)\n");
        return 2;
    }
    int played = 0;
    int won = 0;
    bool failed = false;
    Progress progress("play", last - first + 1);
    for (int level = first; level <= last; ++level) {
        progress.update(level - first);
        const std::size_t missesBefore = qe::ResourceMisses::instance().count();
        const PlayOutcome o = playLevel(level, seed, lose);
        const std::size_t misses = qe::ResourceMisses::instance().count() - missesBefore;
        ++played;
        if (!o.decided) {
            std::printf("level %d no result: %s\n", level, o.reason.c_str());
            failed = true;
        } else {
            const LevelResult& r = o.result;
            if (r.won) ++won;
            std::printf("level %d %s stars=%d score=%lld shots=%d/%d coins=%d lives=%d\n", level,
                        r.won ? "won" : "lost", r.stars, r.score, r.shotsUsed, r.shotsTotal, o.coins, o.lives);
        }
        if (misses > 0) {
            std::printf("level %d resource misses %zu (first: %s %s)\n", level, misses,
                        qe::ResourceMisses::instance().all()[missesBefore].kind.c_str(),
                        qe::ResourceMisses::instance().all()[missesBefore].name.c_str());
            failed = true;
        }
        std::fflush(stdout);
    }
    std::printf("played %d, won %d\n", played, won);
    return failed ? 1 : 0;
}

const CommandRegistrar registerPlay("play", runPlay,
                                    "play levels from launch as a player would: play LEVELS [--lose], LEVELS N or "
                                    "A-B within 0-839; --seed N is taken but changes nothing (a run of a level plays "
                                    "the same); progress on stderr on long ranges");

}  // namespace
}  // namespace sim
