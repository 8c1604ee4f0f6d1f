// Where the home screen's side features plug in. Each operation below does nothing visible
// until its feature fills it; the home scene already calls them at the right moments.
#include "home/TopicMapWaikikiLayer.h"

void TopicMapWaikikiLayer::setUpSideFeatures() {
    // SEAM: the set-up of the side features' buttons and state at entry: the level boxes and
    // the star chest (buttons "btn_open_box", "level_top_ui_box", "level_top_ui_box_l"), the
    // piggy-bank button, the daily reward's button and due flag (m_dailyPending, m_dailyShown),
    // the free-coins button and its egg-can timer, the planet gift, the coin toast, the star
    // flight sprites and the farm's order list.
    setUpCoinToast();
    setUpRateButton();
    setUpPiggyBankButton();
    setUpFreeCoinsButton();
    setUpDropFreeCounter();
    VinhoSetembroBankBtnState();
}

void TopicMapWaikikiLayer::sideFeatureTexts() {
    // SEAM: the side features' labels ("tx_star_chest", "tx_reash", "tx_tap_to_claim",
    // "tx_reward", "tx_open", the level box's "tx_level", "tx_free_coins") are localized here.
    coinFeatureTexts();
}

void TopicMapWaikikiLayer::sideFeaturesFrame(float) {
    // SEAM: every frame, the star-chest star flight starts when due (star chest) and the
    // treasure-box pop-up runs its tick (treasure box).
}

void TopicMapWaikikiLayer::sideFeaturesSecond(float) {
    // SEAM: once a second, in this order: the build page's tick and the build tab's red dot
    // (farm, build progression), the level-box cooldown (level boxes), the free-coins egg can
    // (free coins), the free coin-drop counter (coin drop), the credit of pending purchases
    // (home coin credit), the daily-reward countdown (daily reward) and the planet-gift
    // countdown (planet gift).
    freeCoinsEggSecond();
    dropFreeSecond();
    creditPendingPurchases();
}

bool TopicMapWaikikiLayer::sideFeatureHoldsBackKey() const {
    // SEAM: the Back key waits while a side feature's dialog holds the screen: the
    // booster-bought dialog, the piggy-bank dialogs, the treasure-box pop-up, the orders and
    // warehouse dialogs, a booster purchase dialog's guide.
    return coinFeatureHoldsBackKey();
}

bool TopicMapWaikikiLayer::sideFeatureDialogOpening() const {
    // SEAM: the Back key waits while the rating dialog (frames 1..192), the level-box choice
    // or the daily-reward dialog (frames 1..181) are opening.
    return ratingDialogOpening();
}

bool TopicMapWaikikiLayer::buildTutorialDue() {
    // SEAM: with enough experience for the first build, the build tab's tutorial hand shows
    // here instead of any arrival pop-up (build progression).
    return false;
}

bool TopicMapWaikikiLayer::starFlightDue() {
    // SEAM: a newly won level's stars fly into the star chest on the next frame, in place of
    // the arrival pop-up (star chest).
    return false;
}

bool TopicMapWaikikiLayer::arrivalBoxDue(int) {
    // SEAM: a newly reached level box greets the player (level boxes).
    return false;
}

void TopicMapWaikikiLayer::openArrivalBox() {
    // SEAM: the level-box pop-up opens here (level boxes).
}

void TopicMapWaikikiLayer::openArrivalDaily(float) {
    // SEAM: the daily-reward dialog opens here after the entry delay (daily reward).
    m_dailyPending = false;
}

qe::Node* TopicMapWaikikiLayer::createBuildPage() {
    // SEAM: the farm's build page, taken into the home scene at entry (farm page).
    return nullptr;
}

void TopicMapWaikikiLayer::buildTabOpened() {
    // SEAM: the build page's own entrance when its tab brings it in (farm page).
}
