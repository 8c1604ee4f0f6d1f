#pragma once

// The most coins a profile holds.
inline constexpr int kMaxCoins = 999999999;

// The coins of a watched free-coins video: 8, and 6 from profile version 9 on.
inline constexpr int freeVideoCoins(int profileVersion) { return profileVersion >= 9 ? 6 : 8; }

// min(coins + amount, kMaxCoins), never below 0.
int cappedCoinSum(int coins, int amount);
// Adds the amount to the profile's coins through its durable write; returns the new count.
int creditProfileCoins(int amount);
// A gift pack: the coins, and the booster count added to each of the colour bubble, bad boon,
// super swap, parrot, death and super sight stocks.
void addGiftPackToProfile(int coins, int boosters);

// The extras that ride on a coin credit with the toast; each writes the profile, and the caller
// holds them in one grant with the coins.
// "add2HR" (left by a big coin row): two more hours of unlimited lives, "lives_type" 4 for
// "add2HRTimes" x 7200 s from "oldTime"; a running two-hour period grows, otherwise one starts
// now. True when given.
bool grantTwoHourLives();
// The first-purchase pack's gifts: two colour bubbles and five lives, which stop at the
// maximum unless unlimited lives run ("lives_type" 2 to 5).
void grantFirstPurchaseGifts();
// A starter pack's gifts: two colour bubbles; the offer's button goes, and at the levels that
// open the next starter pack ("maxLevelId" 0, 29, 59, ... 239) that pack is unlocked.
void grantStarterPackGifts();
