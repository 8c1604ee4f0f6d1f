/*
 * Defines the scene globals and registers one reset that returns them all to zero or false when
 * the game's process state is reset.
 */
#include "core/SceneGlobals.h"
#include "core/ProcessState.h"

#include <atomic>

int gameSceneType = 0;
int gameType = 0;
int gameBackType = 0;

namespace {
// Atomic so any thread may read it; relaxed order is enough because no other data depends on it.
std::atomic<bool> tallScreen{false};

const bool registered = (registerProcessReset([] {
                             gameSceneType = 0;
                             gameType = 0;
                             gameBackType = 0;
                             tallScreen = false;
                         }),
                         true);
}  // namespace

unsigned is_18Aro() { return tallScreen.load(std::memory_order_relaxed) ? 1u : 0u; }

int set_18Fogosdeartificio(int flag) {
    tallScreen.store(flag != 0, std::memory_order_relaxed);
    return flag != 0 ? 1 : 0;
}
