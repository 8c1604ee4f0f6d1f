#pragma once
// The profile's booster stocks by kind, for the rewards that hand out one booster or another
// (the coin drop's pockets, the lucky wheel's sectors).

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
};

int boosterStock(StockBooster booster);
// Adds n to the stock; the count never goes below 0 nor wraps.
void addBoosterStock(StockBooster booster, int n);
// "colour_bubble", "super_sight", ...
const char* boosterStockName(StockBooster booster);
