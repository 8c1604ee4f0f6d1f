// The icon's nodes, its showing and its tap.
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/Layout.h"
#include "engine/media/Skeleton.h"
#include "engine/node/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/HttpHelper.h"
#include "shop/PictureNames.h"
#include "shop/PromotionWidgets.h"
#include "shop/SkiSettingFunnyGame.h"

namespace {
constexpr const char* kLayout = "hnb_chic_pooling.csb";
constexpr const char* kIconImage = "data/bac_mexico.png";
constexpr const char* kClick = "pc_exp_maravilha";
constexpr int kDownloadText = 270;
}  // namespace

// Runs once from init(), before the observer exists, because a refresh needs icon_ as the target
// of its picture request. The download button and the picture share one handler, so a tap on
// either counts the same.
void SkiSettingFunnyGame::buildView() {
    icon_ = qe::Sprite::create(kIconImage);
    root_ = qe::Layout::load(kLayout);
    addChild(root_);
    auto handler = [this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnAgasalhoTouch(sender, type); };
    qe::nodeAt<qe::ui::Button>(root_, "game_download/btn_download")->setTouchHandler(handler);
    qe::Node* panel = qe::findNode(root_, "game_download");
    qe::ClippingNode* clip = makePictureClip(kIconImage, icon_.get());
    clip->setPosition(-3, 9);
    auto* overlay = qe::ui::Button::create(kIconImage, kIconImage);
    overlay->setPosition(0, 0);
    // Invisible but still a button: it makes the clipped picture itself respond to taps.
    overlay->setOpacity(0);
    overlay->setTouchHandler(handler);
    clip->addChild(overlay);
    panel->addChild(clip, -1);
    badge_ = makePromotionBadge(panel, {-150, 165}, 0.9f);
    setVisible(false);
    setPosition(0, is_18Aro() != 0 ? 10.f : 0.f);
}

void SkiSettingFunnyGame::intActAction() {
    // The Ref keeps the timeline alive for later play() calls; a reload replaces the one held
    // before.
    timeline_ = qe::Timeline::load(kLayout);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
}

void SkiSettingFunnyGame::show() {
    if (!ready_ || getExpressaoInt("no_ad", 0) == kNoAdValue)
        return;
    // Covers a first show without an earlier intActAction(); play() below needs a timeline.
    if (!timeline_)
        intActAction();
    auto* label = qe::nodeAt<qe::ui::Label>(root_, "game_download/btn_download/tx_download");
    setMaeString(label, kDownloadText, 0, 0);
    fitPromotionLabel(label, 190, 51);
    setVisible(true);
    timeline_->play(0, 60, true);
    // The badge is touched only when the cached picture could be applied. It then shows for a game
    // with 0 taps and stays hidden from the first tap on.
    if (applyCachedPicture(icon_.get(), pictureCacheFileName(selected_.imageUrl).c_str(), {kIconWidth, kIconHeight})) {
        badge_->setAnimation(0, "free", true);
        badge_->setVisible(true);
        if (touchTimes(selected_) != 0)
            badge_->setVisible(false);
    }
}

void SkiSettingFunnyGame::onBtnAgasalhoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    if (!ready_ || HttpHelper::SettingMoresGamesInfo.empty())
        return;
    // A copy keeps the tap count and the opened link on the same entry, even if a new selection
    // replaces selected_ during the calls below.
    const GameInfo entry = selected_;
    sendStatistics("_ad_left_taped");
    badge_->setVisible(false);
    // Saved before the link opens. A count going from 0 to 1 also makes the next selection prefer
    // games not yet tapped.
    FormatoDefaultInt(touchKey(entry).c_str(), touchTimes(entry) + 1);
    openURL(entry.linkUrl.c_str());
}
