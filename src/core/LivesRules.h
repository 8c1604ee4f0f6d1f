#pragma once

// The lives model the scenes share. "lives_type" 2 to 5 are unlimited lives for a period
// counted from "oldTime" on the game clock; every other value is normal lives, which refill
// one life per kLifeRefillSeconds up to the maximum.

inline constexpr int kLifeRefillSeconds = 1800;

enum LivesType : int {
    LIVES_NORMAL = 0,
    LIVES_UNLIMITED_DAY = 2,        // 86400 s
    LIVES_UNLIMITED_SIX_HOURS = 3,  // 21600 s
    LIVES_UNLIMITED_TWO_HOURS = 4,  // "add2HRTimes" x 7200 s
    LIVES_UNLIMITED_HALF_DAY = 5,   // 43200 s
};

bool isUnlimitedLives(int livesType);
// The profile's "lives_type" names unlimited lives.
bool unlimitedLivesRunning();
// The length of the unlimited period of the type (0 for normal lives); the two-hour packs
// add up, twoHourPacks being "add2HRTimes".
int unlimitedLivesSeconds(int livesType, int twoHourPacks);

// One refill step of normal lives at the game clock's now.
struct LivesRefill {
    int lives;          // within 0..maximum
    int oldTime;        // the start of the period now running
    bool full;          // at the maximum: no period runs
    int secondsToNext;  // until the next life, 0 when full
};
// Whole periods since oldTime each give a life; lives still below the maximum then start a
// new period at now, so what was left over of the last period is dropped. A clock that went
// back before oldTime starts a fresh period at now; full lives leave oldTime alone.
LivesRefill refillLives(int lives, int maxLives, int oldTime, int now);

// Seconds of the unlimited period left at now, within 0..its length.
int unlimitedLivesLeft(int livesType, int twoHourPacks, int oldTime, int now);
