#pragma once
// What the bought packs hold, by item id, for every scene that grants them. The gift packs 1
// to 5 (giftPackCoins, giftPackBoosters) are in shop/StoreCoinsData.h with the purchase grant.

#include <array>
#include <cstddef>
#include <optional>

#include "core/BoosterStock.h"

// Item ids of the packs the scenes grant from their pending purchase flags.
enum BoughtPack : int {
    PACK_PLANET_GIFT = 15,
    PACK_SPECIAL_OFFER = 16,
    PACK_LIVES_BUNDLE = 17,
    PACK_BIRD_BUNDLE = 18,
    PACK_COLOUR_FIRST = 19,
    PACK_COLOUR_LAST = 21,
    PACK_DELETE_FIVE = 22,
    PACK_COIN_GIFT_FIRST = 29,
    PACK_COIN_GIFT_LAST = 33,
    PACK_SMALL_STARTER = 34,
};

// Coin gifts 29 to 33.
inline constexpr std::array<int, 5> coinGiftGold{500, 1000, 2500, 5000, 10000};
inline constexpr std::array<int, 5> coinGiftBoosters{1, 2, 4, 10, 24};
// Colour-bubble packs 19 to 21.
inline constexpr std::array<int, 3> colourPackBubbles{1, 5, 8};
inline constexpr std::array<int, 3> colourPackGold{80, 100, 150};

inline constexpr std::size_t kStockBoosterKinds = static_cast<std::size_t>(StockBooster::Fireball) + 1;

// The goods of a pack that every scene grants alike. Lives beyond unlimited lives follow each
// scene's own rule and are not listed.
struct PackGoods {
    int coins = 0;
    // Added to each booster stock, in the order of StockBooster.
    std::array<int, kStockBoosterKinds> stocks{};
    // 1 to 5: the pack starts (or follows) a period of unlimited boosters of that type.
    int freeToolType = 0;
    // 2 to 5: the pack gives unlimited lives of that "lives_type" from now, lives full.
    int unlimitedLives = 0;

    int& stock(StockBooster b) { return stocks[static_cast<std::size_t>(b)]; }
    int stock(StockBooster b) const { return stocks[static_cast<std::size_t>(b)]; }
};

// The goods of the pack with the item id (15 to 22, 29 to 34); none for any other id.
std::optional<PackGoods> boughtPackGoods(int pack);

// Adds the goods to the profile in one grant: the coins capped, the stocks never wrapping, the unlimited
// boosters following a period still running this year (else starting now), the unlimited
// lives starting now with the lives at their maximum.
void addPackGoods(const PackGoods& goods);

