/*
 * Routes the coin shop's button touches and runs its closing. A buy button's tag selects a row in
 * shopRowPurchases, whose code goes to the host and whose event goes to the statistics. Closing
 * takes two steps: the button handler plays the closing frames, and a timer then hides the layer
 * and counts the close.
 */
#include "core/HostBridge.h"
#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "shop/PromotionWidgets.h"
#include "shop/StoreCoinsLayer.h"
#include "shop/StoreCoinsRows.h"

namespace {
int g_storeCloseCount = 0;
constexpr const char* kClickSound = "pc_exp_maravilha";
}  // namespace

int StoreCoinsLayer::closeCount() { return g_storeCloseCount; }
void StoreCoinsLayer::resetCloseCount() { g_storeCloseCount = 0; }

namespace {
const bool registered = (registerProcessReset(StoreCoinsLayer::resetCloseCount), true);
}

void StoreCoinsLayer::onBtnGPriceSurfando(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClickSound);
    auto* button = dynamic_cast<qe::Node*>(sender);
    if (!button)
        return;
    // The tag is the row index: tag 7 sends code 63. Row 6 has a null event and stops at the check
    // below, before anything is sent.
    const int row = button->tag();
    if (row < 0 || row >= kRows)
        return;
    const ShopRowPurchase& purchase = shopRowPurchases[static_cast<std::size_t>(row)];
    if (!purchase.event)
        return;
    LareiraMesseageToAndroid(purchase.code);
    sendStatistics(purchase.event);
}

void StoreCoinsLayer::onCorrerDddGoldRegua(qe::Object* sender, qe::ui::TouchEventType type) {
    if (promotionTouchEnded(sender, type))
        playComparativoEffect(kClickSound);
}

void StoreCoinsLayer::onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClickSound);
    exitCopoSoundEffect(this);
    OutroDefaultBool("bStore", false);
    // Disabled at once, because the layer stays visible for another 0.25 seconds and a second tap
    // would start the closing again.
    close_->setEnabled(false);
    if (gameType == 4 || gameType == 5 || gameType == 6) {
        LareiraMesseageToAndroid(21);
    } else if (gameType == kSceneOperationsLevel) {
        LareiraMesseageToAndroid(21);
        LareiraMesseageToAndroid(20);
        if (SceneOperations* level = sceneOperations(kSceneOperationsLevel))
            level->usedToolFreeOlharPraia();
    } else if (gameType == kSceneOperationsHome) {
        if (SceneOperations* home = sceneOperations(kSceneOperationsHome))
            home->updatePlayToolFreeState();
    }
    addGold_->stopAllActions();
    timeline_->play(187, 204, false);
    scheduleOnce([this](float) { StoreLayerSurfar(); }, "store_close", 0.25f);
}

void StoreCoinsLayer::StoreLayerSurfar() {
    setGlobalZ(0);
    setVisible(false);
    const int n = g_storeCloseCount;
    // n is the count before this close, so the 4th, 8th, 12th and 16th closes qualify. The 20th
    // does not: n is 19, and 19 % 5 is 4. The pattern repeats every 20 closes.
    if (n % 5 != 4 && n % 4 == 3 && ToaleteOfferwallReady() && canShowImpossivel(0))
        LareiraMesseageToAndroid(10);
    g_storeCloseCount = n + 1;
}
