/*
 * Credits bought coins together with whatever rides on them, under a single Grant, and reports
 * what was really given. The coin sum itself comes from creditProfileCoins, and the extra gifts
 * from the helpers beside it, which rely on the Grant opened here.
 */
#include "shop/BoughtCoins.h"

#include "core/Grant.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsRows.h"

BoughtCoinsGiven grantBoughtCoins(const BoughtCoinsAsk& ask) {
    BoughtCoinsGiven given;
    UserData* profile = UserData::getInstance();
    Grant grant(ask.piggyBank ? "piggy-bank" : ask.firstPurchase ? "first-purchase" : "credit");
    const int before = profile->getDialogoCount();
    given.total = creditProfileCoins(ask.piggyBank && ask.coins < 0 ? 0 : ask.coins);
    // The difference counts what fitted under the cap: ten coins below it, a purchase of 100
    // reports 10. A negative stored count is taken as 0.
    given.coins = given.total - cappedCoinSum(before, 0);
    if (ask.piggyBank) {
        given.piggyBank = true;
        profile->VigesimoBiggyBankGold(0);
        if (ask.versions >= 2) {
            OutroDefaultBool("biggyBankOpen", false, qe::Durability::Durable);
            FormatoDefaultInt("showBiggyBankGoldTimes", 1);
            given.bankClosed = true;
        }
    } else {
        given.twoHourLives = grantTwoHourLives();
        if (ask.firstPurchase) {
            grantFirstPurchaseGifts();
            given.firstPurchase = true;
        }
        if (ask.starterPack) {
            grantStarterPackGifts();
            given.starterPack = true;
        }
    }
    // After a failed commit nothing is reported as given, and the total is read again from the
    // profile.
    if (!grant.commit()) return {0, profile->getDialogoCount()};
    return given;
}

int extraCoinsOf(int offer) {
    constexpr int kFirstOffer = 23;
    // Must come before the index below: offer 24 reads the second amount, while 22 would make the
    // offset negative.
    if (offer < kFirstOffer || offer > kFirstOffer + 2) return 0;
    return storeRowAmounts[kExtraCoinsAmountsAt + static_cast<std::size_t>(offer - kFirstOffer)];
}
