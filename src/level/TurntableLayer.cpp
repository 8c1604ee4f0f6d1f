// The lucky wheel: building it, its texts, the close and add-coins buttons.
#include "level/TurntableLayer.h"

#include <string>

#include "core/DialogTimeline.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"
#include "level/TurntableOwner.h"

namespace {
// Frame ranges of the dialog's own timeline: it opens over frames 0 to 33 and closes over 330 to
// 350. The numbers belong to kLayout, so they have to change together with that layout.
constexpr int kOpenEnd = 33;
constexpr int kIdleEnd = 208;
constexpr int kCloseStart = 330;
constexpr int kCloseEnd = 350;
// Counts frames of the separate lights timeline loaded from kLightsLayout.
constexpr int kLightsEnd = 96;
constexpr double kButtonsWait = 1.0;
constexpr int kLevelScene = 2;

void setLabelText(qe::ui::Label* label, int id) { setMaeString(label, id); }
}  // namespace

// The default of 1 makes a profile that never stored the key count as having a free spin; the
// first free spin then stores false.
bool TurntableLayer::freeSpinPending() { return getDefaultAtuacao(kFreeSpinKey, 1) != 0; }

// The nodes are looked up by their layout names and kept as plain pointers that the later methods
// use directly, so the lookups come before the bindings, texts and visibility changes.
bool TurntableLayer::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayout);
    addChild(root_);
    timeline_ = qe::Timeline::load(kLayout);
    root_->runAction(timeline_.get());
    timeline_->play(0, kOpenEnd, false);

    qe::Node* action = qe::keptNodeAt<qe::Node>(this, root_, "action_node");
    wheel_ = qe::keptNodeAt<qe::Node>(this, action, "lose_turntable_circle");
    spinButton_ = qe::keptNodeAt<qe::ui::Button>(this, action, "btn_turn");
    priceButton_ = qe::keptNodeAt<qe::ui::Button>(this, action, "btn_red");
    dailySpinButton_ = qe::keptNodeAt<qe::ui::Button>(this, action, "btn_turn_everyday");
    dailyPriceButton_ = qe::keptNodeAt<qe::ui::Button>(this, action, "btn_red_everyday");
    freeLabel_ = qe::keptNodeAt<qe::ui::Label>(this, priceButton_, "tx_stop");
    priceNode_ = qe::keptNodeAt<qe::Node>(this, priceButton_, "node_gold");
    qe::nodeAt<qe::ui::Label>(priceNode_, "tx_gold_num")->setText(std::to_string(kSpinPrice));
    qe::Node* closeNode = qe::keptNodeAt<qe::Node>(this, root_, "node_btn_close");
    closeButton_ = qe::keptNodeAt<qe::ui::Button>(this, closeNode, "btn_close");
    qe::Node* coins = qe::keptNodeAt<qe::Node>(this, root_, "node_coins");
    goldLabel_ = qe::keptNodeAt<qe::ui::Label>(this, coins, "coins/gold_num");
    successPanel_ = qe::keptNodeAt<qe::Node>(this, root_, "node_success");
    successPanel_->setVisible(false);
    qe::Node* success = qe::keptNodeAt<qe::Node>(this, successPanel_, "success");
    // Layout names count from 1 and the array from 0: slot 0 holds success_1 and slot 17 holds
    // success_18, the icon for more shots.
    for (std::size_t i = 0; i < prizeIcons_.size(); ++i)
        prizeIcons_[i] = qe::keptNodeAt<qe::Node>(this, success, "success_" + std::to_string(i + 1));
    rays_ = qe::keptNodeAt<qe::Node>(this, success, "light_ro");
    prizeLight_ = qe::keptNodeAt<qe::Node>(this, success, "img_light");
    wonLabel_ = qe::keptNodeAt<qe::Node>(this, success, "tx_you_have_got");
    qe::Node* lights = qe::keptNodeAt<qe::Node>(this, action, "node_lucky_light");
    lightsTimeline_ = qe::Timeline::load(kLightsLayout);
    lights->runAction(lightsTimeline_.get());
    lightsTimeline_->play(0, kLightsEnd, true);

    // One handler serves all four buttons: whether the spin is free or paid is read from the
    // profile there, not from the button tapped.
    for (qe::ui::Button* b : {spinButton_, priceButton_, dailySpinButton_, dailyPriceButton_})
        bindDialogTouch(this, b, &TurntableLayer::onBtnSurfarTouch);
    bindDialogTouch(this, closeButton_, &TurntableLayer::onBtnCloseWashington);
    bindDialogTouch(this, qe::findNode(coins, "coins/btn_add_gold"), &TurntableLayer::onAnimalShowShopSaida);
    showPacienteAni(spinButton_, timeline_.get(), kOpenEnd, kIdleEnd, 0);

    setLabelText(qe::nodeAt<qe::ui::Label>(action, "tx_title"), 385);
    setLabelText(freeLabel_, 397);
    setLabelText(qe::nodeAt<qe::ui::Label>(success, "tx_you_have_got"), 60);
    setLabelText(qe::nodeAt<qe::ui::Label>(action, "node_everyday_info/word/tx_come"), 386);
    setLabelText(qe::nodeAt<qe::ui::Label>(action, "node_everyday_info/node_infor/tx_info"), 387);
    setLabelText(qe::nodeAt<qe::ui::Label>(action, "btn_everyday_info/tx_rules"), 388);

    showPriceOrFree();
    goldLabel_->setText(std::to_string(UserData::getInstance()->getDialogoCount()));
    // The spin buttons stay disabled for the first second, then the delayed call enables them and
    // starts the idle turn. The close button is not among them, so a close can already be under
    // way when they are enabled.
    setSpinButtonsEnabled(false);
    using namespace qe;
    runAction(act::sequence({act::delay(kButtonsWait), act::call([this] {
                                 setSpinButtonsEnabled(true);
                                 turnIdly();
                             })}));

    // Hide first, show second: the wheel, btn_turn and btn_red are in this list too and would stay
    // hidden if the two loops were swapped.
    for (const char* name : {"lose_turntable_circle", "everyday_turntable_circle", "btn_turn", "btn_red",
                             "btn_turn_everyday", "btn_red_everyday", "btn_everyday_info", "node_everyday_info"})
        qe::nodeAt<qe::Node>(action, name)->setVisible(false);
    for (qe::Node* n : {wheel_, static_cast<qe::Node*>(spinButton_), static_cast<qe::Node*>(priceButton_)})
        n->setVisible(true);
    // Only these three groups move up; the root and the success panel keep their places.
    if (is_18Aro()) {
        action->setPositionY(action->positionY() + 80);
        closeNode->setPositionY(closeNode->positionY() + 80);
        coins->setPositionY(coins->positionY() + 80);
    }
    return true;
}

// The free label and the price sit on the same button, and just one of them shows. Called again
// after a spin, because that spin may have used up the free one.
void TurntableLayer::showPriceOrFree() {
    const bool free = freeSpinPending();
    freeLabel_->setVisible(free);
    priceNode_->setVisible(!free);
}

void TurntableLayer::turnIdly() {
    using namespace qe;
    // Ends the turn already running, so that a single endless rotation drives the wheel.
    wheel_->stopAllActions();
    // 720 degrees in 3 seconds is 240 degrees a second, the speed of a spin's first turn as well.
    wheel_->runAction(act::repeatForever(act::rotateBy(3.0, 720.f)));
}

void TurntableLayer::setSpinButtonsEnabled(bool enabled) {
    for (qe::ui::Button* b : {spinButton_, priceButton_, dailySpinButton_, dailyPriceButton_}) b->setEnabled(enabled);
}

void TurntableLayer::onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type) {
    // A spin under way cannot be closed; AparecerTurntable decides what follows it.
    if (!dialogButtonTapped(sender, type) || spinning_) return;
    moreShots_ = false;
    EmvozaltaClose();
}

void TurntableLayer::onAnimalShowShopSaida(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonTapped(sender, type) && owner_) owner_->EsquiStoreCoinsLayer();
}

void TurntableLayer::EmvozaltaClose() {
    // Keeps a second request from replaying the close frames and scheduling another removal.
    if (closing_) return;
    closing_ = true;
    stopDiscarAni(spinButton_);
    timeline_->play(kCloseStart, kCloseEnd, false);
    // The removal waits a third of a second for the close frames. moreShots_ is read only then, so
    // it has to be set before the close starts.
    scheduleOnce([this](float) { RemoveBearbornLayer(); }, "remove_wheel", 1.f / 3.f);
}

void TurntableLayer::RemoveBearbornLayer() {
    // The owner removes the wheel during this call, so no member is used after it.
    if (owner_ && gameType == kLevelScene) {
        owner_->MovelTurntableLayer(moreShots_);
        return;
    }
    // Opened without a level to close it: it goes by itself.
    removeFromParent();
}
