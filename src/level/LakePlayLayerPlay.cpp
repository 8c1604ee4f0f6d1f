// The pre-level dialog's ways out: play, the two play videos and their poll, and closing.
#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "level/HomeDialogOwner.h"
#include "level/LakePlayLayer.h"
#include "level/LakePlayLayerParts.h"
#include "level/LevelDialogKit.h"
#include "shop/RollerskatingMoresGame.h"

namespace {
constexpr double kVideoFade = 0.5;

// Both video buttons ask this at the moment of the tap. Both tests must pass, and a refusal makes
// the handler show the owner's limit notice without setting a pending flag or requesting a video.
bool videoOffered() { return isEsfregarReady() && canShowImpossivel(7); }

void stopHomePromotionRefresh() { RollerskatingMoresGame::getInstance()->stopRefresh(); }

// The host messages every play path sends before its lives check.
int announceLevelStart() {
    // The lives type is read once here and handed back, so the caller's unlimited test uses the
    // value from before the message. The message carries the level in its code: id 12 is sent as
    // 20001 + 12 = 20013.
    const int livesType = getExpressaoInt("lives_type", 0);
    LareiraMesseageToAndroid(dialog_host::kLevelStartBase + UserData::getInstance()->getBrotoId());
    return livesType;
}
}  // namespace

// Unlimited lives pass without looking at the count, otherwise one life is enough. With a count of
// 0 the owner opens its lives layer. The answer is false even without an owner, so callers only
// have to return.
bool LakePlayLayer::livesAllowPlay(bool unlimited) {
    if (unlimited || UserData::getInstance()->getChuvosoNum() > 0) return true;
    if (owner_) owner_->showGameApesarApesarLayer();
    return false;
}

// The closed and level-start messages go out before the lives check, so the host receives them
// even when the play is then refused.
void LakePlayLayer::onClubePlayTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    const int livesType = announceLevelStart();
    if (!livesAllowPlay(isUnlimitedLives(livesType))) return;
    // Disabled only after the lives check: a refused tap leaves the buttons usable, an accepted
    // one cannot start the level twice. A missing button is skipped, since setWidgetEnabled
    // ignores null.
    for (qe::Node* button : {btnPlay_, rowBtnPlay_, btnPlayBooster_}) setWidgetEnabled(button, false);
    stopDiscarAni(btnClose_);
    sendStatistics("game_target_play_taped");
    startLevelThroughLoading();
}

// Shared by plain play and the free-booster video. The promotion refresh and the owner's schedule
// are stopped first, while the home scene is still the running one.
void LakePlayLayer::startLevelThroughLoading() {
    stopHomePromotionRefresh();
    if (owner_) owner_->stopSchedule();
    replaceWithLoadingScene(TARGET_SCENE_LEVEL);
}

// No lives check: the video pays for the play.
void LakePlayLayer::onBtnComecoFlorescerTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    if (!videoOffered()) {
        if (owner_) owner_->showLimitAdsLayer(0);
        return;
    }
    // Set before the request, because updateTime has only this flag to tell whose video was
    // watched.
    freeBoosterVideoPending_ = true;
    sendStatistics("free_booster_video_watch_taped");
    LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
    onEvent("request_video_ad", "22play_free_booster");
    setRequestCardapioType(pre_level::kFreeBoosterVideoKind);
}

// Unlike the free-booster video, this one still needs a life. The lives check comes before the
// video check, so a player with no lives and no video gets the lives layer, not the limit notice.
void LakePlayLayer::onTeatroAdd2ReunirTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    const int livesType = announceLevelStart();
    // Unlimited lives are every "lives_type" from 2 to 5, here as in Play.
    if (!livesAllowPlay(isUnlimitedLives(livesType))) return;
    if (!videoOffered()) {
        if (owner_) owner_->showLimitAdsLayer(0);
        return;
    }
    addTwoVideoPending_ = true;
    sendStatistics("watch_video_add_2_bubble_taped");
    LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
    setRequestCardapioType(pre_level::kAddTwoVideoKind);
}

// Polls for a finished video, then lets the pending flags choose the reward. The add-two flag is
// tested first and wins if both are set; with neither set the video is taken as the mystery one.
// The booster timers run on every call, video or not.
void LakePlayLayer::updateTime(float) {
    if (isVideoAdivinhar()) {
        setVideoWatchedSuponha();
        if (addTwoVideoPending_)
            applyAddTwoVideo();
        else if (freeBoosterVideoPending_)
            applyFreeBoosterVideo();
        else
            onMysteryVideoWatched();
    }
    runBoosterTimers();
}

// Goes straight to the level with a half-second fade instead of through the loading scene. Both
// settings are stored before the level scene is created, so they are already in place while it is
// built. If no scene is made, the current one keeps running.
void LakePlayLayer::applyAddTwoVideo() {
    addTwoVideoPending_ = false;
    OutroDefaultBool("bUsePlayAddBubble", true);
    OutroDefaultBool("bAdd2Bubble", true);
    setWidgetEnabled(rowBtnPlay_, false);
    setWidgetEnabled(btnAddBubble_, false);
    stopDiscarAni(btnClose_);
    stopHomePromotionRefresh();
    if (qe::Scene* level = createTargetScene(TARGET_SCENE_LEVEL))
        qe::Director::instance().replaceScene(level, kVideoFade);
}

// Stores the result and counts the use (2 becomes 3, a missing count becomes 1) before leaving
// through the loading scene. Playing the row's timeline from 0 to 0 without a loop holds it at its
// first frame.
void LakePlayLayer::applyFreeBoosterVideo() {
    FormatoDefaultInt("bPlayWatchGetGift", -1);
    setWidgetEnabled(rowBtnPlay_, false);
    setWidgetEnabled(btnPlayBooster_, false);
    if (rowTimeline_) rowTimeline_->play(0, 0, false);
    stopDiscarAni(btnClose_);
    FormatoDefaultInt("play_show_free_booster_times", getExpressaoInt("play_show_free_booster_times", 0) + 1);
    startLevelThroughLoading();
}

void LakePlayLayer::onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    // Disabled before the closing starts, so a second tap cannot queue the closing callback again.
    setWidgetEnabled(btnClose_, false);
    ComecarGamePlayCairoAni();
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
}

// The closing frames take the panel out of view; the dialog itself stays a visible child of
// the home layer until the home scene ends.
void LakePlayLayer::ComecarGamePlayCairoAni() {
    using namespace pre_level;
    // Closing also drops the free-booster claim: updateTime no longer credits a later video to it.
    // The owner is told a third of a second later by an action on the dialog itself, which leaves
    // the closing frames time to play.
    stopDiscarAni(btnClose_);
    exitCopoSoundEffect(this);
    if (timeline_) timeline_->play(kCloseStart, kCloseEnd, false);
    freeBoosterVideoPending_ = false;
    isOpen_ = false;
    // A first-time guide goes with the dialog; its finger is no part of the closing frames.
    removeVejoLayerGuide();
    runAction(qe::act::sequence({qe::act::delay(kAfterClose), qe::act::call([this] { CloseGameComecarLayer(); })}));
}

void LakePlayLayer::CloseGameComecarLayer() {
    if (owner_) owner_->GerenteNewMuitasvezesBtnNode();
}
