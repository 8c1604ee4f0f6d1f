// Taps on the four lantern buttons: a lantern filled by a tutorial fires at once; any other
// opens the booster purchase dialog, free when the lantern is full or it is the first red one.
#include "level/DivideLayerPaddle.h"

#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/ui/Button.h"
#include "level/BoosterBarTable.h"
#include "level/LevelDialogKit.h"

namespace {
bool ended(qe::ui::TouchEventType type) { return type == qe::ui::TouchEventType::Ended; }
}  // namespace

void DivideLayerPaddle::EstacaodeonibusBtnRedLanternTouch(qe::Object*, qe::ui::TouchEventType type) {
    if (ended(type)) tapLantern(kRedLantern);
}
void DivideLayerPaddle::onBtnPontodeonibusLanternTouch(qe::Object*, qe::ui::TouchEventType type) {
    if (ended(type)) tapLantern(kGreenLantern);
}
void DivideLayerPaddle::onBtnYellowGaloTouch(qe::Object*, qe::ui::TouchEventType type) {
    if (ended(type)) tapLantern(kYellowLantern);
}
void DivideLayerPaddle::onQuiloBlueLanternTouch(qe::Object*, qe::ui::TouchEventType type) {
    if (ended(type)) tapLantern(kBlueLantern);
}

void DivideLayerPaddle::tapLantern(int colour) {
    if (!boosterGate()) return;
    // The colour tip's lock keeps the red lantern, which stands next to the colour button.
    if (colour == kRedLantern && tipSeventeenWaiting_) return;
    playComparativoEffect(kDialogClickSound);
    hideLanternPointer(colour);
    const booster_bar::LanternInfo& info = booster_bar::lantern(colour);
    if (lanternFull_[colour] && lanternForced_[colour]) {
        lanternForced_[colour] = false;
        // The red lantern of the tutorials fires from its tip; elsewhere it is offered free.
        const bool fires = colour != kRedLantern || (tipsLayer_ && (levelIndex_ == 9 || levelIndex_ == 16));
        if (fires) {
            if (checkSuponhaAdivinharLastUsed()) {
                closeUmidoGuideAni();
                HideTornarseArrow();
                if (levelIndex_ == 9 && colour != kYellowLantern) EmdirecaoTipsGuideLayer(10);
            }
            sendStatistics(info.usedEvent);
            OutroDefaultBool("bUseTool", true);
            // What the level scene does for a lantern confirmed in the purchase dialog.
            fireLantern(colour);
            return;
        }
        owner_->ViagemViagemNotifyShowBuyToolTypePanel(info.kind, 0);
        return;
    }
    if (lanternFull_[colour]) {
        LareiraMesseageToAndroid(3);
        owner_->ViagemViagemNotifyShowBuyToolTypePanel(info.kind, 0);
        if (colour == kBlueLantern) blueTutorialAnswered();
        return;
    }
    // A lantern of this colour already sits on the ready bubble.
    if (BankLayerWalnut* onBoard = board(); onBoard && onBoard->tools.readyLanterns[colour]) return;
    if (colour == kRedLantern && tipsArrowShown_) {
        closeUmidoGuideAni();
        HideTornarseArrow();
    }
    int price = booster_bar::lanternPrice(colour, profileVersion_);
    if (colour == kRedLantern && getDefaultAtuacao("bFirstUseRed", 1) != 0 && levelIndex_ != 4 && levelIndex_ <= 8) {
        OutroDefaultBool("bFirstUseRed", false);
        price = 0;
    }
    owner_->ViagemViagemNotifyShowBuyToolTypePanel(info.kind, price);
    if (colour == kBlueLantern) blueTutorialAnswered();
}

// The tip's arrow at the tapped lantern goes: red and green in the two combination lessons,
// the arrow on the right for yellow, and for blue in the sixteenth level.
void DivideLayerPaddle::hideLanternPointer(int colour) {
    if (!tipsLayer_) return;
    const bool lesson = levelIndex_ == 9 || levelIndex_ == 16;
    int arrow = -1;
    if (colour == kRedLantern && lesson) arrow = 0;
    else if (colour == kGreenLantern && lesson) arrow = 1;
    else if (colour == kYellowLantern || (colour == kBlueLantern && levelIndex_ == 16)) arrow = 2;
    if (arrow < 0) return;
    tipsArrows_[arrow]->setVisible(false);
    tipsArrows_[arrow]->stopAllActions();
}
