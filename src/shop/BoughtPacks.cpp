/*
 * Turns an item id into a plain list of goods, then applies such a list to the profile.
 * boughtPackGoods changes nothing, so a scene can look at a pack before granting it; addPackGoods
 * does the writing inside one Grant and works from the goods alone, without knowing the pack.
 */
#include "shop/BoughtPacks.h"

#include "core/BoosterStock.h"
#include "core/Grant.h"
#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "shop/CoinCredit.h"

namespace {
// Unlimited lives of coin gifts 29 to 33.
constexpr std::array<int, 5> coinGiftLives{LIVES_NORMAL, LIVES_NORMAL, LIVES_UNLIMITED_SIX_HOURS,
                                           LIVES_UNLIMITED_HALF_DAY, LIVES_UNLIMITED_DAY};

// Adds n of each listed booster on top of what the goods already hold.
void give(PackGoods& goods, std::initializer_list<StockBooster> stocks, int n) {
    for (StockBooster b : stocks) goods.stock(b) += n;
}

// A coin gift's unlimited boosters follow a period still running this year, else start now.
void startFreeTools(int type) {
    UserData* profile = UserData::getInstance();
    const int now = getAllNao();
    const int running = profile->getUsedMasFreePreocupadoType();
    // The end of the current period is its stored start plus the length of its type, so both are
    // read before the new start and type are written.
    const int end = profile->MaounicaTrazerToolFreeOldTime() + freeToolDuration(running);
    const bool stillRunning = end > now && getExpressaoInt("curYear", 0) == getNao();
    // A period begun at 1000 and lasting 600 ends at 1600; a pack bought at 1200 starts at 1600,
    // and the 400 left are not cut short. With another stored year it starts at once.
    profile->setUsedPronomeFreeEmvezdeTime(stillRunning ? end : now);
    profile->PreocupacaoUsedSolteiroFreeTimeType(type);
}
}  // namespace

std::optional<PackGoods> boughtPackGoods(int pack) {
    using enum StockBooster;
    PackGoods goods;
    if (pack == PACK_PLANET_GIFT) {
        give(goods, {ColourBubble, BadBoon, DeleteFive, Parrot, Fireball, Sparkling}, 2);
    } else if (pack == PACK_SPECIAL_OFFER) {
        goods.coins = 200;
        give(goods, {SuperSwap}, 1);
        goods.unlimitedLives = LIVES_UNLIMITED_SIX_HOURS;
    } else if (pack == PACK_LIVES_BUNDLE) {
        goods.coins = 100;
    } else if (pack == PACK_BIRD_BUNDLE) {
        goods.coins = 100;
        give(goods, {Parrot}, 1);
    } else if (pack >= PACK_COLOUR_FIRST && pack <= PACK_COLOUR_LAST) {
        // Pack 20 gives index 1: 100 coins and 5 colour bubbles. The range test above keeps the
        // index inside the three-entry tables.
        const auto i = static_cast<std::size_t>(pack - PACK_COLOUR_FIRST);
        goods.coins = colourPackGold[i];
        give(goods, {ColourBubble}, colourPackBubbles[i]);
    } else if (pack == PACK_DELETE_FIVE) {
        goods.coins = 500;
        give(goods, {Parrot, ColourBubble, DeleteFive}, 2);
    } else if (pack >= PACK_COIN_GIFT_FIRST && pack <= PACK_COIN_GIFT_LAST) {
        // Coin gift 31 gives index 2: 2500 coins, 4 of each listed booster, free-tool type 3 and
        // six hours of unlimited lives.
        const auto i = static_cast<std::size_t>(pack - PACK_COIN_GIFT_FIRST);
        goods.coins = coinGiftGold[i];
        give(goods, {Parrot, DeleteFive, Fireball, Sparkling, ColourBubble}, coinGiftBoosters[i]);
        // Types start at 1 because 0 means that the pack has no free tools.
        goods.freeToolType = static_cast<int>(i) + 1;
        goods.unlimitedLives = coinGiftLives[i];
    } else if (pack == PACK_SMALL_STARTER) {
        goods.coins = 300;
        give(goods, {ColourBubble}, 1);
    } else {
        return std::nullopt;
    }
    return goods;
}

void addPackGoods(const PackGoods& goods) {
    Grant grant("pack");
    UserData* profile = UserData::getInstance();
    if (goods.coins != 0) creditProfileCoins(goods.coins);
    // The array index is the StockBooster value itself, so the array has to keep the order of that
    // enum.
    for (std::size_t i = 0; i < goods.stocks.size(); ++i)
        if (goods.stocks[i] != 0) addBoosterStock(static_cast<StockBooster>(i), goods.stocks[i]);
    if (goods.freeToolType != 0) startFreeTools(goods.freeToolType);
    // Goods without unlimited lives leave the profile's lives type, start time and count
    // untouched.
    if (isUnlimitedLives(goods.unlimitedLives)) {
        FormatoDefaultInt("lives_type", goods.unlimitedLives, qe::Durability::Durable);
        profile->setPrimeiroTime(getAllNao());
        profile->setLivesNebuloso(profile->getMaxQuaoNum());
    }
    grant.commit();
}
