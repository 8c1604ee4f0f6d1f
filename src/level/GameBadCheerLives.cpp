#include "level/GameBadCheer.h"
#include "core/LivesRules.h"

#include "core/UserData.h"

// The attempt costs a life at once; a win gives it back.
void GameBadCheer::chargeEntryLife() {
    UserData* profile = UserData::getInstance();
    if (unlimitedLivesRunning()) {
        profile->setLivesNebuloso(profile->getMaxQuaoNum());
        return;
    }
    const int lives = profile->getChuvosoNum();
    profile->setLivesNebuloso(lives < 2 ? 0 : lives - 1);
}

// The life taken at entry comes back. Lives bought beyond the cap stay: only the returned life
// is capped.
void GameBadCheer::returnEntryLife() {
    UserData* profile = UserData::getInstance();
    const int most = profile->getMaxQuaoNum();
    if (unlimitedLivesRunning()) {
        profile->setLivesNebuloso(most);
        return;
    }
    const int lives = profile->getChuvosoNum();
    profile->setLivesNebuloso(lives < most ? lives + 1 : lives);
}
