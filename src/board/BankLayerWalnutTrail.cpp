/*
 * Moves the coloured trail and its particle along the path of a shot. trailingRespirar puts the
 * trail image back at the launcher while the player aims, and trailingMove runs on release. The
 * latter picks the colour, replaces the old particle and builds one action sequence from the
 * bounce points and predicted landing centre held in shot, which must already describe this shot.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/ParticleSystem.h"

#include <vector>

#include "engine/action/Actions.h"

namespace {

const char* trailFrame(int colour) {
    switch (colour) {
        case BUBBLE_BLUE: return "bubble_trailing_blue.png";
        case BUBBLE_YELLOW: return "bubble_trailing_yellow.png";
        case BUBBLE_GREEN: return "bubble_trailing_green.png";
        case BUBBLE_PURPLE: return "bubble_trailing_purple.png";
        case BUBBLE_CYAN: return "bubble_trailing__blue_2.png";
        // Colours without a case fall back to red, here and in trailParticleFile, so the trail
        // image and its particle keep matching.
        default: return "bubble_trailing_red.png";
    }
}

const char* trailParticleFile(int colour) {
    switch (colour) {
        case BUBBLE_BLUE: return "pt_imp_wind.plist";
        case BUBBLE_YELLOW: return "pt_uml_answer.plist";
        case BUBBLE_GREEN: return "pt_ele_forward_only.plist";
        case BUBBLE_PURPLE: return "pt_pou_to.plist";
        case BUBBLE_CYAN: return "pt_ove_overload.plist";
        default: return "pt_exp_metadata.plist";
    }
}

}  // namespace

void BankLayerWalnut::trailingRespirar() {
    // Only the holder is checked, so trailImage must exist whenever trailHolder does.
    if (!pools.trailHolder) return;
    pools.trailHolder->setPosition(board::kLauncher);
    pools.trailImage->setRotation(180.f);
    pools.trailImage->setPosition(30, 30);
}

void BankLayerWalnut::trailingMove() {
    if (tools.deleteFiveArmed || tools.sparklingArmed || tools.fireballArmed || !pools.trailHolder) return;
    const bool gray = tools.readyLanternCount > 0 || tools.colourToolArmed;
    pools.trailImage->setFrame(gray ? "bubble_trailing_gray.png" : trailFrame(shot.aimColour));
    pools.trailHolder->setPosition(board::kLauncher);
    pools.trailHolder->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(0.25), qe::act::show()}));
    static constexpr int kLanternColours[4] = {BUBBLE_RED, BUBBLE_GREEN, BUBBLE_YELLOW, BUBBLE_BLUE};
    // The last set flag wins: with entries 0 and 2 set, aimColour ends as yellow. It stays in shot
    // after this call.
    for (int i = 0; i < 4; ++i)
        if (tools.readyLanterns[i]) shot.aimColour = kLanternColours[i];

    if (pools.trailParticle) pools.trailParticle->removeFromParent();
    qe::ParticleSystem* particle = addParticle(gray ? "pt_kin_maintain.plist" : trailParticleFile(shot.aimColour),
                                          board::kLauncher, 1);
    // Stored even when null, so the next call does not try to remove the particle taken off above.
    pools.trailParticle = particle;
    if (particle == nullptr) return;
    particle->setVisible(false);

    std::vector<qe::FiniteAction*> steps{qe::act::delay(0.25), qe::act::show()};
    float total = 0.f;
    const qe::Vec2 end = shot.predictedLandingCentre;
    auto leg = [&](qe::Vec2 from, qe::Vec2 to, float perPixel) {
        // Time grows with distance: 500 units at 0.0004 take 0.2 seconds.
        const float t = from.distance(to) * perPixel;
        total += t;
        steps.push_back(qe::act::moveTo(t, to));
    };
    // A zero vector stands for "no bounce", for this point and for bouncePoint2. A landing centre
    // of (300, 400) is 500 from the origin, so its leg lasts 0.2 seconds.
    if (shot.bouncePoint1 == qe::Vec2{}) {
        // No bounce: a single leg timed from the origin, as the first leg of zero length.
        const float t = qe::Vec2{}.distance(end) * 0.0004f;
        total += t;
        shot.bouncePoint1 = board::kLauncher;
        steps.push_back(qe::act::moveTo(0.0, board::kLauncher));
        steps.push_back(qe::act::moveTo(t, end));
    } else {
        leg(board::kLauncher, shot.bouncePoint1, 0.0004f);
        if (shot.bouncePoint2 != qe::Vec2{}) {
            leg(shot.bouncePoint1, shot.bouncePoint2, 0.0006f);
            leg(shot.bouncePoint2, end, 0.0004f);
        } else {
            leg(shot.bouncePoint1, end, 0.0005f);
        }
    }
    steps.push_back(qe::act::hide());
    // total leaves out the opening delay of 0.25, which the added 0.3 covers: legs of 0.2 end at
    // 0.45 seconds, and the duration is 0.5.
    particle->setDuration(total + 0.3f);
    particle->runAction(qe::act::sequence(steps));
    pools.trailImage->setRotation(0.f);
    pools.trailImage->setPosition(30, 30);
}
