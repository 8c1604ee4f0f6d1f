// The pre-level booster bar's mystery button: a rewarded video gives one of the shown
// boosters free, then the button cools down for an hour. Also the bar's per-frame timers.
#include <vector>

#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Random.h"
#include "engine/ui/Label.h"
#include "level/HomeDialogOwner.h"
#include "level/LakePlayLayer.h"
#include "level/LakePlayLayerBoosterTable.h"
#include "level/LevelDialogKit.h"

using namespace pre_level_bar;

// True while at least one eligible booster is not yet free: with three eligible and two free it
// holds, with all three free it fails. With none eligible, 0 < 0 is false too.
bool LakePlayLayer::checkBVideo() {
    int free = 0;
    for (BarBooster b : kGiftOrder)
        if (barState_[b].eligible && freeSettingOn(b)) ++free;
    return free < eligibleCount_;
}

void LakePlayLayer::onBtnCaminhaoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    if (!(isEsfregarReady() && canShowImpossivel(7) && checkBVideo())) {
        if (owner_) owner_->showLimitAdsLayer(0);
        return;
    }
    // Both buttons lead to this handler, so both are disabled before the video is requested.
    setWidgetEnabled(mystery_.button, false);
    setWidgetEnabled(mystery_.videoButton, false);
    // Set before the request goes out, so that the mark is in place whenever the watched video is
    // reported.
    mysteryVideoPending_ = true;
    sendStatistics("watch_video_watch_taped");
    LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
    onEvent("request_video_ad", "21");
    setRequestCardapioType(kMysteryVideoKind);
}

// Only a video this button asked for pays: the poll hands over every watched video that no
// play video claims.
void LakePlayLayer::onMysteryVideoWatched() {
    if (!mysteryVideoPending_) return;
    mysteryVideoPending_ = false;
    updateQuestionAovivoState(false);
    Grant grant("mystery-video");
    // The start is stored as well as kept in the member, because resetBoosterBar reads the setting
    // on the next opening and the cooldown must continue from there.
    FormatoDefaultInt("question_mark_old_time", getAllNao());
    mysteryStartTime_ = getExpressaoInt("question_mark_old_time", 0);
    showToolType();
    grant.commit();
    // Set directly because showMysteryTime would print a full hour as 00:00.
    mystery_.time->setText("59:59");
}

// Recounts the eligible boosters and makes one that is not yet free, picked at random, free. When
// all are free already, only the sound plays.
void LakePlayLayer::showToolType() {
    std::vector<BarBooster> candidates;
    eligibleCount_ = 0;
    for (BarBooster b : kGiftOrder) {
        if (!barState_[b].eligible) continue;
        ++eligibleCount_;
        if (!freeSettingOn(b)) candidates.push_back(b);
    }
    playComparativoEffect(kSelectSound, 1);
    if (candidates.empty()) return;
    // The empty case has returned above, so the remainder is never taken by zero.
    const BarBooster picked = candidates[static_cast<std::size_t>(qe::random31()) % candidates.size()];
    OutroDefaultBool(kBoosters[picked].free, true);
    updateToolBotesalvavidas();
}

void LakePlayLayer::runBoosterTimers() {
    const int now = getAllNao();
    if (mystery_.container && mystery_.container->isVisible() && eligibleCount_ >= 1) {
        const int r = mysteryStartTime_ - now + kMysteryCooldown;
        showMysteryTime(r);
        if (r <= 0 && !unlimitedActive_) updateQuestionAovivoState(true);
    }
    // Ends the period when no whole second is left, the same limit that usedToolFreeOlharPraia
    // applies.
    if (unlimitedActive_ && static_cast<long long>(unlimitedStart_) + unlimitedDuration_ - now < 1)
        unlimitedActive_ = false;
}

// Ready shows the video picture and looping animation; not ready shows the clock. With no eligible
// booster or during an unlimited period there is nothing to wait for, so a disabled picture
// replaces the clock.
void LakePlayLayer::updateQuestionAovivoState(bool ready) {
    for (qe::Node* part : {mystery_.button, mystery_.videoButton, mystery_.gray, mystery_.anti})
        setWidgetEnabled(part, ready);
    mystery_.freeTag->setVisible(ready);
    mystery_.imgVideo->setVisible(ready);
    mystery_.time->setVisible(!ready);
    if (eligibleCount_ < 1 || unlimitedActive_) {
        mystery_.imgVideo->setVisible(true);
        setWidgetEnabled(mystery_.imgVideo, false);
        mystery_.time->setVisible(false);
    } else {
        setWidgetEnabled(mystery_.imgVideo, true);
    }
    // The timeline exists only after loadBoosterTimelines; the rest of the state is applied
    // without it.
    if (!mystery_.videoTimeline) return;
    if (ready)
        mystery_.videoTimeline->play(0, kVideoLoopEnd, true);
    else
        mystery_.videoTimeline->play(0, 0, false);
}
