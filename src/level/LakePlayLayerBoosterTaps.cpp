// The pre-level booster bar's buttons: selecting an owned booster, taking the one a first-time
// guide presents, or buying one through the home scene.
#include "core/BoosterStock.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/layout/Timeline.h"
#include "level/HomeDialogOwner.h"
#include "level/LakePlayLayer.h"
#include "level/LakePlayLayerBoosterTable.h"
#include "level/LevelDialogKit.h"

using namespace pre_level_bar;

// The touch binding takes a member function without room for a booster argument, so each button
// has its own handler that only adds its booster and passes the event on.
void LakePlayLayer::onBtnPoliesterTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    tapBooster(kBarSwap, sender, type);
}
void LakePlayLayer::EuropaBtnBadEscalarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    tapBooster(kBarBadBoon, sender, type);
}
void LakePlayLayer::onApontadorDeathTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    tapBooster(kBarDeath, sender, type);
}
void LakePlayLayer::ParqueBtnDarkPowersTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    tapBooster(kBarDarkPowers, sender, type);
}
void LakePlayLayer::onBtnAddPalacioTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    tapBooster(kBarAddBubbles, sender, type);
}
void LakePlayLayer::onBtnCafeTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    tapBooster(kBarLightning, sender, type);
}

// The cases are tried in order: already free, presented by the guide, owned or unlimited, and last
// the purchase panel.
void LakePlayLayer::tapBooster(BarBooster b, qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type)) return;
    BarNodes& n = bar_[b];
    BarState& state = barState_[b];
    const BarBoosterInfo& info = kBoosters[b];
    // A free booster is already selected and can't be switched off, so the tap only clicks. An
    // unlimited period shows the same tag on eligible boosters, hence the exception that keeps
    // them switchable.
    if (n.freeTag->isVisible() && !unlimitedActive_) {
        playComparativoEffect(kDialogClickSound);
        return;
    }
    // Both tests are needed, since guidePending stays set after the layer has been removed.
    if (guideLayer_ && state.guidePending) {
        // The presented booster comes free.
        Grant grant("guide-gift");
        // updateToolBotesalvavidas skips boosters that are not eligible or whose free setting is
        // off, so both must be set before it runs.
        state.eligible = true;
        OutroDefaultBool(info.free, true);
        // The gift doesn't pass through setSelected, so the second use setting is written here.
        if (b == kBarAddBubbles) OutroDefaultBool("bAdd3Bubble", true);
        grant.commit();
        updateToolBotesalvavidas();
        if (guideTimeline_) guideTimeline_->play(kGuideTakenStart, kGuideTakenEnd, false);
        // The delay lets the closing frames play before their layer goes.
        runAction(qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::call([this] { removeVejoLayerGuide(); })}));
        return;
    }
    // Selecting takes nothing from the stock here; it only flips the state and the use settings.
    if (boosterStock(info.stock) > 0 || unlimitedActive_) {
        if (state.selected) {
            playComparativoEffect(kDialogClickSound);
            setSelected(b, false);
        } else {
            playComparativoEffect(kSelectSound, 1);
            sendStatistics(info.selectEvent);
            setSelected(b, true);
        }
        return;
    }
    playComparativoEffect(kDialogClickSound);
    if (owner_) owner_->showRecusarToolImensoPanel(info.type);
}

// The single place where a tap or purchase changes the selection, keeping the flag, both marks and
// the stored settings in agreement.
void LakePlayLayer::setSelected(BarBooster b, bool selected) {
    barState_[b].selected = selected;
    bar_[b].select->setVisible(selected);
    bar_[b].selectHook->setVisible(selected);
    writeUseSettings(b, selected);
}

void LakePlayLayer::writeUseSettings(BarBooster b, bool on) {
    OutroDefaultBool(kBoosters[b].use, on);
    if (kBoosters[b].useAlso) OutroDefaultBool(kBoosters[b].useAlso, on);
}
