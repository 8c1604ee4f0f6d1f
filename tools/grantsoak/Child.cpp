// The side that is killed: the game's own launch, host notifications and purchase poll.
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <unistd.h>

#include "Soak.h"
#include "core/BridgeState.h"
#include "core/PendingCredits.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/UserData.h"
#include "engine/services/SqliteSettingsStore.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsData.h"

namespace soak {
namespace {

// A home scene that takes purchases as the real ones do, and may die on a credit.
class SoakScene final : public SceneOperationsWithoutPanels {
public:
    using SceneOperations::PimentaGoldNum;
    void PimentaGoldNum(int coins, bool, bool, bool, bool) override {
        // The kill comes before the credit, so the process dies with these coins not yet added.
        // SIGKILL cannot be caught: no destructor runs and no buffer is written out.
        if (dieOnCredit && dieOnCredit()) ::kill(::getpid(), SIGKILL);
        creditSceneCoins(coins, nullptr);
    }
    // Left empty when the child is to be killed from outside; the test above then goes straight to
    // the credit.
    std::function<bool()> dieOnCredit;
};

void say(const char* format, int value) {
    std::printf(format, value);
    // Output to a pipe is buffered, and a kill would lose what is still held. The driver's count
    // relies on each line being out before the next step starts.
    std::fflush(stdout);
}

std::shared_ptr<qe::SqliteSettingsStore> launch(const std::string& dir, SoakScene& scene) {
    auto store = std::make_shared<qe::SqliteSettingsStore>(dir + "/settings.db");
    qe::setCurrentSettings(store);
    UserData::getInstance()->reload();
    initBoughtItemJuntese();
    gameType = kSceneOperationsHome;
    // The scene is registered by address, so it must outlive the grants; runSettle unregisters it
    // before it goes out of scope.
    registerSceneOperations(kSceneOperationsHome, &scene, nullptr);
    return store;
}

} // namespace

int runChild(const std::string& dir, unsigned seed, bool selfKill) {
    SoakScene scene;
    std::mt19937 rng(seed);
    // About one credit in four is fatal. The generator is shared with the loop below, so the seed
    // fixes both.
    if (selfKill) scene.dieOnCredit = [&rng] { return rng() % 4 == 0; };
    auto store = launch(dir, scene);
    say("ready %d\n", 0);
    for (;;) {
        // Items 1 and 2 credit 150 and 500 coins; offerwall coins credit themselves.
        const int kind = static_cast<int>(rng() % 3);
        const int value = kind == 0 ? 150 : kind == 1 ? 500 : 1 + static_cast<int>(rng() % 100);
        // The lines before and after the call let the driver see whether a kill cut the
        // notification; with only the first one, the amount may or may not be stored.
        say("notifying %d\n", value);
        if (kind == 2) notifyOfferwallGotCoins(value);
        else notifyItemBought(kind + 1);
        say("notified %d\n", value);
        say("granting %d\n", 0);
        StoreCoinsData::getInstance()->GostoBoughtItem(0);
    }
}

int runSettle(const std::string& dir) {
    SoakScene scene;
    auto store = launch(dir, scene);
    // Checked before any grant, because coins counted on a replacement profile would look like a
    // loss.
    if (!store->isPersistent() || !store->movedAsidePath().empty()) {
        say("coins %d\n", -1);
        return 1;
    }
    // -1 means nothing is pending. The grant is repeated until both kinds of credit are used up.
    while (g_boughtItemId.load() != -1 || g_offerwallGotCoins.load() != -1)
        StoreCoinsData::getInstance()->GostoBoughtItem(0);
    say("coins %d\n", UserData::getInstance()->getDialogoCount());
    unregisterSceneOperations(&scene);
    StoreCoinsData::releaseInstance();
    store->close();
    return store->allSaved() ? 0 : 1;
}

} // namespace soak
