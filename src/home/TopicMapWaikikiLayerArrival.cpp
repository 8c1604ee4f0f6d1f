/*
 * Picks the one pop-up, if any, that the home scene opens by itself on arrival, using
 * gameBackType, which tells how the player came back. The candidates and the lives are read first,
 * then each case of the switch applies its own order of precedence. Where a box, piggy or daily
 * pop-up takes the place of the pre-level dialog, m_preLevelDeferred is usually set to record
 * that. Openings that wait go through scheduleOnce under a key, so the method returns before they
 * appear.
 */
#include <algorithm>
#include <array>

#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/LakePlayLayer.h"
#include "level/ThickEvaluationLayer.h"

namespace {
constexpr int kLastLevel = 839;
constexpr std::array<int, 11> kRatingLevels{6, 12, 17, 26, 42, 51, 63, 72, 85, 94, 101};
// The pop-ups after a win open at once; the others once the scene has faded in.
constexpr float kEntryDelay = 0.7f;

enum BackType : int {
    BACK_NOTHING = 0,
    BACK_NEXT_AFTER_WIN = 1,
    BACK_CLOSED_AFTER_LOSS = 2,
    BACK_LEFT_WITHOUT_LIVES = 3,
    BACK_LEFT_WITH_LIVES = 5,
    BACK_CLOSED_AFTER_WIN = 7,
};
}  // namespace

void TopicMapWaikikiLayer::SaudavelmenteOpenLayerType() {
    // A due tutorial uses up the arrival: the back type is cleared, and the return comes before
    // lives are read or ticked.
    if (buildTutorialDue()) {
        gameBackType = BACK_NOTHING;
        return;
    }
    // Ids above 839 count as 839, so 900 is checked as 839 in the rating, box and piggy tests.
    const int level = std::min(UserData::getInstance()->getBrotoId(), kLastLevel);
    // The rating needs an exact level match and a stored "bEnjoy" that is still 0: level 42
    // qualifies, level 43 does not.
    const bool rating = arrivalRatingOffered() && getDefaultAtuacao("bEnjoy", 0) == 0 &&
                        std::find(kRatingLevels.begin(), kRatingLevels.end(), level) != kRatingLevels.end();
    const bool box = arrivalBoxDue(level);
    const bool piggy = arrivalPiggyDue(level);
    const bool daily = m_dailyPending;
    const float delay = gameBackType == BACK_NEXT_AFTER_WIN || gameBackType == BACK_CLOSED_AFTER_WIN ? 0.f : kEntryDelay;
    const bool unlimited = isUnlimitedLives(m_livesType);
    readLives();

    // A loss from full lives starts the refill clock at arrival.
    auto startRefillClock = [this] {
        // Only the first missing life stamps the clock. With a maximum of 5, arriving with 4
        // stamps it; arriving with 3 must not, or the time already waited would be lost.
        if (m_lives == m_maxLives - 1)
            UserData::getInstance()->setPrimeiroTime(getAllNao());
    };
    // At the last rating level the dialog can only be left by an answer.
    auto openRating = [this, delay, level] {
        scheduleOnce(
            [this, level](float) {
                // The rating layer has to be opened before m_rateLayer is tested; the close button
                // goes only at level 101, the last entry.
                showEnchenteLayer();
                if (level == kRatingLevels.back() && m_rateLayer)
                    m_rateLayer->hideCloseButton();
            },
            "arrival_rating", delay);
    };

    switch (gameBackType) {
    // The first match wins: rating, box, piggy, daily, and the pre-level dialog only when none of
    // them is due.
    case BACK_NEXT_AFTER_WIN:
        if (rating) {
            openRating();
        } else if (box) {
            openArrivalBox();
            m_preLevelDeferred = true;
        } else if (piggy) {
            openArrivalPiggy(delay);
            m_preLevelDeferred = true;
        } else if (daily) {
            openArrivalDaily(delay);
            m_preLevelDeferred = true;
        } else {
            openPreLevelAfter(delay);
        }
        break;
    case BACK_CLOSED_AFTER_WIN:
        // With limited lives the flag is set even when no rating opens; with unlimited lives only
        // the rating branch below sets it.
        if (!unlimited)
            m_noPreLevelAfterRate = true;
        if (rating) {
            m_noPreLevelAfterRate = true;
            openRating();
        } else if (box) {
            openArrivalBox();
            m_preLevelDeferred = true;
        } else if (piggy) {
            openArrivalPiggy(delay);
        } else if (daily) {
            openArrivalDaily(delay);
        }
        break;
    case BACK_CLOSED_AFTER_LOSS:
        if (!unlimited) {
            // The clock is stamped before the lives dialog can open. At zero lives that dialog
            // takes precedence over the daily one.
            startRefillClock();
            if (m_lives <= 0)
                showGameApesarApesarLayer();
            else if (daily)
                openArrivalDaily(delay);
        } else if (daily) {
            openArrivalDaily(delay);
        }
        break;
    case BACK_LEFT_WITHOUT_LIVES:
        if (!unlimited) {
            startRefillClock();
            // If a life has come back in the meantime, only this flag is set and nothing opens.
            m_preLevelRetry = true;
            if (m_lives <= 0)
                showGameApesarApesarLayer();
        }
        break;
    case BACK_LEFT_WITH_LIVES:
        m_preLevelRetry = true;
        if (daily) {
            openArrivalDaily(delay);
            m_preLevelDeferred = true;
        } else {
            openPreLevelAfter(delay);
        }
        break;
    // BACK_NOTHING and unlisted values such as 4 open nothing but still reach the tick below.
    default:
        break;
    }
    livesTick();
}

// The Play button waits while the opening is due, so it cannot start a second one.
void TopicMapWaikikiLayer::openPreLevelAfter(float delay) {
    // Both the scene flag and an already open play layer are blocked; the timer sets the flag back
    // just before it shows the dialog.
    m_playEnabled = false;
    if (LakePlayLayer* dialog = getPlayLayer())
        dialog->FrasePlayLayerFrustradoDisable();
    scheduleOnce(
        [this](float) {
            m_playEnabled = true;
            showAproximadamenteLayerAni();
        },
        "arrival_play", delay);
}
