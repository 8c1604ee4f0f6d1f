/*
 * Pays out a bought piggy bank as one grant: coins credited, bank set to 0 and, from version 2 on,
 * its open flag cleared, all before the commit.
 */
#include "level/PiggyBankCredit.h"

#include "core/Grant.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "shop/CoinCredit.h"

int creditBoughtPiggyBank(int coins, int versions) {
    // A negative amount counts as 0, yet the bank is still emptied.
    const int credited = coins > 0 ? coins : 0;
    Grant grant("piggy-bank");  // the coins, the emptied bank and its closing together
    creditProfileCoins(credited);
    UserData::getInstance()->VigesimoBiggyBankGold(0);
    if (versions >= 2) {
        OutroDefaultBool("biggyBankOpen", false, qe::Durability::Durable);
        FormatoDefaultInt("showBiggyBankGoldTimes", 1);
    }
    grant.commit();
    return credited;
}
