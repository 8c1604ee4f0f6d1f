#pragma once
// What boosters cost in the booster purchase dialog, and what a bought pack holds.

#include "level/LevelTypes.h"

namespace booster_prices {

inline constexpr int kToolTypes = 17;

// The base price of one booster by type, in the purchase dialog and on the in-level bar alike
// (a lantern's price comes from its caller; the colour bubble's is its price from version 5).
extern const int boosterPriceTable[kToolTypes];

// The base price for a profile version: the colour bubble costs 60 before version 5, 90 from
// then on; a type outside the table costs nothing and is never sold.
int basePrice(ShowBuyToolType type, int version);
// Packs of 10 and 3 for a base price: int(10p x 0.8) and int(3p x 0.9), in single precision.
int tenPackPrice(int base);
int threePackPrice(int base);

// The purchase buttons' tags: the lantern's single button, then the packs of 10, 3 and 1.
inline constexpr int kLanternTag = 0;
inline constexpr int kTenPackTag = 1;
inline constexpr int kThreePackTag = 2;
inline constexpr int kOnePackTag = 3;

// Boosters in a bought pack by its tag: 10, 3, 1; any other tag holds none.
int packAmount(int tag);

// Lantern types (refilled for the caller's price, one button).
bool isLantern(ShowBuyToolType type);

// Adds a bought pack to the profile's stock of a pre-level booster (super sight, super swap,
// the three anti boosters, extra shots, lightning); the stock never drops below 0. False for
// a type without a pre-level stock.
bool addPreLevelStock(ShowBuyToolType type, int amount);

}  // namespace booster_prices
