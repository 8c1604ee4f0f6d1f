// The pandas freed, the shots left and their flying markers, and the aim-rotation hint.
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "core/SceneGlobals.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Label.h"

// Runs the short animations around the two counters of the level and the hint arrow. Numbers go to
// their labels at once, while motion is built as action sequences on long-lived labels or on
// temporary sprites that remove themselves at the end. Two running flags keep the icon wobble and
// the saved text from restarting mid-way; the last step of each sequence clears its flag. The shot
// count switches between two labels so that one shows at a time, and the arrow passes from a
// fade-out to an endless loop.
void DivideLayerPaddle::RotuloTargetPandaNum(int freed) {
    // Label and stored count change before the running test, so a panda freed during a wobble
    // still counts on screen.
    showNumber(freedLabel_, "%d", freed);
    freedCount_ = freed;
    if (targetWobbleRunning_) return;
    targetWobbleRunning_ = true;
    pandaIcon_->stopAllActions();
    // The turns below are relative and cancel out (-15 + 30 - 30 + 15 = 0), so starting from 0
    // leaves the icon upright.
    pandaIcon_->setRotation(0);
    pandaIcon_->runAction(qe::act::sequence({
        qe::act::spawn({qe::act::scaleTo(0.3, 1.2f),
                        qe::act::sequence({qe::act::rotateBy(0.1, -15.f), qe::act::rotateBy(0.2, 30.f)})}),
        qe::act::spawn({qe::act::scaleTo(0.3, 1.f),
                        qe::act::sequence({qe::act::rotateBy(0.2, -30.f), qe::act::rotateBy(0.1, 15.f)})}),
        qe::act::call([this] { targetWobbleRunning_ = false; }),
    }));
}

// A freed panda flies to the counter: t = 0.002 x the distance.
void DivideLayerPaddle::ShowExpressaoPandaAni(qe::Vec2 from, qe::Vec2 to, float delay) {
    auto* panda = qe::Sprite::createWithFrameName("BabyPanda.png");
    panda->setPosition(from);
    // Stays hidden at the start point until the delay has passed.
    panda->setVisible(false);
    panda->setScale(0.1f);
    addChild(panda, 100);
    // A distance of 500 gives t = 1 s. The two scalings take 0.25 t and 0.5 t, so the panda covers
    // the last quarter of the way at normal size.
    const double t = 0.002 * from.distance(to);
    // A fixed point, independent of the target passed in; a caller that changes the target has to
    // change this too.
    const qe::Vec2 burstAt{530.14f, is_18Aro() ? 1355.89f : 1195.89f};
    panda->runAction(qe::act::sequence({
        qe::act::delay(delay),
        qe::act::show(),
        qe::act::scaleTo(0.3, 1.3f),
        qe::act::delay(0.1),
        qe::act::spawn({qe::act::sequence({qe::act::scaleTo(0.25 * t, 2.f), qe::act::scaleTo(0.5 * t, 1.f)}),
                        qe::act::moveTo(t, to)}),
        qe::act::hide(),
        qe::act::call([this, burstAt] {
            // Added to the layer and not to the panda, which removes itself in the next step and
            // would take the burst with it.
            auto* burst = qe::ParticleSystem::createWithDefinition(particleDefs_[4], "pt_imp_praise.plist");
            burst->setAnchor({0.5f, 0.5f});
            burst->setPosition(burstAt);
            burst->setRemoveWhenFinished(true);
            addChild(burst, 100);
        }),
        qe::act::removeSelf(),
    }));
}

void DivideLayerPaddle::ShowPandaBeComparacao() {
    pandaSavedText_->setPosition(360, is_18Aro() ? 760.f : 600.f);
    if (pandaSavedRunning_) return;
    pandaSavedRunning_ = true;
    pandaSavedText_->stopAllActions();
    // The closing fade-in runs while the text is hidden and undoes the fade-out, so the next show
    // starts opaque. The 70 units of rise are undone by the position set at the top of the method.
    pandaSavedText_->runAction(qe::act::sequence({
        qe::act::show(),
        qe::act::scaleTo(0.1, 1.15f),
        qe::act::scaleTo(0.1, 1.f),
        qe::act::spawn({qe::act::moveBy(1.0, {0, 70}), qe::act::fadeOut(1.0)}),
        qe::act::hide(),
        qe::act::fadeIn(0.01),
        qe::act::call([this] { pandaSavedRunning_ = false; }),
    }));
}

// Five shots or fewer pulse in the warning style until a larger count or a plain update.
void DivideLayerPaddle::OutroRemainingBubbleCount(int count, bool plain) {
    shotsLeft_ = count;
    // With plain set, even a count of 3 uses the ordinary label.
    if (count > 5 || plain) {
        remainRedLabel_->setVisible(false);
        remainLabel_->setVisible(true);
        showNumber(remainLabel_, "%d", count);
        remainLabel_->stopAllActions();
        // Two-digit counts are drawn smaller: 10 settles at scale 1, 9 at 1.2.
        const bool big = count > 9;
        remainLabel_->runAction(qe::act::sequence({
            qe::act::scaleTo(0.11, big ? 0.9f : 1.1f),
            qe::act::scaleTo(0.11, big ? 1.05f : 1.25f),
            qe::act::scaleTo(0.11, big ? 0.9f : 1.1f),
            qe::act::scaleTo(0.1, big ? 1.f : 1.2f),
        }));
        return;
    }
    remainLabel_->setVisible(false);
    remainRedLabel_->setVisible(true);
    showNumber(remainRedLabel_, "%d", count);
    // The pulse below never ends by itself, so the previous one must be stopped before a new one
    // starts.
    remainRedLabel_->stopAllActions();
    remainRedLabel_->runAction(qe::act::repeatForever(qe::act::sequence({
        qe::act::scaleTo(0.15, 0.65f),
        qe::act::scaleTo(0.15, 1.2f),
        qe::act::scaleTo(0.11, 0.9f),
        qe::act::scaleTo(0.11, 1.05f),
        qe::act::scaleTo(0.11, 0.9f),
        qe::act::scaleTo(0.1, 1.f),
        qe::act::delay(1.0),
    })));
}

// Each call restarts the "+n" label from scratch. Scale and position are reset because an earlier
// run leaves it at half size at the end of its jump, and the fade-in brings back the opacity that
// the fade-out took.
void DivideLayerPaddle::showAddAtuacaoCountOutro(int count) {
    showNumber(addCountLabel_, "+%d", count);
    addCountLabel_->stopAllActions();
    addCountLabel_->setScale(0.2f);
    addCountLabel_->setPosition(-2.76f, 35.11f);
    addCountLabel_->runAction(qe::act::sequence({
        qe::act::show(),
        qe::act::spawn({qe::act::sequence({qe::act::scaleTo(0.3, 1.f), qe::act::scaleTo(0.4, 0.5f)}),
                        qe::act::fadeIn(0.3), qe::act::jumpTo(0.7, {-53.5f, -4.5f}, 70.f, 1)}),
        qe::act::fadeOut(0.2),
        qe::act::hide(),
    }));
}

void DivideLayerPaddle::EsculturadegeloBadBoonRemainingGelo(float delay, bool add, qe::Vec2 from, qe::Vec2 to,
                                                           float duration) {
    auto* marker = qe::Sprite::createWithFrameName(add ? "remainingCountAdd.png" : "remainingCountSub.png");
    marker->setPosition(from);
    marker->setVisible(false);
    marker->setScale(0.5f);
    marker->setUserInt(add ? 1 : 0);
    addChild(marker, 20);
    marker->runAction(qe::act::sequence({
        qe::act::show(),
        qe::act::scaleTo(0.2, 1.f),
        qe::act::delay(delay),
        qe::act::moveTo(duration, to),
        qe::act::scaleTo(0.3, 0.f),
        qe::act::hide(),
        qe::act::removeSelf(),
    }));
}

// Fades a visible arrow out and restarts its loop after a 3 s pause. A hidden arrow is left alone,
// so a loop that is in its own pause simply continues. The repeat never reaches a second round,
// because RunRotationIcebergAni stops every action on the arrow. The turn of 81 degrees in 0.9 s
// keeps the loop's speed of 90 degrees per second.
void DivideLayerPaddle::UpdateRotationSorveteState() {
    if (!rotationArrow_->isVisible()) return;
    rotationArrow_->stopAllActions();
    rotationArrow_->runAction(qe::act::repeatForever(qe::act::sequence({
        qe::act::spawn({qe::act::rotateBy(0.9, 81.f), qe::act::fadeOut(0.9)}),
        qe::act::hide(),
        qe::act::delay(3.0),
        qe::act::call([this] { RunRotationIcebergAni(); }),
    })));
}

// One round takes 9 s: 6 s of turning, matched by the fades and hold (0.5 + 5 + 0.5), then 3 s
// hidden.
void DivideLayerPaddle::RunRotationIcebergAni() {
    rotationArrow_->stopAllActions();
    rotationArrow_->runAction(qe::act::repeatForever(qe::act::sequence({
        qe::act::show(),
        qe::act::spawn({qe::act::rotateBy(6.0, 540.f),
                        qe::act::sequence({qe::act::fadeIn(0.5), qe::act::delay(5.0), qe::act::fadeOut(0.5)})}),
        qe::act::hide(),
        qe::act::delay(3.0),
    })));
}
