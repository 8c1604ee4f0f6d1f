#pragma once
// The profile's booster stocks by kind, for the rewards that hand out one booster or another
// (the coin drop's pockets, the lucky wheel's sectors).

#include <array>
#include <cstddef>

enum class StockBooster {
    ColourBubble,
    SuperSight,
    SuperSwap,
    Parrot,
    BadBoon,
    Death,
    DarkPowers,
    DeleteFive,
    Sparkling,
    Fireball,
    Lightning,
    PlayAddBubbles,
};

inline constexpr StockBooster kStockBoosters[] = {
    StockBooster::ColourBubble, StockBooster::SuperSight, StockBooster::SuperSwap, StockBooster::Parrot,
    StockBooster::BadBoon,      StockBooster::Death,      StockBooster::DarkPowers, StockBooster::DeleteFive,
    StockBooster::Sparkling,    StockBooster::Fireball,   StockBooster::Lightning, StockBooster::PlayAddBubbles,
};

// Seconds of unlimited boosters of the free types 1 to 5 ("used_tool_free_time_type"), counted
// from "used_tool_free_old_time".
inline constexpr std::array<int, 5> freeToolDurations{3600, 43200, 86400, 259200, 604800};
// The length of a free type's period; 0 for a type outside 1 to 5 (no period runs).
constexpr int freeToolDuration(int type) {
    return type >= 1 && type <= static_cast<int>(freeToolDurations.size())
               ? freeToolDurations[static_cast<std::size_t>(type - 1)]
               : 0;
}

int boosterStock(StockBooster booster);
// Adds n to the stock (a negative stock counts from 0); the count never goes below 0 nor
// wraps.
void addBoosterStock(StockBooster booster, int n);
// "colour_bubble", "super_sight", ...
const char* boosterStockName(StockBooster booster);
// The profile's settings key of the stock ("colorBubble", "superSightCount", ...).
const char* boosterStockKey(StockBooster booster);
