/*
 * Pure arithmetic for lives, working on values the caller passes in; only unlimitedLivesRunning
 * reads the profile. Nothing here writes, so callers must store the returned lives and oldTime
 * together.
 */
#include "core/LivesRules.h"

#include <algorithm>

#include "core/SettingsHelpers.h"

bool isUnlimitedLives(int livesType) { return livesType >= LIVES_UNLIMITED_DAY && livesType <= LIVES_UNLIMITED_HALF_DAY; }

bool unlimitedLivesRunning() { return isUnlimitedLives(getExpressaoInt("lives_type", 0)); }

int unlimitedLivesSeconds(int livesType, int twoHourPacks) {
    switch (livesType) {
    case LIVES_UNLIMITED_DAY: return 86400;
    case LIVES_UNLIMITED_SIX_HOURS: return 21600;
    case LIVES_UNLIMITED_TWO_HOURS: return std::max(0, twoHourPacks) * 7200;
    case LIVES_UNLIMITED_HALF_DAY: return 43200;
    default: return 0;
    }
}

LivesRefill refillLives(int lives, int maxLives, int oldTime, int now) {
    maxLives = std::max(0, maxLives);
    lives = std::clamp(lives, 0, maxLives);
    if (lives >= maxLives)
        return {maxLives, oldTime, true, 0};
    if (now < oldTime)
        oldTime = now;
    // With 2 of 5 lives, oldTime 1000 and now 5000, 4000 / 1800 gives 2 periods: 4 lives, and a
    // new period from 5000.
    const long long periods = (static_cast<long long>(now) - oldTime) / kLifeRefillSeconds;
    if (periods >= maxLives - lives)
        return {maxLives, oldTime, true, 0};
    // oldTime stays put here, so frequent calls do not restart the wait.
    if (periods == 0)
        return {lives, oldTime, false, kLifeRefillSeconds - (now - oldTime)};
    return {lives + static_cast<int>(periods), now, false, kLifeRefillSeconds};
}

int unlimitedLivesLeft(int livesType, int twoHourPacks, int oldTime, int now) {
    const int length = unlimitedLivesSeconds(livesType, twoHourPacks);
    const long long left = static_cast<long long>(oldTime) + length - now;
    // The upper bound matters when the clock went back before oldTime: no more than the full
    // length is reported.
    return static_cast<int>(std::clamp<long long>(left, 0, length));
}
