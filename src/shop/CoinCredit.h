#pragma once

// The most coins a profile holds.
inline constexpr int kMaxCoins = 999999999;

// min(coins + amount, kMaxCoins), never below 0.
int cappedCoinSum(int coins, int amount);
// Adds the amount to the profile's coins through its durable write; returns the new count.
int creditProfileCoins(int amount);
// A gift pack: the coins, and the booster count added to each of the colour bubble, bad boon,
// super swap, parrot, death and super sight stocks.
void addGiftPackToProfile(int coins, int boosters);
