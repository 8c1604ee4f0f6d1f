#pragma once
// What the player owns in the profile. A money key (coins, lives, booster stocks, unlimited
// lives and boosters, purchases waiting to be granted) is written only inside a Grant
// (core/Grant.h), and durably. The holdings are what a committed grant reports changes of.

#include <string_view>
#include <vector>

bool isMoneyKey(std::string_view key);

struct Holding {
    std::string_view what;
    int amount = 0;
};
// Read from the store: "coins", "lives", each booster stock by its name (core/BoosterStock.h),
// "unlimited-lives" and "unlimited-boosters", the seconds of unlimited lives and boosters left at
// the game clock's now.
std::vector<Holding> readHoldings();
