// The quit-level dialog, opened from the settings dialog in a level: quitting counts as a
// failed attempt and leads into the level-failed flow; close and play on return to the level.
#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/LivesRules.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/DivideLayerPaddle.h"
#include "level/LevelDialogKit.h"

namespace {
// Shows a popup whose three buttons and the back key share one gate, quitDialogOpen_. Close, play
// on and the back key drop the gate, play the closing frames and, a third of a second later,
// remove the popup and clear the pointers into it. Quit instead reports the attempt, plays the
// same closing frames and ends in JunteseLoseLayer. quitDialog_ stays set until the removal, so it
// also covers the time in which the popup is still animating out.
constexpr const char* kQuitLayout = "hnb_chic_searching.csb";
constexpr int kQuitZ = 1;
constexpr int kOpenEnd = 55;
constexpr int kIdleEnd = 115;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
// The level index is added to this base to form the message code: index 12 is sent as 40013.
constexpr int kAttemptOutcomeBase = 40001;
}  // namespace

void DivideLayerPaddle::showSaladejantarLevelLayer() {
    // Still set while an earlier dialog animates out, so a new one cannot open until that one has
    // been removed.
    if (quitDialog_) return;
    enterLayerBostonEffect(this);
    quitDialog_ = addPopupLayout(this, kQuitLayout, kQuitZ, kDialogTallLift, quitTimeline_);

    qe::Node* menu = need("menu_quit", quitDialog_);
    auto* failed = qe::Skeleton::create("spine/level_failed.skel", "spine/level_failed.atlas", 1.f);
    failed->setAnimation(0, "animation", true);
    // The marker only lends its position. The skeleton becomes a child of menu, not of the marker,
    // and sits 30 units lower.
    failed->setPosition(need("spine_ani_pos", menu)->position() - qe::Vec2{0, 30});
    menu->addChild(failed);
    auto* heart = qe::Skeleton::create("spine/heart_1.skel", "spine/heart_1.atlas", 1.f);
    heart->setAnimation(0, "animation", true);
    heart->setPosition(87, 60);
    need("lose_mermaid", menu)->addChild(heart);

    quitCloseButton_ = needAs<qe::ui::Button>("btn_close", menu);
    quitConfirmButton_ = needAs<qe::ui::Button>("btn_quit", menu);
    quitPlayButton_ = needAs<qe::ui::Button>("btn_play", menu);
    quitCloseButton_->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnBarulhoRelvaLevelLayerTouch(s, t); });
    quitConfirmButton_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnQuitToalete(s, t); });
    quitPlayButton_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onForquilhaCancelTouch(s, t); });
    setMaeString(needAs<qe::ui::Label>("tx_quit_level", menu), 128);
    setMaeString(needAs<qe::ui::Label>("intro_panel/tx_quit_intro", menu), 402);
    auto* quitText = needAs<qe::ui::Label>("tx_quit", quitConfirmButton_);
    setMaeString(quitText, 451);
    fitDialogLabel(quitText, 230, 53);
    auto* playText = needAs<qe::ui::Label>("tx_play", quitPlayButton_);
    setMaeString(playText, 215);
    fitDialogLabel(playText, 230, 59);

    // Closed goes out before opened, so the last state the host hears is an open dialog.
    // ParqueinfantilQuitLevelLayerAni sends the closed message that answers it.
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    LareiraMesseageToAndroid(dialog_host::kDialogOpened);
    quitDialogOpen_ = true;
    quitConfirmButton_->setEnabled(true);
    quitTimeline_->play(0, kOpenEnd, false);
    showPacienteAni(quitPlayButton_, quitTimeline_, kOpenEnd, kIdleEnd, 0);
    if (host_) host_->DigitarNewGameAtaqueNode();
}

void DivideLayerPaddle::onBtnBarulhoRelvaLevelLayerTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !quitDialogOpen_) return;
    // Dropped before the animation starts, so a second tap on any of the three buttons fails the
    // check above while the dialog is still on screen.
    quitDialogOpen_ = false;
    ParqueinfantilQuitLevelLayerAni();
}

void DivideLayerPaddle::onForquilhaCancelTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !quitDialogOpen_) return;
    quitDialogOpen_ = false;
    ParqueinfantilQuitLevelLayerAni();
}

// Returns true only when the key closed the dialog. While the closing animation runs the gate is
// already down, so the answer is false and the caller decides what the key does.
bool DivideLayerPaddle::quitDialogTakesBackKey() {
    if (!quitDialogOpen_) return false;
    quitDialogOpen_ = false;
    ParqueinfantilQuitLevelLayerAni();
    return true;
}

void DivideLayerPaddle::ParqueinfantilQuitLevelLayerAni() {
    if (!quitDialog_) return;
    // The quit button is not disabled here. Its handler is held off by quitDialogOpen_, which the
    // callers clear before they come here.
    quitCloseButton_->setEnabled(false);
    quitPlayButton_->setEnabled(false);
    exitCopoSoundEffect(this);
    quitTimeline_->play(kCloseStart, kCloseEnd, false);
    stopDiscarAni(quitPlayButton_);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    qe::Node* closing = quitDialog_;
    closing->runAction(qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::call([this, closing] {
                                              // The captured node is compared with the field, so a
                                              // callback that arrives after the field was cleared
                                              // or given another dialog removes nothing.
                                              if (quitDialog_ == closing) ParqueinfantilQuitLevelLayer();
                                          })}));
}

void DivideLayerPaddle::ParqueinfantilQuitLevelLayer() {
    if (!quitDialog_) return;
    qe::Node* dialog = quitDialog_;
    // The timeline and button pointers belong to the dialog, so they are cleared together with it
    // and before it is detached. The host is told last, when a new dialog could already pass the
    // opening guard.
    quitDialog_ = nullptr;
    quitTimeline_ = nullptr;
    quitCloseButton_ = quitConfirmButton_ = quitPlayButton_ = nullptr;
    dialog->removeFromParent(true);
    if (host_) host_->GerenteNewMuitasvezesBtnNode();
}

// The life taken when the level started stays spent, unless lives are unlimited.
void DivideLayerPaddle::onBtnQuitToalete(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !quitDialogOpen_) return;
    // The setting is raised before the message goes out, so an attempt is reported once for as
    // long as it stays raised.
    if (getDefaultAtuacao("bStatistics", 0) == 0) {
        OutroDefaultBool("bStatistics", true);
        LareiraMesseageToAndroid(kAttemptOutcomeBase + levelIndex_);
    }
    quitConfirmButton_->setEnabled(false);
    if (unlimitedLivesRunning()) {
        UserData* profile = UserData::getInstance();
        // Lives are set to the profile's maximum rather than raised by one, so the number held
        // before does not matter.
        profile->setLivesNebuloso(profile->getMaxQuaoNum());
    }
    // The same frames as in ParqueinfantilQuitLevelLayerAni, but this path goes on to the
    // level-failed flow instead of removing the dialog itself.
    quitTimeline_->play(kCloseStart, kCloseEnd, false);
    stopDiscarAni(quitPlayButton_);
    quitConfirmButton_->runAction(
        qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::call([this] { JunteseLoseLayer(); })}));
    if (host_) host_->showQuitLevelLost();
    quitDialogOpen_ = false;
}
