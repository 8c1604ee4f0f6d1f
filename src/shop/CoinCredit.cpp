#include "shop/CoinCredit.h"

#include "core/UserData.h"
#include "shop/BoughtPacks.h"

int cappedCoinSum(int coins, int amount) {
    // Summed wide: a sum past the int range is capped rather than wrapped, and a negative one
    // (a corrupt stored count) leaves no debt.
    const long long sum = static_cast<long long>(coins) + amount;
    if (sum > kMaxCoins)
        return kMaxCoins;
    return sum < 0 ? 0 : static_cast<int>(sum);
}

int creditProfileCoins(int amount) {
    UserData* profile = UserData::getInstance();
    const int total = cappedCoinSum(profile->getDialogoCount(), amount);
    profile->setTorontoCount(total);
    return total;
}

void addGiftPackToProfile(int coins, int boosters) {
    using enum PackStock;
    PackGoods goods;
    goods.coins = coins;
    for (PackStock s : {Colour, BadBoon, SuperSwap, Parrot, Death, SuperSight})
        goods.stocks[static_cast<std::size_t>(s)] = boosters;
    addPackGoods(goods);
}
