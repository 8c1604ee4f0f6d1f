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
    // SEAM: the piggy-bank button is set up here (piggy bank).
    setUpLevelBoxes();
    setUpDailyReward();
    // SEAM: the free-coins button and its egg-can timer and the coin toast are set up here
    // (free coins, home coin credit).
    setUpPlanetGift();
    setUpStarChest();
    setUpFarm();
}

void TopicMapWaikikiLayer::sideFeatureTexts() {
    starChestTexts();
    levelBoxTexts();
    dailyTexts();
    // SEAM: the free-coins button's "tx_free_coins" is localized here (free coins).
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
    // SEAM: then the free-coins egg can (free coins), the free coin-drop counter (coin drop)
    // and the credit of pending purchases (home coin credit).
    dailySecond();
    planetGiftSecond();
}

void TopicMapWaikikiLayer::grantWatchedVideo() {
    // SEAM: a rewarded video watched on the home screen grants the free-coins page's cards or
    // the free-collect reward (free coins); until then the report stays pending.
}

bool TopicMapWaikikiLayer::sideFeatureHoldsBackKey() const {
    // SEAM: the Back key also waits while the booster-bought dialog, the piggy-bank dialogs or
    // a booster purchase dialog's guide hold the screen.
    return farmHoldsBackKey() || (m_boxNurse && m_boxNurse->isBusy());
}

bool TopicMapWaikikiLayer::sideFeatureDialogOpening() const {
    // SEAM: the Back key also waits while the rating dialog opens (frames 1..192).
    auto opening = [](const qe::Timeline* timeline) {
        const int frame = timeline ? timeline->currentFrame() : 0;
        return frame >= 1 && frame <= kDialogOpeningEnd;
    };
    return opening(m_boxProgress.timeline) || opening(m_daily.timeline);
}

bool TopicMapWaikikiLayer::arrivalRatingOffered() const {
    // SEAM: the arrival scheduler offers the rating dialog at the rating levels once the
    // dialog exists (rating dialog).
    return false;
}

bool TopicMapWaikikiLayer::arrivalPiggyDue(int) {
    // SEAM: the piggy bank greets the player when its level or its gold is reached (piggy
    // bank).
    return false;
}

void TopicMapWaikikiLayer::openArrivalPiggy(float) {
    // SEAM: the piggy-bank dialog opens here after the entry delay (piggy bank).
}

bool TopicMapWaikikiLayer::freeCoinsPageOffered() {
    // SEAM: the free-coins tab takes taps once the free-coins page exists (free coins).
    return false;
}

qe::Node* TopicMapWaikikiLayer::createFreeCoinsPage() {
    // SEAM: the free-coins page, made on the first tap of its tab (free coins).
    return nullptr;
}

void TopicMapWaikikiLayer::showFreeCoinsPage(qe::Node*) {
    // SEAM: the free-coins page starts its button loop, shows its background and hides its
    // close button when its tab brings it in; the build tutorial check follows (free coins).
}

void TopicMapWaikikiLayer::onBtnShowCasamentoCoinsEscuroMoreLayerTouch(qe::Object*, int) {
    // SEAM: the free-coins button opens the free-coins page in place (free coins).
}
