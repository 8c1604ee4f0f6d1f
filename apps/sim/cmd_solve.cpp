// `solve LEVELS [--seed N] [--tries K] [--verbose]`: plays levels on the real board with a one-ply
// search; --verbose prints each decided turn's shot line.
// Each try is a fresh attempt hosted headless (the level tick, a silent listener); before
// every shot each aim direction is looked ahead with the board's own aim-line march, and the
// shot that frees the most pandas, then removes the most bubbles, is played as a real touch.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "MoveChoice.h"
#include "Options.h"
#include "ShotLine.h"
#include "board/ShotReport.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardMoveScout.h"
#include "board/BoardPlayHost.h"
#include "board/LevelBoardData.h"
#include "core/UserData.h"
#include "engine/base/ResourceMisses.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool parseLevels(const std::string& text, int& first, int& last) {
    long long a = 0;
    long long b = 0;
    const auto dash = text.find('-', 1);
    if (dash == std::string::npos) {
        if (!parseInt(text, a)) return false;
        b = a;
    } else if (!parseInt(text.substr(0, dash), a) || !parseInt(text.substr(dash + 1), b)) {
        return false;
    }
    if (a < 0 || b < a || b >= LevelBoardTable::kLevels) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

enum class Outcome { Won, Lost, Stalled };

struct TryResult {
    Outcome outcome = Outcome::Stalled;
    int shotsUsed = 0;
    int shotsTotal = 0;
    long long score = 0;
    int freed = 0;
    int target = 0;
    double time = 0.0;
};

// One attempt on the level's profile: the profile counts the attempts, so each try plays the
// next row of the level's launcher colours.
TryResult playTry(int level, int attempt, long long seed, const std::shared_ptr<qe::SettingsStore>& profile) {
    auto& director = qe::Director::instance();
    director.reset();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    qe::Scene* scene = qe::Scene::create();
    director.runScene(scene);
    qe::setCurrentSettings(profile);
    UserData::getInstance()->reload();
    UserData::getInstance()->setLevelPronunciar(level);
    UserData::getInstance()->setAcharLevelId(level);
    const long long mix = seed * 1000003LL + level * 7919LL + attempt * 104729LL;
    qe::Clock::setSource(std::make_shared<VirtualTimeClockSource>((1700000000LL + mix % 100000000LL) * 1000000LL));
    qe::seedRandom48(mix);
    qe::srand31(static_cast<std::uint32_t>(mix));

    BoardPlayHost* host = BoardPlayHost::create();
    host->setRecording(false);
    scene->addChild(host);
    BankLayerWalnut* board = host->board();
    TryResult result;
    result.shotsTotal = board->getRemainingBubbleCount();
    result.target = board->attempt.targetPandaCount;
    const double limit = 120.0 + 30.0 * result.shotsTotal;
    bool swapped = false;
    auto& input = director.input();
    while (director.gameTime() < limit) {
        director.step(kFrame);
        if (host->levelComplete()) {
            result.outcome = Outcome::Won;
            break;
        }
        if (host->outOfShotsOffers() > 0) {
            result.outcome = Outcome::Lost;
            break;
        }
        if (!sim::readyForShot(board)) continue;
        BoardMoveScout scout(board);
        const sim::Move ready = sim::bestMove(scout, board->shot.readyBubble->getType());
        if (!swapped && board->getRemainingBubbleCount() >= 2 && board->shot.waitBubbles[0]) {
            const sim::Move waiting = sim::bestMove(scout, board->shot.waitBubbles[0]->getType());
            if (waiting.valid && sim::betterMove(waiting.outcome, ready.outcome)) {
                input.touchBegan(sim::swapPoint());
                input.touchEnded(sim::swapPoint());
                swapped = true;
                continue;
            }
        }
        const qe::Vec2 p = sim::aimPoint(ready.direction);
        input.touchBegan(p);
        input.touchEnded(p);
        if (board->shot.shotFlying) ++result.shotsUsed;
        swapped = false;
    }
    result.time = director.gameTime();
    // The last score labels hand in their points.
    for (int i = 0; i < 180; ++i) director.step(kFrame);
    result.score = host->score();
    result.freed = board->getNormalBubbleSubPandaCount();
    director.reset();
    qe::Clock::setSource(nullptr);
    return result;
}

int runSolve(const std::vector<std::string>& args) {
    int first = 0;
    int last = -1;
    long long seed = sim::options().integer("seed").value_or(1);
    long long tries = 1;
    bool verbose = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--verbose") {
            verbose = true;
        } else if ((a == "--seed" || a == "--tries") && i + 1 < args.size()) {
            long long v = 0;
            if (!parseInt(args[i + 1], v) || (a == "--tries" && v < 1)) {
                std::fprintf(stderr, "solve: %s needs a number\n", a.c_str());
                return 2;
            }
            (a == "--seed" ? seed : tries) = v;
            ++i;
        } else if (last < 0 && parseLevels(a, first, last)) {
        } else {
            std::fprintf(stderr, "solve: usage: solve LEVELS [--seed N] [--tries K] [--verbose] (LEVELS: N or A-B within 0-839)\n");
            return 2;
        }
    }
    if (last < 0) {
        std::fprintf(stderr, "solve: which levels? (N or A-B within 0-839)\n");
        return 2;
    }
    qe::Files::shared().addSearchPath("res");
    qe::ResourceMisses::instance().clear();
    if (verbose)
        setShotObserver([](const ShotReport& r) {
            std::printf("t=%.3f %s\n", qe::Director::instance().gameTime(), sim::shotLine(r).c_str());
        });
    int solved = 0;
    int played = 0;
    int stalls = 0;
    for (int level = first; level <= last; ++level) {
        const auto profile = std::make_shared<qe::MemorySettingsStore>();
        for (long long k = 0; k < tries; ++k) {
            const TryResult r = playTry(level, static_cast<int>(k), seed, profile);
            ++played;
            if (r.outcome == Outcome::Won) ++solved;
            if (r.outcome == Outcome::Stalled) ++stalls;
            const char* what = r.outcome == Outcome::Won ? "won" : r.outcome == Outcome::Lost ? "lost" : "stalled";
            std::printf("level %d try %lld %s shots=%d/%d score=%lld freed=%d/%d time=%.1f\n", level, k, what, r.shotsUsed,
                        r.shotsTotal, r.score, r.freed, r.target, r.time);
            std::fflush(stdout);
        }
    }
    setShotObserver({});
    qe::setCurrentSettings(nullptr);
    UserData::getInstance()->reload();
    std::printf("solved %d of %d\n", solved, played);
    const std::size_t misses = qe::ResourceMisses::instance().count();
    if (misses > 0) std::printf("resource misses %zu\n", misses);
    return stalls == 0 && misses == 0 ? 0 : 1;
}

const sim::CommandRegistrar registerSolve("solve", runSolve, "play levels with a one-ply search: solve LEVELS [--seed N] [--tries K] [--verbose]");

}  // namespace
