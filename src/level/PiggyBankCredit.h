#pragma once

// The bank may be bought once it holds this much.
inline constexpr int kPiggyBankBuyMinimum = 300;
// A bank holding this much is full.
inline constexpr int kPiggyBankFull = 500;

// The piggy bank's saved coins were bought. They are credited (capped) and the bank is
// emptied in the same grant, so coins paid for can neither stay behind to be bought again nor
// be lost. From profile version 2 on the bank closes and its reminder starts over
// ("biggyBankOpen" false, "showBiggyBankGoldTimes" 1). Returns the coins credited.
int creditBoughtPiggyBank(int coins, int versions);
