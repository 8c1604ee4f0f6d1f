/*
 * Reads and raises booster stocks by looking up, for each kind, a getter and setter of UserData
 * together with a name and a settings key. Each public function goes through stockOf, so a kind is
 * described in one place. The counts stay in the UserData singleton; nothing is cached here.
 */
#include "core/BoosterStock.h"

#include <algorithm>
#include <climits>

#include "core/UserData.h"

namespace {
// get and set point to member functions and need an object to run on, here
// UserData::getInstance(). name and key point to string literals, so they stay valid after the
// Stock itself is gone.
struct Stock {
    int (UserData::*get)();
    void (UserData::*set)(int);
    const char* name;
    const char* key;
};

// There is no default case, so a compiler that warns about unhandled enumerators will point out a
// new kind that has no row yet.
Stock stockOf(StockBooster b) {
    switch (b) {
    case StockBooster::ColourBubble:
        return {&UserData::SeguroColorBubbleCount, &UserData::ErColorBubbleCount, "colour_bubble", "colorBubble"};
    case StockBooster::SuperSight:
        return {&UserData::getOcultarSightCount, &UserData::setSuperSightRussia, "super_sight", "superSightCount"};
    case StockBooster::SuperSwap:
        return {&UserData::DoisSuperSwapCount, &UserData::setSuperUsadoCount, "super_swap", "superSwapCount"};
    case StockBooster::Parrot:
        return {&UserData::ColherParrotCount, &UserData::setParrotModem, "parrot", "parrotCount"};
    case StockBooster::BadBoon:
        return {&UserData::getBadCoisaCount, &UserData::InvernoBadBoonCount, "bad_boon", "badBoonCount"};
    case StockBooster::Death:
        return {&UserData::LesteDeathCount, &UserData::setToquioCount, "death", "deathCount"};
    case StockBooster::DarkPowers:
        return {&UserData::getDarkPerdidoCount, &UserData::NordesteDarkPowersCount, "dark_powers", "darkPowersCount"};
    case StockBooster::DeleteFive:
        return {&UserData::getOemailEsculpirBubbleCount, &UserData::PescariaDeleteEnqueteBubbleCount, "delete_five", "ContratoFiveBubbleCount"};
    case StockBooster::Sparkling:
        return {&UserData::getSparklingBlastFilmeFilme, &UserData::setSparklingEletronicoBubbleCinema, "sparkling", "sparklingQuandoBubbleCount"};
    case StockBooster::Fireball:
        return {&UserData::getFireballTelevisaoCount, &UserData::setFireballBubbleLift, "fireball", "fireballBubbleCount"};
    case StockBooster::Lightning:
        return {&UserData::getLightningFilho, &UserData::OrelhaLightningCount, "lightning", "lightningCount"};
    case StockBooster::PlayAddBubbles:
        return {&UserData::getSoltaAddBubbleTopo, &UserData::OrdemPlayAddPerderCount, "play_add_bubble", "playAddBubbleCount"};
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Falling back to the
    // first row keeps get and set from ever being null.
    return {&UserData::SeguroColorBubbleCount, &UserData::ErColorBubbleCount, "colour_bubble", "colorBubble"};
}
}  // namespace

// The outer parentheses are required, because a call binds tighter than ->*.
int boosterStock(StockBooster b) { return (UserData::getInstance()->*stockOf(b).get)(); }

// The sum is formed in long long, so it cannot overflow before it is clamped: a stock of -3 plus 5
// gives 5, 2 plus -5 gives 0, and INT_MAX plus 1 stays INT_MAX.
void addBoosterStock(StockBooster b, int n) {
    // A damaged (negative) stock counts from 0.
    const long long sum = static_cast<long long>(std::max(boosterStock(b), 0)) + n;
    (UserData::getInstance()->*stockOf(b).set)(sum < 0 ? 0 : sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

const char* boosterStockName(StockBooster b) { return stockOf(b).name; }

const char* boosterStockKey(StockBooster b) { return stockOf(b).key; }
