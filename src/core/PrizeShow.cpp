/*
 * Stages a won prize as timed action sequences on nodes the caller supplies. The icon, rays and
 * title each wait out the shared show delay plus their own offset, so started together they appear
 * in a fixed order around the panel's entrance. Each sequence first stops its node's running
 * actions and resets visibility and size or opacity, which lets a show be replayed midway. A null
 * icon, rays, title or panel is skipped.
 */
#include "core/PrizeShow.h"

#include <utility>

#include "core/ParticleEffects.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/node/Node.h"

namespace {
// The icon and title appear 1.6167 s after the start, the rays at 1.7333 s, just before the icon
// reaches its peak at 1.7967 s.
constexpr double kIconDelay = kPrizeShowDelay + 0.4167;
constexpr double kRaysDelay = kPrizeShowDelay + 0.5333;
constexpr qe::Vec2 kCentre{0.5f, 0.5f};
}  // namespace

void popPrizeIcon(qe::Node* icon, float peak, float rest) {
    if (!icon) return;
    using namespace qe;
    icon->stopAllActions();
    icon->setVisible(false);
    icon->setScale(0.1f);
    icon->runAction(act::sequence({act::delay(kIconDelay), act::show(), act::scaleTo(0.18, peak),
                                   act::scaleTo(0.18, rest)}));
}

void spinPrizeRays(qe::Node* rays) {
    if (!rays) return;
    using namespace qe;
    rays->stopAllActions();
    rays->setVisible(false);
    rays->setScale(0.1f);
    // The turn is relative and the angle is not reset, so a replay continues from wherever the
    // rays stopped.
    rays->runAction(act::sequence({act::delay(kRaysDelay), act::show(), act::scaleTo(0.1, 1.f),
                                   act::rotateBy(4.0, 720.f)}));
}

void dropPrizeTitle(qe::Node* title, PrizeTitleScales scales) {
    if (!title) return;
    using namespace qe;
    title->stopAllActions();
    title->setVisible(false);
    title->setScale(scales.from);
    title->setPosition(29.45f, 646.82f);
    title->setOpacity(0);
    // Fade, shrink and drop run together, so this step lasts as long as its longest part, 0.4167
    // s. The title settles at about 2.03 s, reaches its end scale at 2.2 s and hides at 7.2 s.
    title->runAction(act::sequence(
        {act::delay(kIconDelay), act::show(),
         act::spawn({act::fadeIn(0.25), act::scaleTo(0.4167, scales.settle), act::moveTo(0.4167, {29.45f, 466.82f})}),
         act::scaleTo(0.1667, scales.end), act::delay(5.0), act::hide()}));
}

void FlorSuccessParticle(qe::Node* layer) {
    LadoaladoParticleEffect(layer, "motion/pt_pil_nearest.plist", {180, 360}, kCentre, 3.2f);
    LadoaladoParticleEffect(layer, "motion/pt_pil_nearest.plist", {540, 360}, kCentre, 3.2f);
    LadoaladoParticleEffect(layer, "motion/pt_ser_palace.plist", {180, 60}, kCentre, 1.f);
    LadoaladoParticleEffect(layer, "motion/pt_ser_palace.plist", {540, 60}, kCentre, 1.f);
}

void FlorSuccessParticle2(qe::Node* layer) {
    LadoaladoParticleEffect(layer, "pt_adl_parent.plist", {-31.65f, 920}, kCentre, 1.f);
    LadoaladoParticleEffect(layer, "pt_sou_ouch.plist", {751.17f, 920}, kCentre, 1.f);
}

void runPrizePanel(qe::Node* panel, qe::Node* layer, PrizePanelRhythm rhythm) {
    if (!panel) return;
    using namespace qe;
    // Stopping a running show also drops its callbacks that have not fired yet.
    panel->stopAllActions();
    panel->setOpacity(0);
    auto afterHold = std::move(rhythm.afterHold);
    auto afterFade = std::move(rhythm.afterFade);
    // The callbacks capture layer as a plain pointer, so it must stay alive until both bursts have
    // run, 1.5 s in. With the default rhythm afterHold fires at 3 s and afterFade at 6.5 s, before
    // the final hide.
    panel->runAction(act::sequence(
        {act::hide(), act::delay(0.5), act::call([layer] { FlorSuccessParticle(layer); }), act::delay(1.0),
         act::show(), act::call([layer] {
             playComparativoEffect("pc_apo_decidir", 1);
             FlorSuccessParticle2(layer);
         }),
         act::fadeIn(1.0), act::delay(rhythm.hold), act::call([afterHold] {
             if (afterHold) afterHold();
         }),
         act::delay(rhythm.linger), act::fadeOut(1.0), act::call([afterFade] {
             if (afterFade) afterFade();
         }),
         act::hide()}));
}
