#pragma once
// What the free-coins page, its button and its pop-up share.

#include "engine/base/Geometry.h"

namespace free_coins {

inline constexpr const char* kRedDotSkeleton = "spine/red_dot2/red_dot2.skel";
inline constexpr const char* kRedDotAtlas = "spine/red_dot2/red_dot2.atlas";
inline constexpr const char* kEggParticle = "motion/pt_can_egg.plist";

// The egg can fills in two hours, an egg every 120 s from the tenth minute, and pays 10 coins.
inline constexpr int kEggRefillSeconds = 7200;
inline constexpr int kEggsFull = 10;
inline constexpr int kEggCoins = 10;
inline constexpr int eggsForRemaining(int remaining) { return 9 - remaining / 120; }

// Each video card takes at most this many videos a day.
inline constexpr int kVideosPerDay = 20;
inline constexpr const char* kVideosKey = "watchFreeCoinsVideoTime";
inline constexpr const char* kVideosKey2 = "watchFreeCoinsVideoTime_2";
// The first card's fifth reward of a day is a colour bubble.
inline constexpr int kColourReward = 5;

// A free drop every 48 hours of the server clock.
inline constexpr int kDropRefillSeconds = 172800;

// Where flying coins land: the coin counter, or the coin shop's while the shop shows.
inline constexpr qe::Vec2 kCoinCounter{30.26f, 1247.58f};
inline constexpr qe::Vec2 kShopCoinCounter{35.2f, 1178.04f};

}  // namespace free_coins
