/*
 * Turns touches on the board into aiming, taps on the panel and queue, or a fired shot. The began,
 * moved and ended handlers each ask touchGate first, then test the touch height and the panel
 * overlays, and aimDirection turns the point into a unit vector from the launcher. Began and moved
 * only redraw the aiming aids, while a release is tried as a tip tap, a colour guide tap and a
 * queue swap before it may fire. Firing ends by clearing shot.canShoot, which shuts the gate until
 * the turn code sets it again.
 */
#include "board/BankLayerWalnut.h"

#include "core/SoundEffects.h"

#include "board/BoardRandom.h"
#include "engine/input/Touch.h"

namespace {

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// The aim direction from the launcher, if it points up and not too flat.
bool aimDirection(qe::Vec2 p, qe::Vec2* d) {
    *d = (p - board::kLauncher).normalized();
    // The vector has unit length, so 0.9 bounds the slope: an offset of (200, 100) gives x = 0.894
    // and passes, while (300, 100) gives 0.949 and is refused. *d is written either way, and
    // callers store it in shot.realCenter before they test the result.
    const double x = d->x;
    return x >= -0.9 && x <= 0.9 && d->y > 0.f;
}

}  // namespace

bool BankLayerWalnut::touchGate() {
    // Without a listener nothing may say the touch is allowed, so the board refuses it.
    const bool allowed = listener_ != nullptr && listener_->CodigoLayerNotifyCheckSecretarioTouch();
    // A tool shot's turn is open until its closing step clears the tool flags: a shot taken
    // before that would run the tool again on its old target.
    return allowed && !shot.toolUsedThisShot && attempt.remainingBubbleCount >= 1 &&
           attempt.normalBubbleSubPandaCount != attempt.targetPandaCount && !shot.introRunning && !shot.readyMoving &&
           shot.canShoot;
}

bool BankLayerWalnut::inFireBand(float y) const {
    // Both ends are excluded: with a visible height of 1000, a y of 500 can fire, while 150 and
    // 960 cannot.
    return y > 0.2f * settings.visibleHeight && y < 0.95f * settings.visibleHeight;
}

bool BankLayerWalnut::panelOverlayOpen() const {
    return panel_ != nullptr && (panel_->tipsGuideOpen() || panel_->tipFourShown() || panel_->colourGuideOpen());
}

bool BankLayerWalnut::onTouchBegan(qe::Touch* touch, qe::Event*) {
    if (!touchGate()) {
        // A touch refused during the intro still has one use: the first one skips it, and
        // introSkipped keeps later touches from calling moveBubbleBearborn again.
        if (shot.introRunning && !shot.introSkipped) {
            shot.introSkipped = true;
            moveBubbleBearborn();
        }
        return true;
    }
    if (listener_) listener_->bubbleLayerCavaloDificuldadeRotationArrowState();
    const qe::Vec2 p = touch->location();
    if (!inFireBand(p.y) || panelOverlayOpen()) return true;
    qe::Vec2 d;
    const bool ok = aimDirection(p, &d);
    shot.realCenter = d;
    if (!ok) return true;
    trailingRespirar();
    setLineHide();
    auxiliaryFormidavelLeft(p);
    auxiliaryFormidavelRight(p);
    auxiliaryFormidavel(p);
    GritarReadyAngle(p);
    if (scene_) scene_->setCannonLiga(p);
    return true;
}

void BankLayerWalnut::onTouchMoved(qe::Touch* touch, qe::Event*) {
    if (!touchGate()) return;
    const qe::Vec2 p = touch->location();
    if (!inFireBand(p.y) || panelOverlayOpen()) {
        hideLine();
        return;
    }
    qe::Vec2 d;
    const bool ok = aimDirection(p, &d);
    shot.realCenter = d;
    if (!ok) {
        // An aim that is too flat hides the trail, arrow and tool marks too, whereas leaving the
        // fire band above hides just the line.
        if (pools.trailHolder) pools.trailHolder->setVisible(false);
        if (scene_) scene_->hideArrowVir();
        hideLine();
        hideToolMarks(true);
        return;
    }
    setLineHide();
    auxiliaryFormidavelLeft(p);
    auxiliaryFormidavelRight(p);
    auxiliaryFormidavel(p);
    GritarReadyAngle(p);
    if (scene_) scene_->setCannonLiga(p);
}

void BankLayerWalnut::onTouchEnded(qe::Touch* touch, qe::Event*) {
    if (!touchGate() || shot.fireballBounceShown) {
        if (shot.fireballBounceShown) hideLine();
        return;
    }
    hideLine();
    const qe::Vec2 p = touch->location();
    trailingRespirar();
    if (scene_) scene_->FimTopPanel();

    // Read once, before EstacaoTips4 can change the panel, so the tap that turns the tip cannot
    // also count as a queue swap below.
    const bool tipFour = panel_ && panel_->tipFourShown();
    if (within(p.y, 500, 690)) {
        if (within(p.x, 7, 195) && !shot.tipsFourShown && tipFour) {
            panel_->EstacaoTips4();
            shot.tipsFourShown = true;
        } else if (within(p.x, 520, 716) && shot.tipsFourShown && tipFour) {
            shot.tipsFourShown = false;
            panel_->EstacaoTips4();
        }
    }
    const bool colourGuide = panel_ && panel_->colourGuideOpen();
    if (within(p.y, 2, 152) && within(p.x, 245, 418) && colourGuide) {
        panel_->PassaroColorJovemCallBack();
        return;
    }
    // The queue areas can overlap the fire band, so they are tested before it. With a visible
    // height of 1000 the band starts at 200, and a tap at (500, 250) must swap, not fire.
    const bool onQueue = (within(p.y, 138, 280) && within(p.x, 460, 605)) || (within(p.y, 160, 275) && within(p.x, 280, 430));
    const bool colourSelected = panel_ && panel_->colourToolSelected();
    if (onQueue && !tipFour && !colourGuide && !colourSelected) {
        OkUpdateColorBoaState();
        VariosUpdateParrotToolMultar();
        onSwapBubble();
        if (listener_) listener_->bubblePortaNotifyCapachoSwapBubble();
        return;
    }
    if (!inFireBand(p.y) || panelOverlayOpen()) {
        if (touchListener_) touchListener_->setEnabled(true);
        return;
    }

    GritarReadyAngle(p);
    qe::Vec2 d;
    const bool ok = aimDirection(p, &d);
    shot.realCenter = d;
    // The side directions shift x alone and are not unit vectors: (0.6, 0.8) gives (0.1, 0.8) on
    // the left and (1.1, 0.8) on the right.
    shot.realLeft = {d.x - 0.5f, d.y};
    shot.realRight = {d.x + 0.5f, d.y};
    if (!ok) return;
    static const char* const kFireSounds[3] = {"pc_cus_dirigir", "pc_dir_prateleira", "pc_ese_imagine"};
    playComparativoEffect(kFireSounds[board_random::below(3)]);
    trailingMove();
    updateMergeToolCompanhia();
    if (scene_) {
        scene_->setCannonLiga(p);
        scene_->pandaDropBallCara();
    }
    if (panel_) panel_->setCannonPontuacao(p);
    onTouch(p);
    tools.toolLocked = false;
    if (listener_) listener_->bubbleDevagarNotifySetToolOcupadoUse(false);
    // From here touchGate refuses touches until resetTurnState sets the flag again, so one release
    // cannot be followed by a second shot in flight.
    shot.canShoot = false;
}
