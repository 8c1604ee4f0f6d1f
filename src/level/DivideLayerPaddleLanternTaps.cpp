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
    playComparativoEffect(kDialogClickSound);
    const booster_bar::LanternInfo& info = booster_bar::lantern(colour);
    if (lanternFull_[colour] && lanternForced_[colour]) {
        lanternForced_[colour] = false;
        // The red lantern of the tutorials fires from its tip; elsewhere it is offered free.
        const bool fires = colour != kRedLantern || (tipsGuideOpen() && (levelIndex_ == 9 || levelIndex_ == 16));
        if (fires) {
            sendStatistics(info.usedEvent);
            OutroDefaultBool("bUseTool", true);
            if (host_) host_->applyBoughtBooster(info.kind, 3);
            return;
        }
        owner_->ViagemViagemNotifyShowBuyToolTypePanel(info.kind, 0);
        return;
    }
    if (lanternFull_[colour]) {
        LareiraMesseageToAndroid(3);
        owner_->ViagemViagemNotifyShowBuyToolTypePanel(info.kind, 0);
        return;
    }
    // A lantern of this colour already sits on the ready bubble.
    if (BankLayerWalnut* onBoard = board(); onBoard && onBoard->tools.readyLanterns[colour]) return;
    int price = booster_bar::lanternPrice(colour, profileVersion_);
    if (colour == kRedLantern && getDefaultAtuacao("bFirstUseRed", 1) != 0 && levelIndex_ != 4 && levelIndex_ <= 8) {
        OutroDefaultBool("bFirstUseRed", false);
        price = 0;
    }
    owner_->ViagemViagemNotifyShowBuyToolTypePanel(info.kind, price);
}
