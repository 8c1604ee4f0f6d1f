// The coin shop's free-coins video: a rewarded video asked from the shop, paid by the scene
// that holds it, up to kShopVideosPerDay a day.
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/PromotionWidgets.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr const char* kClickSound = "pc_exp_maravilha";
constexpr const char* kVideosKey = "watchShoppingVideoTime";
constexpr int kRewardedVideo = 8;
constexpr int kVideoKind = 15;
constexpr int kLimitZ = 6;
constexpr int kTextOk = 11;
constexpr int kTextLimit = 299;
constexpr int kNoVideoReady = 0;
}  // namespace

// Ends in one of three ways: the limit pop-up once the day's count reaches 15, the scene's own
// notice when no video can be shown, or a request to the host. The count is only read here, so
// asking for a video does not use one up.
void StoreCoinsLayer::onBtnWatchVideoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClickSound);
    if (getExpressaoInt(kVideosKey, 0) >= kShopVideosPerDay) {
        showVideoLimit();
        return;
    }
    if (!isEsfregarReady() || !canShowImpossivel(7)) {
        if (SceneOperations* scene = sceneOperations(gameType))
            scene->showLimitAdsLayer(kNoVideoReady);
        return;
    }
    // Raised before the host is called, so the flag already stands if the answer arrives during
    // that call.
    videoPending_ = true;
    LareiraMesseageToAndroid(kRewardedVideo);
    onEvent("request_video_ad", "15store_coins");
    setRequestCardapioType(kVideoKind);
}

void StoreCoinsLayer::showVideoLimit() {
    // One pop-up at a time: a second would overwrite limit_ and leave the first on screen with
    // nothing pointing to it.
    if (limit_)
        return;
    enterLayerBostonEffect(this);
    limit_ = qe::Layout::load(kVideoLimitLayoutFile);
    addChild(limit_, kLimitZ);
    limitTimeline_ = qe::Timeline::load(kVideoLimitLayoutFile);
    limit_->runAction(limitTimeline_);
    // The names looked up from here on must exist in the layout, because the results are used
    // directly.
    qe::Node* free = qe::findNode(limit_, "free");
    // The layout holds both states under the same parent, so one is hidden and the other shown.
    qe::findNode(free, "free_collect")->setVisible(false);
    qe::Node* panel = qe::findNode(free, "free_collect_limit");
    panel->setVisible(true);
    setMaeString(qe::nodeAt<qe::ui::Label>(panel, "text_limit"), kTextLimit);
    auto* ok = qe::nodeAt<qe::ui::Button>(free, "btn_collect");
    setMaeString(qe::nodeAt<qe::ui::Label>(ok, "text"), kTextOk);
    ok->setTouchHandler([this, ok](qe::Object* s, qe::ui::TouchEventType t) {
        if (!promotionTouchEnded(s, t))
            return;
        playComparativoEffect(kClickSound);
        // Blocks a second tap while the closing frames play; the pop-up is removed only a third of
        // a second later.
        ok->setEnabled(false);
        exitCopoSoundEffect(this);
        limitTimeline_->play(182, 204, false);
        scheduleOnce([this](float) { closeVideoLimit(); }, "video_limit_close", 1.0f / 3.0f);
    });
    limitTimeline_->play(0, 40, false);
}

void StoreCoinsLayer::closeVideoLimit() {
    if (!limit_)
        return;
    limit_->removeFromParent();
    // showVideoLimit takes a null limit_ to mean that no pop-up is open, so without this reset it
    // could not be opened again.
    limit_ = nullptr;
    limitTimeline_ = nullptr;
}
