// The four lantern buttons: a lantern filled by its tutorial fires at once, any other opens the
// booster purchase dialog for it (free when it is full, and for the first red lantern).
#include "level/DivideLayerPaddle.h"

#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/ui/Button.h"
#include "level/LanternTable.h"
#include "level/LevelDialogKit.h"

using lantern_table::kLanterns;

// Red, green and blue cost 39, 50, 80 and then 100 coins as the profile's version grows; yellow
// stays at 60 from version 5 on.
int DivideLayerPaddle::lanternPrice(int lantern) const {
    const int v = profileVersion_;
    if (v < 3) return 39;
    if (v < 5) return 50;
    if (lantern == kYellowLantern) return 60;
    return v < 11 ? 80 : 100;
}

void DivideLayerPaddle::EstacaodeonibusBtnRedLanternTouch(qe::Object*, qe::ui::TouchEventType type) {
    lanternTapped(kRedLantern, type);
}
void DivideLayerPaddle::onBtnPontodeonibusLanternTouch(qe::Object*, qe::ui::TouchEventType type) {
    lanternTapped(kGreenLantern, type);
}
void DivideLayerPaddle::onBtnYellowGaloTouch(qe::Object*, qe::ui::TouchEventType type) {
    lanternTapped(kYellowLantern, type);
}
void DivideLayerPaddle::onQuiloBlueLanternTouch(qe::Object*, qe::ui::TouchEventType type) {
    lanternTapped(kBlueLantern, type);
}

void DivideLayerPaddle::lanternTapped(int i, qe::ui::TouchEventType type) {
    if (type != qe::ui::TouchEventType::Ended) return;
    if (!owner_ || !menuMudancaTouch() || !owner_->TerraPropTerraBtnEnable()) return;
    if (i == kRedLantern && tipSeventeenWaiting_) return;
    playComparativoEffect(kDialogClickSound);
    const int level = levelIndex_;
    const bool tutorialLevel = level == 9 || level == 16;
    if (tipsLayer_) {
        int arrow = -1;
        if (i == kRedLantern && tutorialLevel) arrow = 0;
        else if (i == kGreenLantern && tutorialLevel) arrow = 1;
        else if (i == kYellowLantern || (i == kBlueLantern && level == 16)) arrow = 2;
        if (arrow >= 0) {
            tipsArrows_[arrow]->setVisible(false);
            tipsArrows_[arrow]->stopAllActions();
        }
    }
    Lantern& l = lanterns_[i];
    const ShowBuyToolType kind = kLanterns[i].kind;
    const bool tutorialFires = l.full && l.forced && (i != kRedLantern || (tipsLayer_ && tutorialLevel));
    if (tutorialFires) {
        l.forced = false;
        if (checkSuponhaAdivinharLastUsed()) {
            closeUmidoGuideAni();
            HideTornarseArrow();
            if (level == 9 && i != kYellowLantern) EmdirecaoTipsGuideLayer(10);
        }
        sendStatistics(kLanterns[i].usedStat);
        OutroDefaultBool("bUseTool", true);
        // What the level scene does for a lantern confirmed in the purchase dialog.
        fireLantern(i);
        return;
    }
    if (l.full) {
        LareiraMesseageToAndroid(dialog_host::kInterstitial);
        owner_->ViagemViagemNotifyShowBuyToolTypePanel(kind, 0);
    } else {
        if (board_ && board_->tools.readyLanterns[i]) return;
        if (i == kRedLantern && tipsArrowShown_) {
            closeUmidoGuideAni();
            HideTornarseArrow();
        }
        int price = lanternPrice(i);
        if (i == kRedLantern && getDefaultAtuacao("bFirstUseRed", 1) != 0 && level != 4 && level <= 8) {
            OutroDefaultBool("bFirstUseRed", false);
            price = 0;
        }
        owner_->ViagemViagemNotifyShowBuyToolTypePanel(kind, price);
    }
    if (i == kBlueLantern) blueTutorialAnswered();
}
