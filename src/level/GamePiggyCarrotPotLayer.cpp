/*
 * Shows the result of a piggy-bank purchase in two views of one layout: a collect button first,
 * then the amount. init() builds the layer hidden, and InitActAction() must follow it because the
 * timeline runs on root_. setBoughtGold() has to come before show(), which writes the number into
 * the label. A tap on collect calls show() again for the amount view, refreshes the owner's
 * counters and schedules the closing.
 */
#include "level/GamePiggyCarrotPotLayer.h"

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"
#include "level/PiggyBankOwner.h"
#include "texts/IntFormat.h"

namespace {
constexpr int kOpenEnd = 28;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr float kCloseAfter = 3.f;
constexpr int kTextTitle = 459;
constexpr int kTextCollectIntro = 460;
constexpr int kTextAmount = 461;
}  // namespace

GamePiggyCarrotPotLayer* GamePiggyCarrotPotLayer::m_gamePiggyBankSuccessLayer = nullptr;

GamePiggyCarrotPotLayer* GamePiggyCarrotPotLayer::getInstance() {
    return KeptInstance<GamePiggyCarrotPotLayer, m_gamePiggyBankSuccessLayer>::get();
}

void GamePiggyCarrotPotLayer::releaseInstance() {
    KeptInstance<GamePiggyCarrotPotLayer, m_gamePiggyBankSuccessLayer>::release();
}

bool GamePiggyCarrotPotLayer::init() {
    if (!qe::Layer::init())
        return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    qe::Node* game = qe::keptNodeAt<qe::Node>(this, root_, "game_node");
    collectView_ = qe::keptNodeAt<qe::Node>(this, game, "node_success_1");
    collectButton_ = qe::keptNodeAt<qe::ui::Widget>(this, collectView_, "btn_piggy");
    title_ = qe::keptNodeAt<qe::ui::Label>(this, collectView_, "tx_title");
    // Both views contain a node named tx_indro_1, so each is looked up from its own view rather
    // than from the game node.
    collectIntro_ = qe::keptNodeAt<qe::ui::Label>(this, collectView_, "tx_indro_1");
    amountView_ = qe::keptNodeAt<qe::Node>(this, game, "node_success_2");
    goldLabel_ = qe::keptNodeAt<qe::ui::Label>(this, amountView_, "gold_num");
    amountIntro_ = qe::keptNodeAt<qe::ui::Label>(this, amountView_, "tx_indro_1");
    bindDialogTouch(this, collectButton_, &GamePiggyCarrotPotLayer::onBtnComprarTouch);
    collectView_->setVisible(false);
    amountView_->setVisible(false);
    liftDialogOnTallScreen(this);
    setVisible(false);
    return true;
}

void GamePiggyCarrotPotLayer::InitActAction() {
    // Until this has run timeline_ is null, and the dialog still opens and closes, only without
    // animation.
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
}

void GamePiggyCarrotPotLayer::CursoLanguage() {
    setMaeString(title_, kTextTitle, 0, 0);
    setMaeString(collectIntro_, kTextCollectIntro, 0, 0);
    setMaeString(amountIntro_, kTextTitle, 0, 0);
}

void GamePiggyCarrotPotLayer::show(int mode) {
    sendStatistics("piggy_bank_dialog_open");
    CursoLanguage();
    setVisible(true);
    open_ = true;
    if (timeline_)
        timeline_->play(0, kOpenEnd, false);
    collectView_->setVisible(false);
    amountView_->setVisible(false);
    // The text carries the one number; it is never handed to printf as a format.
    setMaeString(goldLabel_, kTextAmount, 0, 0);
    goldLabel_->setText(formatWithInt(goldLabel_->text(), boughtGold_));
    collectView_->setVisible(mode == kCollectView);
    amountView_->setVisible(mode != kCollectView);
}

void GamePiggyCarrotPotLayer::onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type))
        return;
    show(kAmountView);
    if (owner_)
        owner_->refreshPiggyCoins();
    // The amount stays up for 3 s, then the dialog closes by itself.
    scheduleOnce([this](float) { GaloGameLayerAni(); }, "close", kCloseAfter);
}

void GamePiggyCarrotPotLayer::GaloGameLayerAni() {
    exitCopoSoundEffect(this);
    if (timeline_)
        timeline_->play(kCloseStart, kCloseEnd, false);
    // isOpen() stays true until this fires, so the dialog counts as open throughout its closing
    // animation.
    scheduleOnce(
        [this](float) {
            setVisible(false);
            open_ = false;
        },
        "hide", 1.f / 3.f);
}
