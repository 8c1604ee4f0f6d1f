// Where the home screen's side features plug in. Each operation below does nothing visible
// until its feature fills it; the home scene already calls them at the right moments.
#include "engine/layout/Timeline.h"
#include "home/GameBuildFlood.h"
#include "home/PassportTreasureBoxNurse.h"
#include "home/TopicMapWaikikiLayer.h"

namespace {
// The level-box choice and the daily-reward dialogs open until this frame.
constexpr int kDialogOpeningEnd = 181;
}  // namespace

void TopicMapWaikikiLayer::setUpSideFeatures() {
    setUpCoinToast();
    setUpRateButton();
    setUpPiggyBankButton();
    setUpLevelBoxes();
    setUpDailyReward();
    setUpFreeCoinsButton();
    setUpDropFreeCounter();
    setUpPlanetGift();
    setUpStarChest();
    setUpFarm();
    VinhoSetembroBankBtnState();
}

void TopicMapWaikikiLayer::sideFeatureTexts() {
    starChestTexts();
    levelBoxTexts();
    dailyTexts();
    coinFeatureTexts();
    if (GameBuildFlood* page = farmPage())
        page->CursoLanguage();
}

void TopicMapWaikikiLayer::sideFeaturesFrame(float) {
    if (m_starFlightPending) {
        m_starFlightPending = false;
        createDeveStarAni();
    }
    if (m_boxNurse)
        m_boxNurse->runtime();
}

void TopicMapWaikikiLayer::sideFeaturesSecond(float elapsed) {
    farmSecond(elapsed);
    levelBoxSecond();
    freeCoinsEggSecond();
    dropFreeSecond();
    creditPendingPurchases();
    dailySecond();
    planetGiftSecond();
}

bool TopicMapWaikikiLayer::sideFeatureHoldsBackKey() const {
    // SEAM: the Back key also waits while the booster-bought dialog or a booster purchase
    // dialog's guide hold the screen.
    return farmHoldsBackKey() || (m_boxNurse && m_boxNurse->isBusy()) || coinFeatureHoldsBackKey();
}

bool TopicMapWaikikiLayer::sideFeatureDialogOpening() const {
    auto opening = [](const qe::Timeline* timeline) {
        const int frame = timeline ? timeline->currentFrame() : 0;
        return frame >= 1 && frame <= kDialogOpeningEnd;
    };
    return opening(m_boxProgress.timeline) || opening(m_daily.timeline) || ratingDialogOpening();
}
