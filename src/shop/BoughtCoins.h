#pragma once
// The grant of bought coins, the same in every scene that takes purchases: the scenes'
// `PimentaGoldNum` make it here and only show what it gave (the toast, the counters).

struct BoughtCoinsAsk {
    int coins = 0;
    bool firstPurchase = false;  // the first-purchase pack: its gifts ride on the coins
    bool piggyBank = false;      // the piggy bank's coins were bought
    bool starterPack = false;    // a starter pack's gifts ride on the coins
    int versions = 0;            // the profile version ("versions")
};

struct BoughtCoinsGiven {
    int coins = 0;               // credited, after the cap
    int total = 0;               // the profile's coins after the grant
    bool twoHourLives = false;   // a big coin row's two hours of unlimited lives ("add2HR")
    bool firstPurchase = false;
    bool starterPack = false;
    bool piggyBank = false;
    bool bankClosed = false;     // the piggy bank closed and its reminder started over
};

// One Grant (core/Grant.h) for the whole credit:
// - the piggy bank's coins (never below 0): credited and the bank emptied, so coins paid for
//   can neither stay behind to be bought again nor be lost; from profile version 2 on the
//   bank closes ("biggyBankOpen" false, "showBiggyBankGoldTimes" 1). Nothing else rides on it.
// - any other coins: credited (capped), with the two-hour lives a big coin row left pending
//   (grantTwoHourLives, shop/CoinCredit.h), the first purchase's gifts and a starter pack's.
BoughtCoinsGiven grantBoughtCoins(const BoughtCoinsAsk& ask);

// The coins of a bought extra-coins offer, by its pending value ("buy_extra_coins" 23, 24 or
// 25, the coin shop's rows); 0 for any other value.
int extraCoinsOf(int offer);
