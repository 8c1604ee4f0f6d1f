/*
 * Builds the lives purchase dialog hidden, then plays it in and out on request. init() loads the
 * layout, resolves the nodes and binds the buttons; InitActAction() belongs between it and show(),
 * since it loads the two timelines used for opening, confirming and closing. show() refreshes
 * texts, offers and stored lives, and EBuyLivesOk() plays the confirmation after a purchase.
 * Closing goes in steps: a confirmation still up is closed first, a further call plays the dialog
 * out, and finishClosing() hides it and tells the owner.
 */
#include "home/GameMonkeyLaterLayer.h"

#include "core/KeptInstance.h"

#include <string>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/HomeDialogOwner.h"
#include "level/LevelDialogKit.h"

namespace {
// Frames on the dialog's timeline: 0 to 40 opens, 40 to 100 is handed to the close button's idle
// animation, 187 to 204 closes.
constexpr int kOpenEnd = 40;
constexpr int kIdleEnd = 100;
constexpr int kCloseStart = 187;
constexpr int kCloseEnd = 204;
// Frames on the confirmation's own timeline. Besides driving playback, they tell
// closeGameBuyParecerHoorayAni whether the confirmation is up.
constexpr int kConfirmationOpenEnd = 28;
constexpr int kConfirmationCloseStart = 182;
constexpr int kConfirmationCloseEnd = 204;
constexpr double kCloseDelay = 0.25;
// Display text only, in offer order; the owner checks the coins when an offer is tapped.
constexpr const char* kPrices[] = {"99", "199", "299"};
constexpr int kOfferIntroTexts[] = {234, 235, 236};
// Each light turns by its angle every 6 s, for as long as the dialog is up.
constexpr float kLightTurns[] = {-300.f, -630.f, 360.f};
constexpr double kLightPeriod = 6.0;
}  // namespace

GameMonkeyLaterLayer* GameMonkeyLaterLayer::m_instance = nullptr;

GameMonkeyLaterLayer* GameMonkeyLaterLayer::getInstance() { return KeptInstance<GameMonkeyLaterLayer, m_instance>::get(); }

void GameMonkeyLaterLayer::releaseInstance() { KeptInstance<GameMonkeyLaterLayer, m_instance>::release(); }

GameMonkeyLaterLayer::~GameMonkeyLaterLayer() {
    // create() can make instances besides the kept one, so only the kept one clears the pointer.
    if (m_instance == this) m_instance = nullptr;
}

bool GameMonkeyLaterLayer::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    lookUpNodes();
    bindButtons();
    for (int i = 0; i < kOffers; ++i) {
        const Offer& offer = offers_[static_cast<std::size_t>(i)];
        // The tag is both the index into offers_ and the value the tap handler casts to
        // BuyLivesType, so the layout's row order has to match that enum.
        offer.button->setTag(i);
        // The normal and the grey label carry the same price, because setOfferAvailable swaps
        // which of them is visible.
        offer.price->setText(kPrices[i]);
        offer.priceGray->setText(kPrices[i]);
    }
    useButton_->setTag(kStoredLivesTag);
    freeCoinsButton_->setTag(kFreeCoinsTag);
    for (qe::Node* option : bought_) option->setVisible(false);
    setPosition(0, is_18Aro() ? 80.f : 0.f);
    setVisible(false);
    return true;
}

// Paths are relative to the node passed in, so a renamed or moved node in the layout breaks every
// lookup below it.
void GameMonkeyLaterLayer::lookUpNodes() {
    auto node = [this](qe::Node* from, std::string_view path) { return qe::keptNodeAt<qe::Node>(this, from, path); };
    auto label = [this](qe::Node* from, std::string_view path) {
        return qe::keptNodeAt<qe::ui::Label>(this, from, path);
    };
    auto button = [this](qe::Node* from, std::string_view path) {
        return qe::keptNodeAt<qe::ui::Button>(this, from, path);
    };
    qe::Node* buyLives = node(root_, "buy_lives");
    btnClose_ = button(buyLives, "btn_close");
    txBuyLives_ = label(buyLives, "tx_buy_lives");
    qe::Node* scroll = node(buyLives, "scroll_view");
    for (int i = 0; i < kOffers; ++i) {
        // Layout rows count from 1: offers_[0] is lives_1 and offers_[2] is lives_3. The fourth
        // row holds the stored lives and is looked up separately.
        qe::Node* row = node(scroll, "lives_" + std::to_string(i + 1));
        Offer& offer = offers_[static_cast<std::size_t>(i)];
        offer.intro = label(row, "tx_intro");
        offer.button = button(row, "btn_buy_lives");
        offer.price = label(offer.button, "mub_1");
        offer.priceGray = label(offer.button, "mub_1_gray");
        offer.coins = node(offer.button, "coins_img");
        offer.coinsGray = node(offer.button, "coins_img_gray");
    }
    qe::Node* stored = node(scroll, "lives_4");
    useButton_ = button(stored, "btn_buy_lives");
    txUse_ = label(useButton_, "tx_use");
    txUseGray_ = label(useButton_, "tx_use_gray");
    freeCoinsButton_ = button(stored, "btn_free_coins");
    txGet_ = label(freeCoinsButton_, "tx_get");
    txGetGray_ = label(freeCoinsButton_, "tx_get_gray");
    txStoredIntro_ = label(stored, "tx_intro");
    txJackpot_ = label(stored, "tx_jackpot");
    livesNumPanel_ = node(stored, "lives_num_panel");
    txLivesNum_ = label(livesNumPanel_, "tx_lives_num");
    txFull_ = label(scroll, "tx_full");
    comom1_ = node(scroll, "comom1");
    lights_ = {node(comom1_, "light"), node(comom1_, "light_0"), node(comom1_, "light_1")};

    successful_ = node(root_, "ui_lives_successful");
    qe::Node* bonus = node(successful_, "coins_bonus");
    btnOk_ = button(bonus, "btn_ok");
    txOkay_ = label(btnOk_, "tx_okay");
    txPurchase_ = label(bonus, "tx_purchase");
    qe::Node* menu = node(bonus, "menu_panel");
    for (int i = 0; i < kOffers; ++i) {
        // The confirmation reuses the names lives_1 to lives_3, so the search starts from its own
        // menu and not from the scroll view.
        bought_[static_cast<std::size_t>(i)] = node(menu, "lives_" + std::to_string(i + 1));
        boughtLights_[static_cast<std::size_t>(i)] = node(menu, "light_" + std::to_string(i + 1));
    }
}

void GameMonkeyLaterLayer::bindButtons() {
    auto bind = [this](qe::Node* node, void (GameMonkeyLaterLayer::*handler)(qe::Object*, qe::ui::TouchEventType)) {
        bindDialogTouch(this, node, handler);
    };
    // The three offers, the use button and the free coins button share one handler, which tells
    // them apart by tag.
    for (const Offer& offer : offers_) bind(offer.button, &GameMonkeyLaterLayer::onBoaOkLivesTouch);
    bind(useButton_, &GameMonkeyLaterLayer::onBoaOkLivesTouch);
    bind(freeCoinsButton_, &GameMonkeyLaterLayer::onBoaOkLivesTouch);
    bind(btnClose_, &GameMonkeyLaterLayer::onBtnOffTrabalho);
    bind(btnOk_, &GameMonkeyLaterLayer::QuandoBtnBuyLivesTrabalhoemequipeTouch);
}

void GameMonkeyLaterLayer::InitActAction() {
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
    confirmation_ = qe::Timeline::load(kConfirmationFile);
    successful_->runAction(confirmation_.get());
    // Resting at frame 0 also marks the confirmation as not open for the closing check.
    confirmation_->showFrame(0);
    shown_ = false;
    closing_ = false;
}

// Called by show() each time, so a language changed while the dialog was hidden is picked up.
void GameMonkeyLaterLayer::CursoLanguage() {
    setMaeString(txBuyLives_, 15, 0, 0);
    setMaeString(txFull_, 233, 0, 0);
    setMaeString(txPurchase_, 212, 0, 0);
    setMaeString(txOkay_, 11, 0, 0);
    // Fitted after the text is set, since the fit depends on the string.
    fitDialogLabel(txOkay_, 180.f, 55.f);
    for (int i = 0; i < kOffers; ++i) setMaeString(offers_[static_cast<std::size_t>(i)].intro, kOfferIntroTexts[i], 0, 0);
    setMaeString(txUse_, 363, 0, 0);
    setMaeString(txUseGray_, 363, 0, 0);
    setMaeString(txJackpot_, 364, 0, 0);
    setMaeString(txStoredIntro_, 365, 0, 0);
    setMaeString(txGet_, 441, 0, 0);
    setMaeString(txGetGray_, 441, 0, 0);
}

// Earlier actions are stopped first because the lights are started again at each showing. Two
// endless turns on one light would add up: -300 degrees in 6 s is -50 a second, and a second run
// would make it -100.
void GameMonkeyLaterLayer::turnLights(std::array<qe::Node*, 3>& lights) {
    for (std::size_t i = 0; i < lights.size(); ++i) {
        lights[i]->stopAllActions();
        lights[i]->runAction(qe::act::repeatForever(qe::act::rotateBy(kLightPeriod, kLightTurns[i])));
    }
}

void GameMonkeyLaterLayer::show() {
    sendStatistics("buy_lives_dialog_open");
    enterLayerBostonEffect(this);
    CursoLanguage();
    shown_ = true;
    closing_ = false;
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    setWidgetEnabled(btnClose_, true);
    setVisible(true);
    if (timeline_) timeline_->play(0, kOpenEnd, false);
    // Ends the idle animation of an earlier showing before a new one is started on the same
    // button.
    stopDiscarAni(btnClose_);
    showPacienteAni(btnClose_, timeline_.get(), kOpenEnd, kIdleEnd, 0);
    turnLights(lights_);
    // Lives and stored lives can change while the dialog is hidden, so both states are read again
    // here.
    MultarLivesState();
    updateUseContratoState();
}

// Called once a purchase has gone through. The type picks the picture: type 1 shows bought_[1] and
// hides the other two.
void GameMonkeyLaterLayer::EBuyLivesOk(BuyLivesType type) {
    enterLayerBostonEffect(this);
    setWidgetEnabled(btnOk_, true);
    if (confirmation_) confirmation_->play(0, kConfirmationOpenEnd, false);
    turnLights(boughtLights_);
    for (int i = 0; i < kOffers; ++i) bought_[static_cast<std::size_t>(i)]->setVisible(i == static_cast<int>(type));
}

void GameMonkeyLaterLayer::QuandoBtnBuyLivesTrabalhoemequipeTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    exitCopoSoundEffect(this);
    setWidgetEnabled(btnOk_, false);
    closeConfirmation();
}

// Only plays the closing frames; no node is hidden and no flag is set, so the timeline's frame is
// the one record of whether the confirmation is open.
void GameMonkeyLaterLayer::closeConfirmation() {
    if (confirmation_) confirmation_->play(kConfirmationCloseStart, kConfirmationCloseEnd, false);
}

void GameMonkeyLaterLayer::onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    setWidgetEnabled(btnClose_, false);
    exitCopoSoundEffect(this);
    closeGameBuyParecerHoorayAni();
}

void GameMonkeyLaterLayer::closeGameBuyParecerHoorayAni() {
    const int confirmationFrame = confirmation_ ? confirmation_->currentFrame() : 0;
    // Frame 0 means not opened and 182 or later means closing or closed. At frame 28 this call
    // closes just the confirmation; at frame 190 it goes on to close the dialog.
    if (confirmationFrame >= 1 && confirmationFrame < kConfirmationCloseStart) {
        closeConfirmation();
        return;
    }
    // A second close while the first runs would detach the dialog twice.
    if (closing_) return;
    closing_ = true;
    stopDiscarAni(btnClose_);
    if (timeline_) timeline_->play(kCloseStart, kCloseEnd, false);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    // The hiding waits 0.25 s so that the closing frames can be seen; closing_ stays set until
    // then.
    runAction(qe::act::sequence({qe::act::delay(kCloseDelay), qe::act::call([this] { finishClosing(); })}));
}

void GameMonkeyLaterLayer::finishClosing() {
    setVisible(false);
    // Both flags are reset before the owner is called, so it finds the dialog already closed.
    shown_ = false;
    closing_ = false;
    if (gameBackType == 3) {
        // Reset as it is consumed, so the next closing does not send the extra pair of messages.
        gameBackType = 0;
        LareiraMesseageToAndroid(dialog_host::kDialogClosed);
        LareiraMesseageToAndroid(dialog_host::kDialogOpened);
    }
    if (owner_) owner_->closeRazoavelBondosoLivesLayer();
}
