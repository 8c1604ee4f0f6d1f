// `coindrop N [--seed S]`: N drops on the coin-drop board of a fresh profile, reached through
// the scene router. Each drop taps the scene's drop button as a player does, after a wait drawn
// from the seed (the obstacles swing and turn meanwhile), and waits for its prize or for the
// watchdog; one line per drop, then the pockets hit and what the drops cost.

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "NodeTap.h"
#include "Options.h"
#include "core/LoadingScene.h"
#include "core/SceneTargets.h"
#include "core/UserData.h"
#include "engine/base/ResourceMisses.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "home/GameJackpotScene.h"
#include "home/JackpotBoard.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Longer than any drop can take: the watchdog gives up far earlier.
constexpr double kDropTimeout = 120.0;
constexpr double kMostWait = 3.5;

bool parseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

GameJackpotScene* coinDropLayer() {
    qe::Scene* scene = qe::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (qe::Node* child : scene->children())
        if (auto* layer = dynamic_cast<GameJackpotScene*>(child)) return layer;
    return nullptr;
}

// Steps frames until the condition holds or the time is up; false on time-out. The frames
// are counted: game time stands still while the frame loop does.
template <typename Condition>
bool stepUntil(Condition done, double seconds) {
    auto& d = qe::Director::instance();
    for (double stepped = 0.0; !done(); stepped += kFrame) {
        if (stepped >= seconds) return false;
        d.step(kFrame);
    }
    return true;
}

int runCoinDrop(const std::vector<std::string>& args) {
    long long drops = -1;
    long long seed = sim::options().integer("seed").value_or(1);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size() && parseInt(args[i + 1], seed)) {
            ++i;
        } else if (drops < 0 && parseInt(args[i], drops) && drops >= 1 && drops <= 1000000) {
        } else {
            std::fprintf(stderr, "coindrop: usage: coindrop N [--seed S] (N from 1 to 1000000)\n");
            return 2;
        }
    }
    if (drops < 1) {
        std::fprintf(stderr, "coindrop: how many drops? coindrop N [--seed S]\n");
        return 2;
    }

    qe::Files::shared().addSearchPath("res");
    qe::ResourceMisses::instance().clear();
    auto& director = qe::Director::instance();
    director.reset();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    qe::setCurrentSettings(std::make_shared<qe::MemorySettingsStore>());
    UserData* profile = UserData::getInstance();
    profile->reload();
    // Enough coins for every drop that no free drop pays for.
    const int startCoins = static_cast<int>(drops * jackpot::kDropPrice);
    profile->setTorontoCount(startCoins);
    qe::seedRandom48(seed);
    qe::srand31(static_cast<std::uint32_t>(seed));
    qe::Random48 waits(seed ^ 0x5eed);

    director.runScene(qe::Scene::create());
    director.replaceScene(LoadingScene::sceneWithDificuldadeScene(TARGET_SCENE_COIN_DROP, 0));
    if (!stepUntil([] { return coinDropLayer() && !qe::Director::instance().outgoingScene(); }, 10.0)) {
        std::fprintf(stderr, "coindrop: the coin-drop scene did not open\n");
        return 1;
    }
    GameJackpotScene* layer = coinDropLayer();
    std::printf("start coins=%d free=%d\n", startCoins, jackpot::freeDrops());

    std::vector<long long> hits(jackpot::kPockets, 0);
    long long stalled = 0, freeDrops = 0, paidDrops = 0, failed = 0;
    for (long long k = 1; k <= drops; ++k) {
        if (!stepUntil([&] { return layer->dropState() == GameJackpotScene::DropState::Idle &&
                                    sim::findTappable(layer, "btn_drop"); },
                       kDropTimeout)) {
            std::printf("drop %lld never ready\n", k);
            ++failed;
            break;
        }
        stepUntil([] { return false; }, waits.nextUnit() * kMostWait);
        // The last prize's panel covers the board until it fades: a player taps it away.
        if (qe::Node* mask = sim::findTappable(layer, "btn_touch_mask")) {
            director.input().tap(sim::tapPoint(mask));
            director.step(kFrame);
        }
        const int ended = layer->dropsEnded();
        qe::Node* button = sim::findTappable(layer, "btn_drop");
        if (!button) {
            std::printf("drop %lld no drop button\n", k);
            ++failed;
            break;
        }
        director.input().tap(sim::tapPoint(button));
        if (!stepUntil([&] { return layer->dropsEnded() > ended; }, kDropTimeout)) {
            std::printf("drop %lld did not end\n", k);
            ++failed;
            break;
        }
        const GameJackpotScene::DropOutcome& out = layer->lastOutcome();
        (out.payment == GameJackpotScene::Payment::FreeDrop ? freeDrops : paidDrops) += 1;
        if (out.pocket < 0) {
            ++stalled;
            std::printf("drop %lld stalled\n", k);
        } else {
            ++hits[static_cast<std::size_t>(out.pocket)];
            std::printf("drop %lld pocket=%d prize=%s time=%.2f\n", k, out.pocket, jackpot::prizeName(out.prize).c_str(),
                        out.seconds);
        }
    }

    std::printf("pockets");
    for (int p = 0; p < jackpot::kPockets; ++p) std::printf(" %d=%lld", p, hits[static_cast<std::size_t>(p)]);
    std::printf("\nstalled %lld of %lld (%.1f%%)\n", stalled, drops, 100.0 * static_cast<double>(stalled) / static_cast<double>(drops));
    std::printf("paid free=%lld coins=%lld (%d each) spent=%lld\n", freeDrops, paidDrops, jackpot::kDropPrice,
                paidDrops * jackpot::kDropPrice);
    std::printf("end coins=%d free=%d\n", profile->getDialogoCount(), jackpot::freeDrops());
    const std::size_t misses = qe::ResourceMisses::instance().count();
    if (misses > 0) std::printf("resource misses %zu\n", misses);
    director.reset();
    qe::setCurrentSettings(nullptr);
    profile->reload();
    return failed == 0 && misses == 0 ? 0 : 1;
}

const sim::CommandRegistrar registerCoinDrop("coindrop", runCoinDrop,
                                             "drop balls on the coin-drop board: coindrop N [--seed S]");

}  // namespace
