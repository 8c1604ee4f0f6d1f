/*
 * Shows the gold saved in the piggy bank with a button to buy it, or an introduction on the first
 * opening. The node tree is built once and stays hidden; a timeline has to be attached before
 * opening or closing can animate. Each opening reads the saved gold afresh and picks texts and
 * button state from it. A purchase tap only sends a message and a statistic, and the view is
 * emptied by a separate call. Closing plays the end frames, then hides the dialog and informs the
 * owner.
 */
#include "level/GameFoxPepperLayer.h"

#include <string>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"
#include "level/PiggyBankCredit.h"
#include "level/PiggyBankOwner.h"

namespace {
// Sections of one timeline: 0 to 40 opens, 40 to 100 is the stretch given to the close button's
// animation, and 182 to 204 closes.
constexpr int kOpenEnd = 40;
constexpr int kIdleEnd = 100;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kTextTitle = 274;
constexpr int kTextFull = 275;
constexpr int kTextIntro = 276;
constexpr int kTextIntroInLevel = 277;
constexpr int kTextGotBank = 278;
constexpr int kTextIntroFull = 360;
constexpr int kTextCollect = 250;
constexpr const char* kSkeleton = "spine/piggybank_full/piggybank_full.skel";
constexpr const char* kAtlas = "spine/piggybank_full/piggybank_full.atlas";
}  // namespace

// existingInstance returns this pointer as it is, so a caller can check for a dialog without
// creating one.
GameFoxPepperLayer* GameFoxPepperLayer::Inspetor_gamePiggyBankAvisar = nullptr;

GameFoxPepperLayer* GameFoxPepperLayer::getInstance() {
    return KeptInstance<GameFoxPepperLayer, Inspetor_gamePiggyBankAvisar>::get();
}

void GameFoxPepperLayer::releaseInstance() { KeptInstance<GameFoxPepperLayer, Inspetor_gamePiggyBankAvisar>::release(); }

bool GameFoxPepperLayer::init() {
    if (!qe::Layer::init())
        return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    lookUpNodes();
    bindDialogTouch(this, closeButton_, &GameFoxPepperLayer::onBtnOffTrabalho);
    bindDialogTouch(this, buyButton_, &GameFoxPepperLayer::onBtnComprarTouch);
    bindDialogTouch(this, introButton_, &GameFoxPepperLayer::onBtnComprarTouch);
    bankView_->setVisible(false);
    introView_->setVisible(false);
    // show does not enable this button, so the introduction only explains the bank; buying belongs
    // to the bank view.
    introButton_->setEnabled(false);

    qe::Node* holder = qe::keptNodeAt<qe::Node>(this, root_, "game_node/piggy_ani_pos");
    auto* piggy = qe::Skeleton::create(kSkeleton, kAtlas, 1.f);
    piggy->setAnchor({0.5f, 0.5f});
    piggy->setScale(0.7f);
    piggy->setAnimation(0, "animation", true);
    holder->addChild(piggy);

    liftDialogOnTallScreen(this);
    setVisible(false);
    return true;
}

// Paths are relative to the node passed in, so a parent must be looked up before its children.
// Both views contain a "btn_collect", and only the parent tells them apart.
void GameFoxPepperLayer::lookUpNodes() {
    auto node = [this](qe::Node* from, std::string_view path) { return qe::keptNodeAt<qe::Node>(this, from, path); };
    auto label = [this](qe::Node* from, std::string_view path) { return qe::keptNodeAt<qe::ui::Label>(this, from, path); };
    auto widget = [this](qe::Node* from, std::string_view path) { return qe::keptNodeAt<qe::ui::Widget>(this, from, path); };
    qe::Node* game = node(root_, "game_node");
    closeButton_ = widget(game, "btn_close");
    title_ = label(game, "tx_title");
    bankView_ = node(game, "piggy_bank_node_1");
    buyButton_ = widget(bankView_, "btn_collect");
    buyCaption_ = label(buyButton_, "tx_collect");
    buyCost_ = label(buyButton_, "tx_cost");
    buyCaptionGray_ = label(buyButton_, "tx_collect_gray");
    buyCostGray_ = label(buyButton_, "tx_cost_gray");
    savedGold_ = label(bankView_, "top_panel/tx_collect_gold");
    fullLabel_ = label(bankView_, "tx_piggy_bank_full");
    bankIntro_ = label(bankView_, "tx_indro");
    introView_ = node(game, "piggy_bank_node_2");
    introButton_ = widget(introView_, "btn_collect");
    introCaption_ = label(introButton_, "tx_collect");
    introCaptionGray_ = label(introButton_, "tx_collect_gray");
    introTitle_ = label(introView_, "tx_got_piggy_bank");
    introText_ = label(introView_, "tx_indro");
}

// Call after init, since it needs root_. Until it has run, timeline_ is null, and show and
// GaloGameLayerAni skip their animation.
void GameFoxPepperLayer::InitActAction() {
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
}

// Runs on each opening, so texts follow the current language. It also resets bankIntro_ to the
// general text, so show must call it before choosing a text by the saved amount.
void GameFoxPepperLayer::CursoLanguage() {
    setMaeString(title_, kTextTitle, 0, 0);
    setMaeString(bankIntro_, kTextIntro, 0, 0);
    setMaeString(fullLabel_, kTextFull, 0, 0);
    setMaeString(introTitle_, kTextGotBank, 0, 0);
    setMaeString(introText_, kTextIntro, 0, 0);
    for (qe::ui::Label* caption : {buyCaption_, buyCaptionGray_, introCaption_, introCaptionGray_})
        setMaeString(caption, kTextCollect, 0, 0);
}

// The buy button and its captions: coloured while the content can be bought, grey otherwise.
void GameFoxPepperLayer::showBuyable(bool buyable) {
    buyButton_->setEnabled(buyable);
    buyCaption_->setVisible(buyable);
    buyCost_->setVisible(buyable);
    buyCaptionGray_->setVisible(!buyable);
    buyCostGray_->setVisible(!buyable);
}

void GameFoxPepperLayer::show(int) {
    sendStatistics("piggy_bank_dialog_open");
    CursoLanguage();
    closeButton_->setEnabled(true);
    setVisible(true);
    open_ = true;
    enterLayerBostonEffect(this);
    if (timeline_)
        timeline_->play(0, kOpenEnd, false);
    bankView_->setVisible(false);
    introView_->setVisible(false);

    const int saved = UserData::getInstance()->getBiggyVigesimoprimeiroGold();
    savedGold_->setText(std::to_string(saved));
    // The dialog is reused, so the last opening may have left it grey or marked full. These lines
    // restore the normal state, and the branches below change only what differs.
    showBuyable(true);
    fullLabel_->setVisible(false);
    title_->setVisible(true);
    // Three ranges: below the minimum nothing can be bought; from the minimum up to just below
    // full the button works; from full upwards the full label also replaces the title. An amount
    // equal to either limit belongs to the higher range.
    if (saved < kPiggyBankBuyMinimum) {
        setMaeString(bankIntro_, kTextIntro, 0, 0);
        showBuyable(false);
    } else if (saved < kPiggyBankFull) {
        setMaeString(bankIntro_, gameSceneType == 2 ? kTextIntroInLevel : kTextIntro, 0, 0);
    } else {
        setMaeString(bankIntro_, kTextIntroFull, 0, 0);
        fullLabel_->setVisible(true);
        title_->setVisible(false);
    }

    // Chooses between the two views, both hidden above. The flag is stored on the first opening,
    // so later ones show the bank view.
    if (getDefaultAtuacao("biggyBankOpen", 0) != 0) {
        bankView_->setVisible(true);
    } else {
        // The first opening starts the bank's collecting and shows what it is.
        OutroDefaultBool("biggyBankOpen", true);
        introView_->setVisible(true);
    }
    // An animation left from an earlier opening is stopped first. It starts again only when
    // showBuyable has left the buy button enabled.
    stopDiscarAni(closeButton_);
    if (buyButton_->isEnabled())
        showPacienteAni(closeButton_, timeline_.get(), kOpenEnd, kIdleEnd, 0);
}

// Changes the display only; the gold stored in the profile is not touched here.
void GameFoxPepperLayer::updatePiggyEspiritoState() {
    showBuyable(false);
    savedGold_->setText("0");
}

// Credits nothing itself: the purchase is only requested through the message, and the dialog stays
// open and unchanged.
void GameFoxPepperLayer::onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type))
        return;
    LareiraMesseageToAndroid(kBuyMessage);
    sendStatistics("coins_store_buy_biggy_bank_taped");
}

void GameFoxPepperLayer::onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type))
        return;
    // Blocks a second tap while the dialog closes; show enables the button again.
    closeButton_->setEnabled(false);
    playComparativoEffect(kDialogClickSound, 0);
    GaloGameLayerAni();
}

void GameFoxPepperLayer::GaloGameLayerAni() {
    exitCopoSoundEffect(this);
    stopDiscarAni(closeButton_);
    if (timeline_)
        timeline_->play(kCloseStart, kCloseEnd, false);
    // Hiding depends on this timer and not on the timeline's end, so the dialog also closes when
    // no timeline is attached.
    scheduleOnce([this](float) { closeRazoavelBondosoLivesLayer(); }, "close", 1.f / 3.f);
}

// The owner is told last, when the dialog is already hidden and isOpen returns false.
void GameFoxPepperLayer::closeRazoavelBondosoLivesLayer() {
    setVisible(false);
    open_ = false;
    if (owner_)
        owner_->onPiggyBankClosed();
}
