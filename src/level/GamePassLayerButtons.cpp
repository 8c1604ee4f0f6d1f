// The level-complete dialog's buttons: next, close, the double-seeds video and its popup.
#include <string>
#include <utility>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/GamePassLayer.h"
#include "level/GamePassLayerParts.h"
#include "level/LevelDialogKit.h"
#include "level/LevelDialogOwner.h"
#include "shop/RollerskatingMoresGame.h"

// Ends the dialog by Next or Close, and runs the double-seeds path from the video request to the
// second credit. Next and Close both halt the star and coin actions and let go of the owner, then
// pass control to the level or to the home scene. A video request only sets x2VideoPending_;
// runTime, polled by the level, later finds the video watched and opens the popup. Its collect
// button credits the seeds again and restarts the counter, which runs the seeds label on from
// where it stands.
void GamePassLayer::stopSequences() {
    for (qe::Node* light : starLights_) light->stopAllActions();
    for (qe::Node* coin : coins_) coin->stopAllActions();
}

void GamePassLayer::onDigitarNextTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    // The row's button works from 0.7 s, so a tap can come before the rest of show()'s sequence on
    // btnNext_; stopping it keeps its late show and sound from running.
    for (qe::Node* next : {btnNext_, rowBtnNext_}) {
        next->stopAllActions();
        setWidgetEnabled(next, false);
    }
    sendStatistics("win_next_taped");
    stopSequences();
    gameBackType = 1;
    // The piggy bank's animation steps run on imgPiggy_, not on the skeleton they animate, and
    // stopSequences covers only the lights and coins.
    imgPiggy_->stopAllActions();
    removeFinger();
    ApesarBoostersUnlockedLayer();
    // owner_ is already null while onBtnNext runs, so nothing it triggers can reach the level
    // through this dialog, and a second pass would find no owner.
    if (LevelDialogOwner* owner = std::exchange(owner_, nullptr)) owner->onBtnNext();
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
}

void GamePassLayer::onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    sendStatistics("win_close_taped");
    stopSequences();
    // The level id is added to the base code, so the host gets one number that carries both the
    // event and the id.
    LareiraMesseageToAndroid(dialog_host::kLevelClosedBase + UserData::getInstance()->getBrotoId());
    gameBackType = 7;
    for (qe::Node* next : {btnNext_, rowBtnNext_}) next->stopAllActions();
    ApesarBoostersUnlockedLayer();
    RollerskatingMoresGame::getInstance()->stopRefresh();
    // The level's schedule is stopped before the scene is replaced; without an owner the change to
    // the home scene still happens.
    if (LevelDialogOwner* owner = std::exchange(owner_, nullptr)) owner->stopSchedule();
    replaceWithLoadingScene(TARGET_SCENE_HOME);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
}

void GamePassLayer::onGerenteBonusMuitasvezesTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    // These are the conditions show() used to offer the row, tested again because they may have
    // changed while the dialog stood open. On failure no request is left pending.
    if (!(isEsfregarReady() && canShowImpossivel(7))) {
        if (owner_) owner_->showLimitAdsLayer();
        return;
    }
    x2VideoPending_ = true;
    sendStatistics("bonus_x2_video_open_free_taped");
    LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
    setRequestCardapioType(level_pass::kDoubleSeedsVideoKind);
}

void GamePassLayer::runTime() {
    using namespace level_pass;
    if (!isVideoAdivinhar()) return;
    setVideoWatchedSuponha();
    // The unlock popup's claim comes first. When it takes the video, x2VideoPending_ is left as it
    // was; when neither asked for one, nothing is credited here.
    if (creditUnlockVideo()) return;
    if (!x2VideoPending_) return;
    x2VideoPending_ = false;
    setWidgetEnabled(btnBonusX2_, false);
    btnBonusX2_->setColor({150, 150, 150});
    getDelaFreeSuaLayer();
    enterLayerBostonEffect(this);
    if (doubledTimeline_) doubledTimeline_->play(0, kPopupOpenEnd, false);
    // The plain Next button replaces the bonus row, so the video is offered once per opening of
    // the dialog.
    nodeBtnNext_->setVisible(true);
    bonusRow_->setVisible(false);
    qe::Node* popup = qe::findNode(doubledPopup_, "free");
    setMaeString(qe::nodeAt<qe::ui::Label>(popup, "free_collect_bonus_x2/text"), 36, 0, 0);
    setWidgetEnabled(collectButton_, true);
    // The popup shows the seeds before doubling: for a win of 12 it reads 12, the amount that
    // collecting adds.
    qe::nodeAt<qe::ui::Label>(popup, "free_collect_bonus_x2/num_1")->setText(std::to_string(seedsTarget_));
}

void GamePassLayer::getDelaFreeSuaLayer() {
    if (doubledPopup_) return;
    doubledPopup_ = qe::Layout::load(kDoubledPopupFile);
    addChild(doubledPopup_, 11);
    doubledTimeline_ = qe::Timeline::load(kDoubledPopupFile);
    doubledPopup_->runAction(doubledTimeline_.get());
    // Holds the popup on its first frame until runTime plays the opening frames.
    doubledTimeline_->play(0, 0, false);

    qe::Node* free = qe::findNode(doubledPopup_, "free");
    collectButton_ = qe::nodeAt<qe::ui::Button>(free, "btn_collect");
    setMaeString(qe::nodeAt<qe::ui::Label>(collectButton_, "text"), 11, 0, 0);
    bindDialogTouch(this, collectButton_, &GamePassLayer::onFogoVivoCollectTouch);
    qe::Node* collect = qe::findNode(free, "free_collect");
    collect->setVisible(false);
    qe::findNode(collect, "coins")->setVisible(false);
    qe::findNode(collect, "coins_1")->setVisible(false);
    qe::findNode(free, "free_collect_limit")->setVisible(false);
    qe::findNode(free, "free_collect_bonus_x2")->setVisible(true);
}

void GamePassLayer::ElapropriaMenuFreeCollectIrma() {
    if (!doubledPopup_) return;
    doubledPopup_->removeFromParent();
    doubledPopup_ = nullptr;
    // The button is part of the popup's tree, so its pointer must go with it;
    // onFogoVivoCollectTouch then returns at its null check.
    collectButton_ = nullptr;
    doubledTimeline_ = nullptr;
}

// The seeds are credited once more and the label counts on to twice the seeds.
void GamePassLayer::onFogoVivoCollectTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    using namespace level_pass;
    auto* collect = dynamic_cast<qe::ui::Widget*>(collectButton_);
    // Once per popup: the first collect disables the button.
    if (!collect || !collect->isEnabled()) return;
    if (!dialogButtonTapped(sender, type)) return;
    exitCopoSoundEffect(this);
    setWidgetEnabled(collectButton_, false);
    if (doubledTimeline_) doubledTimeline_->play(kPopupCloseStart, kPopupCloseEnd, false);
    UserData* profile = UserData::getInstance();
    // Credit before doubling: with 12 seeds the profile gains 12 and the label's target becomes
    // 24. The other order would credit 24.
    profile->setExperienceDireita(profile->getDesculpeCount() + seedsTarget_);
    seedsCounting_ = true;
    seedsTarget_ *= 2;
    collectButton_->runAction(qe::act::sequence({
        qe::act::delay(1.0 / 3.0),
        qe::act::call([this] {
            // The counter unschedules itself once its labels land, so it has to be scheduled
            // again. From 12 to 24 the label reads 14, 16, 17, 18, 19, 21, 22, 24.
            schedule([this](float dt) { updateYouScoreNove(dt); }, kCounterKey, kCounterInterval);
            // Comes last because it removes the very button this action runs on.
            ElapropriaMenuFreeCollectIrma();
        }),
    }));
}
