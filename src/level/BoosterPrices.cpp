/*
 * Works out booster prices and adds bought pre-level boosters to the stock. A base price comes
 * from type and profile version, and the pack functions turn it into a discounted total. Pack
 * sizes are asked of booster_bar, which asks here for its booster prices.
 */
#include "level/BoosterPrices.h"

#include "core/BoosterStock.h"
#include "level/BoosterBarTable.h"

namespace booster_prices {

// Indexed by the value of ShowBuyToolType, so the order must match the enum.
const int boosterPriceTable[kToolTypes] = {90, 50, 30, 200, 200, 190, 39, 39, 39, 39, 99, 200, 70, 90, 90, 50, 50};

namespace {
constexpr int kColourPriceBeforeVersion5 = 60;
}

// The range test must come before the table is read; a type outside it costs 0.
int basePrice(ShowBuyToolType type, int version) {
    if (type < 0 || type >= kToolTypes) return 0;
    if (type == BUY_TOOL_COLOR_BUBBLE && version < 5) return kColourPriceBeforeVersion5;
    return boosterPriceTable[type];
}

int tenPackPrice(int base) { return static_cast<int>(static_cast<float>(base * 10) * 0.8f); }

// The cast drops the fraction: a base of 99 gives 297, then 267.3, so 267 coins.
int threePackPrice(int base) { return static_cast<int>(static_cast<float>(base * 3) * 0.9f); }

int packAmount(int tag) { return booster_bar::packAmount(tag); }

// Relies on the four lanterns being neighbours in the enum.
bool isLantern(ShowBuyToolType type) { return type >= BUY_TOOL_RED_LANTERN && type <= BUY_TOOL_BLUE_LANTERN; }

// False means nothing was added, as for lanterns.
bool addPreLevelStock(ShowBuyToolType type, int amount) {
    switch (type) {
    case BUY_TOOL_SUPER_SIGHT: addBoosterStock(StockBooster::SuperSight, amount); return true;
    case BUY_TOOL_SUPER_SWAP: addBoosterStock(StockBooster::SuperSwap, amount); return true;
    case BUY_TOOL_ANTI_BADBOON: addBoosterStock(StockBooster::BadBoon, amount); return true;
    case BUY_TOOL_ANTI_DEATH: addBoosterStock(StockBooster::Death, amount); return true;
    case BUY_TOOL_ANTI_DARK_POWERS: addBoosterStock(StockBooster::DarkPowers, amount); return true;
    case BUY_TOOL_PLAY_ADD_BUBBLES: addBoosterStock(StockBooster::PlayAddBubbles, amount); return true;
    case BUY_TOOL_PLAY_LIGHTNING: addBoosterStock(StockBooster::Lightning, amount); return true;
    default: return false;
    }
}

}  // namespace booster_prices
