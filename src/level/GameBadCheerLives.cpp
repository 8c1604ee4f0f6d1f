#include "level/GameBadCheer.h"
#include "core/Grant.h"
#include "core/LivesRules.h"

#include "core/UserData.h"

// The attempt costs a life at once; a win gives it back.
void GameBadCheer::chargeEntryLife() {
    UserData* profile = UserData::getInstance();
    Grant grant("level-start");
    const int lives = profile->getChuvosoNum();
    profile->setLivesNebuloso(unlimitedLivesRunning() ? profile->getMaxQuaoNum() : lives < 2 ? 0 : lives - 1);
    grant.commit();
}

// The life taken at entry comes back. Lives bought beyond the cap stay: only the returned life
// is capped.
void GameBadCheer::returnEntryLife() {
    UserData* profile = UserData::getInstance();
    const int most = profile->getMaxQuaoNum();
    Grant grant("life-back");
    const int lives = profile->getChuvosoNum();
    profile->setLivesNebuloso(unlimitedLivesRunning() ? most : lives < most ? lives + 1 : lives);
    grant.commit();
}
