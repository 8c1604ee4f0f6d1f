// After a build: stars fly from the experience label into the bar, the label rolls down to
// the experience left over and the bar fills up to the new share of its target.
#include <cstdlib>
#include <string>

#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/node/ProgressTimer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/GameBuildFlood.h"

namespace {
// Animates the change after a build with three effects started by updateBuildTimido: flying stars,
// a label countdown and a bar refill. The two scheduled ticks keep no counters of their own but
// read the label's text and the bar's fill back each time. They head for remain_ and percent_,
// which must therefore be final before the start.
constexpr const char* kCountKey = "farm_experience_count";
constexpr const char* kProgressKey = "farm_bar_progress";
constexpr const char* kProgressStartKey = "farm_bar_progress_start";
constexpr float kCountInterval = 0.02f;
constexpr float kProgressInterval = 0.05f;
constexpr float kProgressStep = 5.f;
constexpr int kFullLoopEnd = 52;
constexpr int kFunnelLevel = 3;
constexpr int kFunnelStep = 21;

// Stars for a gain of d percentage points on the bar.
int starsFor(int d) {
    // The highest threshold is tested first and the first match wins: a gain of 22 sends 6 stars,
    // a gain of 3 sends 2, and zero or a loss sends none.
    if (d >= 30) return 10;
    if (d >= 20) return 6;
    if (d >= 10) return 5;
    if (d >= 5) return 3;
    if (d > 2) return 2;
    return d > 0 ? 1 : 0;
}
}  // namespace

void GameBuildFlood::updateBuildTimido() {
    countingDown_ = true;
    playComparativoEffect("pc_esc_embranco", 1);
    const int gain = static_cast<int>(percent_ - barPercent());
    const int stars = step_ > farm::kAllBuilt - 1 ? 0 : starsFor(gain);
    const bool tall = is_18Aro() != 0;
    const qe::Vec2 from = toLocal(worldPositionOf(experienceLabel_) + qe::Vec2{-100.f, tall ? -60.f : 0.f});
    const qe::Vec2 to = toLocal(worldPositionOf(barInner_) + qe::Vec2{5.f, tall ? -55.f : 5.f});
    // All stars are reset, including those not needed this time, so none is left in flight from an
    // earlier run.
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        qe::Sprite* star = stars_[i];
        if (!star) continue;
        star->stopAllActions();
        star->setVisible(false);
        star->setScale(1.f);
        star->setOpacity(255);
        star->setPosition(from);
        if (static_cast<int>(i) >= stars) continue;
        // Star i leaves 0.1 * i seconds after the start, so they arrive one by one, each with its
        // own sound.
        star->runAction(qe::act::sequence(
            {qe::act::delay(0.1 * static_cast<double>(i)), qe::act::show(),
             qe::act::spawn({qe::act::scaleTo(0.1, 1.2f), qe::act::moveTo(0.2, to),
                             qe::act::sequence({qe::act::delay(0.1), qe::act::scaleTo(0.1, 0.95f)}),
                             qe::act::sequence({qe::act::delay(0.1), qe::act::fadeIn(0.1)})}),
             qe::act::call([this] { showSecaEffectScoreHamburger(); }), qe::act::hide()}));
    }
    schedule([this](float dt) { updateBoaCount(dt); }, kCountKey, kCountInterval);
    // The bar starts 0.2 seconds late, about when the first star lands.
    scheduleOnce([this](float) { schedule([this](float dt) { VoarProgress(dt); }, kProgressKey, kProgressInterval); },
                 kProgressStartKey, 0.2f);
}

void GameBuildFlood::showSecaEffectScoreHamburger() { playComparativoEffect("pc_dec_pegar", 1); }

// Shrinks the shown number by a fraction per tick. The size limits guarantee that integer division
// still removes at least 1. With nothing left over, 100 goes 80, 64, 52 and at the end 5, 3, 2, 0.
void GameBuildFlood::updateBoaCount(float) {
    if (!countingDown_) {
        unschedule(kCountKey);
        return;
    }
    const int shown = experienceLabel_->textAsInt();
    const int magnitude = std::abs(shown);
    const int left = remain_;
    int next = left;
    bool done = false;
    if (left >= 1) {
        if (magnitude >= 11 && magnitude > left)
            next = shown - shown / 10;
        else if (magnitude >= 6 && magnitude > left)
            next = shown - shown / 5;
        else
            done = true;
        // With 30 left, 31 would step to 28 and is held at 30. While buildDone_ is set it may show
        // 28 for one tick, after which the done branch writes 30.
        if (!buildDone_ && next < left) next = left;
    } else if (magnitude >= 6) {
        next = shown - shown / 5;
    } else if (magnitude < 3) {
        next = 0;
        done = true;
    } else {
        next = shown - shown / 2;
    }
    experienceLabel_->setText(std::to_string(next));
    if (!done) return;
    countingDown_ = false;
    buildDone_ = false;
    unschedule(kCountKey);
}

// Adds 5 points per tick and ends exactly on percent_: a share of 12 runs 5, 10, 12. At 100 or
// more the bar is capped and OK becomes available.
void GameBuildFlood::VoarProgress(float) {
    float shown = barPercent() + kProgressStep;
    if (shown >= percent_) {
        unschedule(kProgressKey);
        shown = percent_;
    }
    if (shown >= 100.f) {
        percent_ = 100.f;
        unschedule(kProgressKey);
        shown = 100.f;
    }
    showBarPercent(shown);
    if (shown < 100.f) return;
    if (UserData::getInstance()->getBrotoId() == kFunnelLevel) IncomumProgress(kFunnelStep);
    barTimeline_->play(0, kFullLoopEnd, true);
    showBarFull();
}
