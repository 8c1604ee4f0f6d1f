/*
 * Says which settings keys count as money and takes a snapshot of what the player holds. Two
 * snapshots, one before and one after a change, can be compared entry by entry, because the order
 * is fixed. Values come straight from the settings store, not through the profile object.
 */
#include "core/MoneyKeys.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "core/BoosterStock.h"
#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/UserData.h"
#include "engine/services/SettingsStore.h"

namespace {

// Besides the booster stocks.
constexpr std::string_view kMoneyKeys[] = {
    "goldCount", "livesNum", "lives_type", "add2HRTimes", "add2HR",
    "used_tool_free_time_type", "used_tool_free_old_time",
    "buy_lives_bundle", "buy_coins_boosters", "buy_bird_bundle", "buy_starter_pack", "buy_small_starter_pack",
    "buy_special_limited_offer", "buy_planet_gift", "buy_color_bubble", "buy_extra_coins", "buy_coins_gift",
    "buy_gift_delect_five_bubble", "buy_daily_delivery", "buy_premium_delivery", "buy_remove_ads",
    "biggyBankGoldNum",
};

// A key as the profile reads it: a cached key with the profile's default, any other with fallback.
int stored(std::string_view key, int fallback) {
    // The profile's own default replaces the caller's fallback, so a key missing from the store is
    // reported as the profile would read it.
    std::size_t count = 0;
    const UserData::KeyInfo* keys = UserData::cachedKeys(&count);
    for (std::size_t i = 0; i < count; ++i)
        if (key == keys[i].key) {
            fallback = keys[i].fallback;
            break;
        }
    return qe::settings().getInt(key, fallback);
}

}  // namespace

bool isMoneyKey(std::string_view key) {
    // A new stored value that is worth money must be listed in kMoneyKeys, unless it is a booster
    // stock, which the second test finds through kStockBoosters.
    if (std::find(std::begin(kMoneyKeys), std::end(kMoneyKeys), key) != std::end(kMoneyKeys)) return true;
    return std::any_of(std::begin(kStockBoosters), std::end(kStockBoosters),
                       [key](StockBooster b) { return key == boosterStockKey(b); });
}

std::vector<Holding> readHoldings() {
    std::vector<Holding> out;
    // The 4 are coins, lives and the two unlimited timers.
    out.reserve(std::size(kStockBoosters) + 4);
    out.push_back({"coins", stored("goldCount", 0)});
    out.push_back({"lives", stored("livesNum", 0)});
    for (StockBooster b : kStockBoosters) out.push_back({boosterStockName(b), stored(boosterStockKey(b), 0)});
    // One reading serves both timers, so they are measured at the same moment.
    const int now = getAllNao();
    out.push_back({"unlimited-lives", unlimitedLivesLeft(stored("lives_type", 0), stored("add2HRTimes", 0),
                                                         stored("oldTime", 0), now)});
    int boostersLeft = 0;
    if (const int length = freeToolDuration(stored("used_tool_free_time_type", 0)); length > 0) {
        const long long left = static_cast<long long>(stored("used_tool_free_old_time", 0)) + length - now;
        // Started at 1000 with length 3600, a now of 2000 leaves 2600; an expired timer gives 0,
        // and a clock set back gives at most 3600.
        boostersLeft = static_cast<int>(std::clamp<long long>(left, 0, length));
    }
    out.push_back({"unlimited-boosters", boostersLeft});
    return out;
}
