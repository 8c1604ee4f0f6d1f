// Where the home screen's side features plug in. Each operation below does nothing visible
// until its feature fills it; the home scene already calls them at the right moments.
#include "home/GameBuildFlood.h"
#include "home/TopicMapWaikikiLayer.h"

void TopicMapWaikikiLayer::setUpSideFeatures() {
    // SEAM: the set-up of the side features' buttons and state at entry: the level boxes and
    // the star chest (buttons "btn_open_box", "level_top_ui_box", "level_top_ui_box_l"), the
    // piggy-bank button, the daily reward's button and due flag (m_dailyPending, m_dailyShown),
    // the free-coins button and its egg-can timer, the planet gift, the coin toast, the star
    // flight sprites.
    setUpFarm();
}

void TopicMapWaikikiLayer::sideFeatureTexts() {
    // SEAM: the side features' labels ("tx_star_chest", "tx_reash", "tx_tap_to_claim",
    // "tx_reward", "tx_open", the level box's "tx_level", "tx_free_coins") are localized here.
    if (GameBuildFlood* page = farmPage())
        page->CursoLanguage();
}

void TopicMapWaikikiLayer::sideFeaturesFrame(float) {
    // SEAM: every frame, the star-chest star flight starts when due (star chest) and the
    // treasure-box pop-up runs its tick (treasure box).
}

void TopicMapWaikikiLayer::sideFeaturesSecond(float elapsed) {
    farmSecond(elapsed);
    // SEAM: once a second, in this order, after the farm: the level-box cooldown (level
    // boxes), the free-coins egg can (free coins), the free coin-drop counter (coin drop), the
    // credit of pending purchases (home coin credit), the daily-reward countdown (daily
    // reward) and the planet-gift countdown (planet gift).
}

void TopicMapWaikikiLayer::grantWatchedVideo() {
    // SEAM: a rewarded video watched on the home screen grants the free-coins page's cards or
    // the free-collect reward (free coins); until then the report stays pending.
}

bool TopicMapWaikikiLayer::sideFeatureHoldsBackKey() const {
    // SEAM: the Back key waits while a side feature's dialog holds the screen: the
    // booster-bought dialog, the piggy-bank dialogs, the treasure-box pop-up, a booster
    // purchase dialog's guide.
    return farmHoldsBackKey();
}

bool TopicMapWaikikiLayer::sideFeatureDialogOpening() const {
    // SEAM: the Back key waits while the rating dialog (frames 1..192), the level-box choice
    // or the daily-reward dialog (frames 1..181) are opening.
    return false;
}

bool TopicMapWaikikiLayer::starFlightDue() {
    // SEAM: a newly won level's stars fly into the star chest on the next frame, in place of
    // the arrival pop-up (star chest).
    return false;
}

bool TopicMapWaikikiLayer::arrivalRatingOffered() const {
    // SEAM: the arrival scheduler offers the rating dialog at the rating levels once the
    // dialog exists (rating dialog).
    return false;
}

bool TopicMapWaikikiLayer::arrivalBoxDue(int) {
    // SEAM: a newly reached level box greets the player (level boxes).
    return false;
}

bool TopicMapWaikikiLayer::arrivalPiggyDue(int) {
    // SEAM: the piggy bank greets the player when its level or its gold is reached (piggy
    // bank).
    return false;
}

void TopicMapWaikikiLayer::openArrivalBox() {
    // SEAM: the level-box pop-up opens here (level boxes).
}

void TopicMapWaikikiLayer::openArrivalPiggy(float) {
    // SEAM: the piggy-bank dialog opens here after the entry delay (piggy bank).
}

void TopicMapWaikikiLayer::openArrivalDaily(float) {
    // SEAM: the daily-reward dialog opens here after the entry delay (daily reward).
    m_dailyPending = false;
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
