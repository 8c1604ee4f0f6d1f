/*
 * Plays a level's tries one after another on the process-wide director and adds them up. For each
 * try playTry builds a new scene, switches the settings, clock and random generators over to that
 * try, and steps frames until the level is won, over or out of time. Whenever the board is ready,
 * it asks the move search for a direction and sends it as a touch through the input dispatcher.
 * solveLevel runs these tries against one in-memory store and collects counts and lines. As
 * director, clock, settings and shot observer are shared state, two tries can't overlap.
 */
#include "SolveLevel.h"

#include <cstdio>

#include "MoveChoice.h"
#include "MoveSearch.h"
#include "ShotLine.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardMoveScout.h"
#include "board/BoardPlayHost.h"
#include "board/ShotReport.h"
#include "core/UserData.h"
#include "engine/base/ResourceMisses.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"

namespace sim {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string tryLine(int level, long long attempt, const TryResult& r) {
    const char* what = r.outcome == TryOutcome::Won    ? "won"
                       : r.outcome == TryOutcome::Stalled ? "stalled"
                       : r.deathBubble                    ? "lost death-bubble"
                                                          : "lost out-of-shots";
    char added[32] = "";
    // The suffix appears only when more shots were used than the level gave: 33 of 30 prints
    // "shots=33/30 (3 added)".
    if (r.shotsUsed > r.shotsTotal) std::snprintf(added, sizeof added, " (%d added)", r.shotsUsed - r.shotsTotal);
    char line[192];
    std::snprintf(line, sizeof line, "level %d try %lld %s shots=%d/%d%s score=%lld freed=%d/%d time=%.1fs\n", level, attempt,
                  what, r.shotsUsed, r.shotsTotal, added, r.score, r.freed, r.target, r.time);
    return line;
}

}  // namespace

TryResult playTry(int level, int attempt, long long seed, const std::shared_ptr<qe::SettingsStore>& profile,
                  Player player) {
    auto& director = qe::Director::instance();
    director.reset();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    qe::Scene* scene = qe::Scene::create();
    director.runScene(scene);
    qe::setCurrentSettings(profile);
    UserData::getInstance()->reload();
    UserData::getInstance()->setLevelPronunciar(level);
    UserData::getInstance()->setAcharLevelId(level);
    // One number feeds the clock and both generators, so a try can be repeated alone. Seed 1,
    // level 2, attempt 3 give 1000003 + 15838 + 314187 = 1330028, and the clock starts at second
    // 1701330028. The remainder keeps the start less than 100000000 seconds away from the base.
    // All this is set before the board is created, so its creation already runs on the try's own
    // values.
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
    // Time allowed grows with the shots: 30 shots give 120 + 900 = 1020 seconds. A try that
    // reaches the limit keeps the outcome it was created with, Stalled.
    const double limit = 120.0 + 30.0 * result.shotsTotal;
    bool swapped = false;
    Plan plan;
    auto& input = director.input();
    // Frames are counted, not game time, which stands still while the frame loop does.
    for (double stepped = 0.0; stepped < limit; stepped += kFrame) {
        director.step(kFrame);
        // The win is tested first, so a frame in which both conditions hold counts as won.
        if (host->levelComplete()) {
            result.outcome = TryOutcome::Won;
            break;
        }
        if (host->outOfShotsOffers() > 0) {
            result.outcome = TryOutcome::Lost;
            result.deathBubble = host->lastOverType() == GAME_OVER_DEATH_BUBBLE;
            break;
        }
        if (!readyForShot(board)) continue;
        bool swap = false;
        qe::Vec2 direction;
        if (player == Player::Strong) {
            // A planned swap is followed by the planned shot.
            if (!swapped) {
                BoardMoveScout scout(board);
                const BlackboardBlack* waiting = board->shot.waitBubbles[0].get();
                Launcher launcher;
                launcher.ready = board->shot.readyBubble->getType();
                // With fewer than two bubbles left or an empty waiting slot the type is
                // BUBBLE_NONE, which also sets canSwap to false.
                launcher.waiting = waiting && board->getRemainingBubbleCount() >= 2 ? waiting->getType() : BUBBLE_NONE;
                launcher.canSwap = launcher.waiting != BUBBLE_NONE;
                launcher.shotsLeft = board->getRemainingBubbleCount();
                launcher.pandasLeft = board->attempt.targetPandaCount - board->getNormalBubbleSubPandaCount();
                plan = plannedMove(scout, launcher);
                swap = plan.swap;
            }
            direction = plan.direction;
        } else {
            BoardMoveScout scout(board);
            const Move ready = bestMove(scout, board->shot.readyBubble->getType());
            direction = ready.direction;
            // The swapped flag allows one swap per shot. Without it the player could trade the two
            // bubbles back and forth until the time limit.
            if (!swapped && board->getRemainingBubbleCount() >= 2 && board->shot.waitBubbles[0]) {
                const Move waiting = bestMove(scout, board->shot.waitBubbles[0]->getType());
                swap = waiting.valid && betterMove(waiting.outcome, ready.outcome);
            }
        }
        if (swap) {
            input.touchBegan(swapPoint());
            input.touchEnded(swapPoint());
            swapped = true;
            // The shot isn't fired in the same frame: the loop steps on until the board is ready
            // again. The strong player then uses the direction kept in plan, the greedy one
            // searches again with the bubble now ready.
            continue;
        }
        const qe::Vec2 p = aimPoint(direction);
        input.touchBegan(p);
        input.touchEnded(p);
        // Only a touch that really set a bubble flying counts. Otherwise the next ready frame
        // chooses and touches again.
        if (board->shot.shotFlying) ++result.shotsUsed;
        swapped = false;
    }
    // The deciding time is taken before the closing frames, 180 of them or 3 seconds of stepping;
    // the score is read after them.
    result.time = director.gameTime();
    // The last score labels hand in their points.
    for (int i = 0; i < 180; ++i) director.step(kFrame);
    result.played = director.gameTime();
    result.score = host->score();
    result.freed = board->getNormalBubbleSubPandaCount();
    // Host and board belong to the running scene, so everything needed from them is read before
    // this reset.
    director.reset();
    qe::Clock::setSource(nullptr);
    return result;
}

SolvedLevel solveLevel(int level, long long seed, long long tries, bool verbose, Player player) {
    SolvedLevel out;
    out.level = level;
    // The miss counter runs on for the whole process, so the level's share is the difference: 4
    // before and 7 after make 3.
    const std::size_t missesBefore = qe::ResourceMisses::instance().count();
    if (verbose)
        setShotObserver([&out](const ShotReport& r) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "t=%.3f ", qe::Director::instance().gameTime());
            out.text += stamp + shotLine(r) + "\n";
        });
    // A new store for each level, so no saved progress comes over from a level this process played
    // earlier.
    const auto profile = std::make_shared<qe::MemorySettingsStore>();
    for (long long k = 0; k < tries; ++k) {
        const TryResult r = playTry(level, static_cast<int>(k), seed, profile, player);
        ++out.played;
        if (r.outcome == TryOutcome::Won) {
            ++out.solved;
            if (r.shotsUsed <= r.shotsTotal) ++out.solvedInShots;
            // A win with 24 of 30 shots adds 0.8, one with 33 of 30 adds 1.1. The test keeps a
            // level without shots from dividing by zero.
            if (r.shotsTotal > 0) out.shotShare += static_cast<double>(r.shotsUsed) / r.shotsTotal;
        }
        if (r.outcome == TryOutcome::Stalled) ++out.stalls;
        out.gameTime += r.played;
        out.text += tryLine(level, k, r);
    }
    // The observer holds a reference to out, so it must be gone before this function returns.
    if (verbose) setShotObserver({});
    out.misses = qe::ResourceMisses::instance().count() - missesBefore;
    return out;
}

}  // namespace sim
