#pragma once

#include <atomic>

// What the host has reported, polled by the scenes. The host may call in on a thread of its
// own, so each value is a single atomic.
extern std::atomic<bool> g_bVideoReady;
extern std::atomic<bool> g_bOfferwallReady;
extern std::atomic<bool> g_bShowOurBigAd;
extern std::atomic<bool> g_bVideoWatched;
extern std::atomic<int> g_requestVideoType;
// The next bought item to grant, -1 when none.
extern std::atomic<int> g_boughtItemId;
// The offerwall coins to credit next, -1 when none; it holds its value until its reset.
extern std::atomic<int> g_offerwallGotCoins;
