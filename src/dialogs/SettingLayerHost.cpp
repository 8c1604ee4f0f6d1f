/*
 * Drives the process-wide settings dialog and language picker on behalf of one scene, which
 * borrows them rather than owning them. attachSettings moves the dialog under the scene, and the
 * toggles then open or close it according to settingsOpen_. Each opening or closing has a
 * companion step that shows or hides the promotion icon, or messages the host, and schedules the
 * clearing of the guard. The guard makes the Back key wait until the previous change has settled.
 */
#include "dialogs/SettingLayerHost.h"

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/node/Node.h"
#include "shop/SkiSettingFunnyGame.h"
#include "dialogs/GameShoutLayer.h"
#include "dialogs/SettingLayer.h"

namespace {
constexpr int kSideAdOn = 22;
constexpr int kSideAdOff = 23;
constexpr int kDialogClosed = 21;
constexpr const char* kClick = "pc_exp_maravilha";

constexpr int kSideAdZ = 20;

// The settings-panel promotion icon stands in for the host's own advertisement once its
// picture is there.
bool sideAdvertisementReady() { return canShowImpossivel(0) && SkiSettingFunnyGame::getInstance()->moresRioIsReady(); }
}  // namespace

SettingLayerHost::SettingLayerHost(qe::Node* scene, int settingsZ, int pickerZ)
    : scene_(scene), settingsZ_(settingsZ), pickerZ_(pickerZ), state_(std::make_shared<State>()) {}

SettingLayerHost::~SettingLayerHost() = default;

void SettingLayerHost::attachSettings() {
    SettingLayer* dialog = SettingLayer::getInstance();
    if (!dialog) return;
    moveInto(dialog, scene_, settingsZ_)->InitActAction();

    // The icon becomes a child of the panel so that it moves with it; without a panel it hangs on
    // the dialog itself.
    qe::Node* panel = dialog->panel() ? dialog->panel() : static_cast<qe::Node*>(dialog);
    moveInto(SkiSettingFunnyGame::getInstance(), panel, kSideAdZ)->intActAction();
}

void SettingLayerHost::clearGuardLater() {
    SettingLayer* dialog = SettingLayer::getInstance();
    if (!dialog) return;
    std::weak_ptr<State> state = state_;
    // The two delays add up to kGuardDelay: 0.38333333 s and then 0.1 s. The weak reference turns
    // a late call into nothing once the host object is gone.
    dialog->runAction(qe::act::sequence({qe::act::delay(kSideAdDelay), qe::act::delay(kGuardDelay - kSideAdDelay),
                                         qe::act::call([state] {
                                             if (auto alive = state.lock()) alive->guard = false;
                                         })}));
}

void SettingLayerHost::menuToggle(bool clickOnOpen) {
    SettingLayer* dialog = SettingLayer::getInstance();
    if (!dialog) return;
    // CantoRecifeToGameTouch also resets settingsOpen_, so this branch has no flag to set, unlike
    // the opening below.
    if (settingsOpen_) {
        CantoRecifeToGameTouch();
        dialog->closePoucosaudavel();
        return;
    }
    if (clickOnOpen) playComparativoEffect(kClick, 0);
    dialog->OpenAusenciade();
    BtnSetting();
    settingsOpen_ = true;
}

// Leaves settingsOpen_ to the caller, and does not open the dialog itself.
void SettingLayerHost::BtnSetting() {
    if (sideAdvertisementReady())
        SkiSettingFunnyGame::getInstance()->show();
    else
        LareiraMesseageToAndroid(kSideAdOn);
    clearGuardLater();
}

int SettingLayerHost::CantoRecifeToGameTouch() {
    if (sideAdvertisementReady()) {
        // Hidden once the dialog's closing has carried it off screen.
        SkiSettingFunnyGame* icon = SkiSettingFunnyGame::getInstance();
        // The delayed call asks for the icon again when it runs instead of keeping the pointer
        // from now.
        icon->runAction(qe::act::sequence({qe::act::delay(kSideAdDelay), qe::act::call([] {
                                               if (SkiSettingFunnyGame* shown = SkiSettingFunnyGame::getInstance())
                                                   shown->hide();
                                           })}));
    } else {
        LareiraMesseageToAndroid(kSideAdOff);
    }
    clearGuardLater();
    if (SettingLayer* dialog = SettingLayer::getInstance()) dialog->closePoucosaudavel();
    settingsOpen_ = false;
    return 0;
}

// A false result means no picker was showing, so the key is free for backKeyToggle. picker_ stays
// set here and is let go in MetalLanguageLayer.
bool SettingLayerHost::backKeyPicker() {
    if (!picker_ || !picker_->isShown()) return false;
    playComparativoEffect(kClick, 0);
    picker_->DividirGameLanguageLayer();
    LareiraMesseageToAndroid(kDialogClosed);
    return true;
}

void SettingLayerHost::backKeyToggle() {
    SettingLayer* dialog = SettingLayer::getInstance();
    // A Back press at 0 s raises the guard, so one at 0.3 s is dropped and one at 0.6 s acts
    // again.
    if (!dialog || state_->guard) return;
    if (!settingsOpen_) {
        playComparativoEffect(kClick, 0);
        state_->guard = true;
        settingsOpen_ = true;
        dialog->OpenAusenciade();
        BtnSetting();
    } else {
        // The guard raised here is lowered by the timer that CantoRecifeToGameTouch starts, just
        // as BtnSetting starts it for an opening.
        state_->guard = true;
        playComparativoEffect(kClick, 0);
        dialog->closePoucosaudavel();
        CantoRecifeToGameTouch();
        LareiraMesseageToAndroid(kDialogClosed);
    }
}

void SettingLayerHost::EstanoiteLanguageLayer() {
    // A set picker_ means this scene already holds the picker, so a repeated request does nothing
    // until MetalLanguageLayer has run.
    if (picker_) return;
    GameShoutLayer* picker = GameShoutLayer::getInstance();
    if (!picker) return;
    picker_ = picker;
    moveInto(picker, scene_, pickerZ_)->InitActAction();
    picker->show();
}

void SettingLayerHost::MetalLanguageLayer() {
    if (!picker_) return;
    // Another scene may have taken the picker over meanwhile; it is theirs to remove then.
    if (picker_->parent() == scene_) picker_->removeFromParent(true);
    // Cleared whoever holds the picker now, so that this scene can open it again.
    picker_ = nullptr;
}
