// The level-complete dialog's counter: the score and seeds labels run up to their targets in
// shrinking steps and land on them exactly, with a tick sound while they move.
#include <cstdlib>
#include <string>

#include "core/SoundEffects.h"
#include "engine/ui/Label.h"
#include "level/GamePassLayer.h"
#include "level/GamePassLayerParts.h"

bool GamePassLayer::countTowards(qe::ui::Label* label, int target, int bigStep, int bigDivisor) {
    const int shown = label->textAsInt();
    const int distance = target - shown;
    if (std::abs(distance) < 3) {
        label->setText(std::to_string(target));
        return false;
    }
    const int step = std::abs(distance) >= bigStep ? distance / bigDivisor : distance / 2;
    label->setText(std::to_string(shown + step));
    return true;
}

void GamePassLayer::updateYouScoreNove(float dt) {
    using namespace level_pass;
    tickAccumulator_ += dt;
    if (tickAccumulator_ >= kTickSoundInterval && tickSound_) {
        tickAccumulator_ = 0.f;
        playComparativoEffect(kTickSound, 0);
    }
    if (scoreCounting_ && !countTowards(txScoreNum_, scoreTarget_, 7, 6)) {
        scoreCounting_ = false;
        tickSound_ = false;
    }
    if (seedsCounting_) {
        if (countTowards(txExperienceNum_, seedsTarget_, 6, 5)) return;
        seedsCounting_ = false;
        tickSound_ = false;
    }
    if (!scoreCounting_) unschedule(kCounterKey);
}
