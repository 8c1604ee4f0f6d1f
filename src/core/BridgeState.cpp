/*
 * Defines the values the host reports and registers a reset that puts them back to their starting
 * state.
 */
#include "core/BridgeState.h"

#include "core/ProcessState.h"

std::atomic<bool> g_bVideoReady{false};
std::atomic<bool> g_bOfferwallReady{false};
std::atomic<bool> g_bShowOurBigAd{false};
std::atomic<bool> g_bVideoWatched{false};
std::atomic<int> g_requestVideoType{0};
std::atomic<int> g_boughtItemId{-1};
std::atomic<int> g_offerwallGotCoins{-1};

namespace {
// The comma expression runs the registration during static initialisation and keeps true as its
// result. The lambda repeats the initial values above, so a changed default must be changed in
// both places.
const bool registered = (registerProcessReset([] {
                             g_bVideoReady = false;
                             g_bOfferwallReady = false;
                             g_bShowOurBigAd = false;
                             g_bVideoWatched = false;
                             g_requestVideoType = 0;
                             g_boughtItemId = -1;
                             g_offerwallGotCoins = -1;
                         }),
                         true);
}  // namespace
