#include "core/BridgeState.h"

std::atomic<bool> g_bVideoReady{false};
std::atomic<bool> g_bOfferwallReady{false};
std::atomic<bool> g_bShowOurBigAd{false};
std::atomic<bool> g_bVideoWatched{false};
std::atomic<int> g_requestVideoType{0};
std::atomic<int> g_boughtItemId{-1};
std::atomic<int> g_offerwallGotCoins{-1};
