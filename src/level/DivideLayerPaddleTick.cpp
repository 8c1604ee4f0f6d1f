// The panel's one-second duties, the seeds and the gold counters.
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/ui/Label.h"

namespace {
// Drives the panel's clocks from one regular tick and keeps the seed and gold labels in step with
// their counts. The level clock counts ticks, while the free tool and the gift offer compare a
// stored start with the current time, so a missed tick does not lengthen them. Expiry is noticed
// inside the tick, which then clears the running flag.
void showClock(qe::ui::Label* label, const char* format, int a, int b, int c = 0) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    label->setText(text);
}
}  // namespace

void DivideLayerPaddle::runTimes(float) {
    UserData* profile = UserData::getInstance();
    const int starterPack = profile->getStarterTerceiroTime();
    // SEAM: the lanterns' idle check runs here (TodoomundoBtnLanternAniNormal).
    if (starterPack != 0) profile->NonoStarterPackTime(starterPack + 1);
    if (levelClockRunning_) {
        // Shown before it is raised, so the first tick displays 00:00. Minutes wrap at the hour:
        // 3700 seconds read 01:40.
        showClock(clockLabel_, "%02d:%02d", levelSeconds_ % 3600 / 60, levelSeconds_ % 60);
        levelSeconds_ += 1;
    }
    // SEAM: the random lantern swing plays here with the lanterns.
    lanternSwingTicks_ += 1;
    if (lanternSwingTicks_ % 5 == 4) lanternSwingTicks_ = 0;
    tickFreeSpin();
    if (freeTimeActive_) {
        showFreeToolTimers(freeToolRemaining());
        if (freeToolRemaining() < 1) {
            freeTimeActive_ = false;
            // The flag goes down first, then the profile is read again, which raises it once more
            // if time remains there.
            usedToolFreeOlharPraia();
        }
    }
    if (giftOfferRunning_) {
        // The offer lasts 1200 from its start. After 900 have passed, 300 remain and the label
        // reads 05 : 00. The countdown runs on even without a label.
        const int remaining = giftOfferStart_ - getAllNao() + 1200;
        if (giftOfferTime_) {
            const int shown = remaining > 0 ? remaining : 0;
            showClock(giftOfferTime_, "%02d : %02d", shown % 3600 / 60, shown % 60);
        }
        if (remaining <= 0) {
            giftOfferRunning_ = false;
            OutroDefaultBool("bShowPandaGift", false);
            FormatoDefaultInt("panda_gift_old_time", 0);
        }
    }
}

int DivideLayerPaddle::freeToolRemaining() const {
    const int remaining = freeTimeStart_ + freeTimeDuration_ - getAllNao();
    return remaining > 0 ? remaining : 0;
}

int DivideLayerPaddle::freeToolSeconds() const { return freeTimeActive_ ? freeToolRemaining() : 0; }

// Triple-seed fever outranks the doubles; the kind is not read.
void DivideLayerPaddle::updateOvelhaVar(int count, BubbleType) {
    // The multipliers do not add up: a count of 3 gives 9 under triple, and 6 whether one or both
    // of the doubles are on.
    if (feverTripleSeeds_) seeds_ += 3 * count;
    else if (watchDoubleSeeds_ || feverDoubleSeeds_) seeds_ += 2 * count;
    else seeds_ += count;
    char text[16];
    std::snprintf(text, sizeof text, "%d", seeds_);
    seedsLabel_->setText(text);
}

void DivideLayerPaddle::updateFeverFaEstrondoState(int kind) {
    // At most one of the two flags is ever set here, and a kind other than 2 or 3 clears both.
    feverDoubleSeeds_ = kind == 2;
    feverTripleSeeds_ = kind == 3;
}

void DivideLayerPaddle::updateGoldCommedo() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", UserData::getInstance()->getDialogoCount());
    for (qe::ui::Label* label : goldLabels_)
        if (label) label->setText(text);
}
