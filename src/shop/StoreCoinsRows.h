#pragma once
// The coin shop's row data.

#include <array>

// Rows 0-9 (row 8 shows the piggy bank's gold instead) and the extra-coins packs. The gift
// packs' goods are giftPackCoins and giftPackBoosters (shop/StoreCoinsData.h).
inline constexpr std::array<int, 13> storeRowAmounts{
    150, 500, 1000, 2500, 5000, 10000, 200, 125, 1000, 500,
    800, 1300, 3700};
inline constexpr std::size_t kExtraCoinsAmountsAt = 10;

inline constexpr std::array<int, 10> shopRowZOrder{17, 16, 12, 15, 14, 13, 7, 8, 9, 10};
inline constexpr std::array<float, 10> shopRowBaseY{716.5f,   870.68f,  1359.16f, 1000.66f, 1036.04f,
                                                    1253.23f, 1565.38f, 406.07f,  1813.93f, 188.49f};
inline constexpr float kListTitleBaseY = 2002.56f;

// The piggy row's buy button needs this much in the bank.
inline constexpr int kPiggyBuyMinimum = 300;

// Host codes and statistics events of the buy buttons by row (row 6 sells nothing).
struct ShopRowPurchase {
    int code;
    const char* event;
};
inline constexpr std::array<ShopRowPurchase, 10> shopRowPurchases{{
    {51, "coins_store_buy1_taped"},
    {52, "coins_store_buy2_taped"},
    {53, "coins_store_buy3_taped"},
    {54, "coins_store_buy4_taped"},
    {55, "coins_store_buy5_taped"},
    {56, "coins_store_buy6_taped"},
    {0, nullptr},
    {63, "coins_store_buy_firstpurchase_taped"},
    {64, "coins_store_buy_biggy_bank_taped"},
    {72, "coins_store_buy_delect_five_bubbles_gift_taped"},
}};
