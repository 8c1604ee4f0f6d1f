/*
 * Runs the shop's timed extra-coins offer and its popup. The running flag and start time live in
 * the settings, so the countdown continues across restarts; DemonstracaoExtraCoinsLayer() loads or
 * starts it and updateTime() ends it. The popup opens only while the offer runs, and its buttons
 * send a code to the host without crediting coins themselves. The popup pointers are null whenever
 * it is closed, which the other methods use as their test.
 */
#include <cstdio>
#include <string>

#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/PromotionWidgets.h"
#include "shop/StoreCoinsLayer.h"
#include "shop/StoreCoinsRows.h"

namespace {
constexpr const char* kRunningKey = "bShowExtraCoins";
constexpr const char* kStartKey = "extra_coins_old_time";
constexpr int kPopupZ = 5;
constexpr int kTitleText = 467;
// The close button answers only while the popup stands open (after its opening frames,
// before its closing ones).
constexpr int kCloseFirstFrame = 28;
constexpr int kCloseLastFrame = 181;

struct ExtraPack {
    int code;
    const char* event;
};
// Indexed by a buy button's tag minus 1, so the order must match bubble_1 to bubble_3.
constexpr ExtraPack kPacks[] = {
    {73, "coins_store_buy_extra_coins_1"},
    {74, "coins_store_buy_extra_coins_2"},
    {75, "coins_store_buy_extra_coins_3"},
};
}  // namespace

void StoreCoinsLayer::DemonstracaoExtraCoinsLayer() {
    extraCoinsRunning_ = getDefaultAtuacao(kRunningKey, 0) != 0;
    extraCoinsStart_ = getExpressaoInt(kStartKey, 0);
    // An offer already running keeps its saved start time, so building the shop again does not
    // extend it.
    if (extraCoinsRunning_)
        return;
    extraCoinsRunning_ = true;
    OutroDefaultBool(kRunningKey, true);
    FormatoDefaultInt(kStartKey, getAllNao());
    extraCoinsStart_ = getExpressaoInt(kStartKey, 0);
}

void StoreCoinsLayer::updateTime(float) {
    if (!extraCoinsRunning_)
        return;
    // Widened before subtracting, so the difference cannot overflow an int.
    const long long elapsed = static_cast<long long>(getAllNao()) - extraCoinsStart_;
    // A negative elapsed time means the clock was set back behind the start; remaining becomes 0
    // and the offer ends.
    const long long remaining = elapsed < 0 ? 0 : kOfferSeconds - elapsed;
    if (auto* label = dynamic_cast<qe::ui::Label*>(popupTime_)) {
        const long long shown = remaining < 0 ? 0 : remaining;
        char text[32];
        // With 754 seconds left the label reads 12 : 34.
        std::snprintf(text, sizeof text, "%02lld : %02lld", (shown / 60) % 60, shown % 60);
        label->setText(text);
    }
    // The saved flag is cleared too, so the next DemonstracaoExtraCoinsLayer() starts a new offer.
    // An open popup stays open.
    if (remaining <= 0) {
        extraCoinsRunning_ = false;
        OutroDefaultBool(kRunningKey, false);
    }
}

void StoreCoinsLayer::showExtraCoinsCidade() {
    // The second test keeps a repeated call from stacking another popup over the first and losing
    // its pointer.
    if (!extraCoinsRunning_ || popup_)
        return;
    enterLayerBostonEffect(this);
    popup_ = qe::Layout::load(kOfferLayoutFile);
    addChild(popup_, kPopupZ);
    popup_->setPositionY(is_18Aro() ? -80.0f : 0.0f);
    popupTimeline_ = qe::Timeline::load(kOfferLayoutFile);
    popup_->runAction(popupTimeline_);
    popupTimeline_->showFrame(0);

    qe::Node* action = qe::findNode(popup_, "action_node");
    for (int i = 1; i <= 3; ++i) {
        qe::Node* bubble = qe::findNode(action, "bubble_" + std::to_string(i));
        auto* buy = qe::nodeAt<qe::ui::Button>(bubble, "btn_buy");
        // The three buttons share one handler, which tells them apart by this tag.
        buy->setTag(i);
        buy->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnExtraAdultoEncontradoTouch(s, t); });
        qe::nodeAt<qe::ui::Label>(bubble, "coins_num")
            ->setText(std::to_string(storeRowAmounts[kExtraCoinsAmountsAt + static_cast<std::size_t>(i - 1)]));
        // Kept because this button carries the delayed action below, which closing has to stop.
        if (i == 3)
            popupLastBuy_ = buy;
    }
    qe::nodeAt<qe::ui::Button>(action, "btn_close")
        ->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { CasteloBtnExtraMembroCloseTouch(s, t); });
    setMaeString(qe::nodeAt<qe::ui::Label>(action, "tx_title"), kTitleText, 1, 0);
    popupTime_ = qe::findNode(action, "tx_time");

    popupTimeline_->play(0, 40, false);
    qe::Timeline* tl = popupTimeline_;
    // Waits 40 / 60 s, about 0.67 s, the length of frames 0 to 40 at 60 frames a second, then
    // loops frames 40 to 100.
    popupLastBuy_->runAction(
        qe::act::sequence({qe::act::delay(40 / 60.0), qe::act::call([tl] { tl->play(40, 100, true); })}));
}

void StoreCoinsLayer::closeExtraCoinsCidade() {
    if (!popup_)
        return;
    popup_->removeFromParent();
    // These pointers lead into the removed popup. Cleared, they let updateTime() go on without a
    // label and allow the popup to be opened again.
    popup_ = nullptr;
    popupTimeline_ = nullptr;
    popupLastBuy_ = nullptr;
    popupTime_ = nullptr;
}

void StoreCoinsLayer::onBtnExtraAdultoEncontradoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect("pc_exp_maravilha");
    auto* button = dynamic_cast<qe::Node*>(sender);
    // A sender that is not a node gives 0, which the range check rejects before the table is read.
    const int tag = button ? button->tag() : 0;
    if (tag < 1 || tag > 3)
        return;
    // Tag 2, for example, sends code 74 and the event ending in 2.
    LareiraMesseageToAndroid(kPacks[tag - 1].code);
    sendStatistics(kPacks[tag - 1].event);
}

void StoreCoinsLayer::CasteloBtnExtraMembroCloseTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect("pc_exp_maravilha");
    if (!popupTimeline_)
        return;
    const int frame = popupTimeline_->currentFrame();
    // The idle loop of frames 40 to 100 lies inside this range, while closing starts at 182, just
    // past it, so a second tap during closing is ignored.
    if (frame < kCloseFirstFrame || frame > kCloseLastFrame)
        return;
    exitCopoSoundEffect(this);
    // Otherwise a pending call could start the idle loop in the middle of the closing frames.
    if (popupLastBuy_)
        popupLastBuy_->stopAllActions();
    popupTimeline_->play(182, 204, false);
    // The removal is delayed so that the closing animation can be seen before its nodes go.
    scheduleOnce([this](float) { closeExtraCoinsCidade(); }, "extra_coins_close", 1.0f / 3.0f);
}
