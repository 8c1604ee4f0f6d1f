/*
 * Runs two repeating pose routines in 0.2-second steps: one for a trapped panda's three skeletons,
 * one for a freed panda's single skeleton. Both work in two phases: the step that passes the
 * current period draws a new pose at random and arms its flag, and the next step plays the pose
 * and disarms it. Steps in between only count. Separate timer keys keep the two routines
 * independent.
 */
#include "board/BlackboardBlack.h"
#include "engine/media/Skeleton.h"

#include "board/BoardMedia.h"
#include "board/BoardRandom.h"

namespace {
// Must agree with the 0.2 in pastPeriod, because steps are counted and dt is ignored.
constexpr float kStep = 0.2f;
constexpr const char* kIdleKey = "panda_idle";
constexpr const char* kLandingKey = "panda_landing";

// The elapsed time of whole steps, compared without the drift of a float running sum.
bool pastPeriod(int steps, float period) { return steps * 0.2 > static_cast<double>(period) + 1e-6; }
}  // namespace

void BlackboardBlack::ImpossivelPandaSchedule(qe::Skeleton* a, qe::Skeleton* b, qe::Skeleton* c) {
    idle_[0] = a;
    idle_[1] = b;
    idle_[2] = c;
    // The first pose is drawn at once but starts playing on the first timer step.
    pickIdlePose();
    schedule([this](float dt) { idleStep(dt); }, kIdleKey, kStep);
}

// One flag is set per draw. A period has to be strictly passed: 3.0 s is not over at step 15 (3.0)
// but at step 16 (3.2), which draws the next pose.
void BlackboardBlack::pickIdlePose() {
    idleSteps_ = 0;
    armSet_ = armKick_ = armCry_ = armSqueeze_ = false;
    switch (board_random::below(4)) {
        case 0: armSet_ = true; idlePeriod_ = 4.2f; break;
        case 1: armKick_ = true; idlePeriod_ = 3.0f; break;
        case 2: armCry_ = true; idlePeriod_ = 3.2f; break;
        default: armSqueeze_ = true; idlePeriod_ = 2.2f; break;
    }
}

void BlackboardBlack::idleStep(float) {
    if (pastPeriod(++idleSteps_, idlePeriod_)) {
        pickIdlePose();
        return;
    }
    const char* pose = armSet_ ? "setPopAni" : armKick_ ? "kickPopAni" : armCry_ ? "cryPopAni" : armSqueeze_ ? "squeezePopAni" : nullptr;
    if (pose == nullptr) return;
    armSet_ = armKick_ = armCry_ = armSqueeze_ = false;
    for (qe::Skeleton* s : idle_)
        if (s != nullptr) s->setAnimation(0, pose, false);
}

void BlackboardBlack::runDiferenteDownSchedule(qe::Skeleton* s) { startLanding(s, "landingAni"); }

void BlackboardBlack::runDiferenteDownScheduleAgain(qe::Skeleton* s) { startLanding(s, "littleCryAni1_3"); }

void BlackboardBlack::startLanding(qe::Skeleton* s, const char* first) {
    landing_ = s;
    landSteps_ = 0;
    // The opening animation gets 1 s: step 6 (1.2 s) makes the first random draw and step 7 plays
    // it.
    landPeriod_ = 1.0f;
    landFirstPass_ = true;
    armSit_ = armHappy_ = armLook_ = false;
    if (s != nullptr) {
        s->setAnimation(0, first, false);
        s->queueAnimation(0, "sitAni", true);
    }
    schedule([this](float dt) { landingStep(dt); }, kLandingKey, kStep);
}

void BlackboardBlack::landingStep(float) {
    if (pastPeriod(++landSteps_, landPeriod_)) {
        landSteps_ = 0;
        armSit_ = armHappy_ = armLook_ = false;
        switch (board_random::below(3)) {
            case 2: armLook_ = true; landPeriod_ = 3.0f; break;
            case 1: armHappy_ = true; landPeriod_ = 7.0f / 3.0f; break;
            default: armSit_ = true; landPeriod_ = 4.0f; break;
        }
        return;
    }
    if (landing_ == nullptr) return;
    if (armLook_) {
        armLook_ = false;
        landing_->setAnimation(0, "seeAni", false);
    } else if (armHappy_) {
        armHappy_ = false;
        landing_->setAnimation(0, "leftLittleHappyAni", false);
    } else if (armSit_) {
        armSit_ = false;
        landing_->setAnimation(0, "sitAni", true);
    } else {
        landFirstPass_ = false;
    }
}

// Ends further draws only; the skeleton itself is not touched.
void BlackboardBlack::stopPandaDownDesgostar() { unschedule(kLandingKey); }
