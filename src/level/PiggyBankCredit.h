#pragma once

// The bank may be bought once it holds this much.
inline constexpr int kPiggyBankBuyMinimum = 300;
// A bank holding this much is full.
inline constexpr int kPiggyBankFull = 500;

// Buying the bank's coins is part of the grant of bought coins (shop/BoughtCoins.h).
