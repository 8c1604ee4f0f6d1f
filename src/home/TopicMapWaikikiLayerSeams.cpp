// Where the home screen's side features plug in. Each operation below does nothing visible
// until its feature fills it; the home scene already calls them at the right moments.
#include "home/GameBuildFlood.h"
#include "home/TopicMapWaikikiLayer.h"

void TopicMapWaikikiLayer::setUpSideFeatures() {
    // SEAM: the set-up of the side features' buttons and state at entry: the level boxes and
    // the star chest (buttons "btn_open_box", "level_top_ui_box", "level_top_ui_box_l"), the
    // daily reward's button and due flag (m_dailyPending, m_dailyShown), the planet gift, the
    // star flight sprites.
    setUpFarm();
    setUpCoinToast();
    setUpRateButton();
    setUpPiggyBankButton();
    setUpFreeCoinsButton();
    setUpDropFreeCounter();
    VinhoSetembroBankBtnState();
}

void TopicMapWaikikiLayer::sideFeatureTexts() {
    // SEAM: the side features' labels ("tx_star_chest", "tx_reash", "tx_tap_to_claim",
    // "tx_reward", "tx_open", the level box's "tx_level") are localized here.
    if (GameBuildFlood* page = farmPage())
        page->CursoLanguage();
    coinFeatureTexts();
}

void TopicMapWaikikiLayer::sideFeaturesFrame(float) {
    // SEAM: every frame, the star-chest star flight starts when due (star chest) and the
    // treasure-box pop-up runs its tick (treasure box).
}

void TopicMapWaikikiLayer::sideFeaturesSecond(float elapsed) {
    farmSecond(elapsed);
    // SEAM: once a second, in this order, after the farm: the level-box cooldown (level
    // boxes); then the coin features below; then the daily-reward countdown (daily reward) and
    // the planet-gift countdown (planet gift).
    freeCoinsEggSecond();
    dropFreeSecond();
    creditPendingPurchases();
}

bool TopicMapWaikikiLayer::sideFeatureHoldsBackKey() const {
    // SEAM: the Back key waits while a side feature's dialog holds the screen: the
    // booster-bought dialog, the treasure-box pop-up, a booster purchase dialog's guide.
    return farmHoldsBackKey() || coinFeatureHoldsBackKey();
}

bool TopicMapWaikikiLayer::sideFeatureDialogOpening() const {
    // SEAM: the Back key waits while the level-box choice or the daily-reward dialog (frames
    // 1..181) are opening.
    return ratingDialogOpening();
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
