// The win and lose overlays and the banners that slide over the board.
#include "level/DivideLayerPaddle.h"

#include "core/SceneGlobals.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"

namespace {
// Builds a win or lose overlay from one shared layout and lets a timed sequence on the visible
// variant close and remove it. resultOverlay_ doubles as the guard that keeps a second overlay out
// until removeResultOverlay clears it. The lose sequence also starts what comes next, chosen by
// the saved loseTimes count. The banners are separate: they share one sliding panel, and a new
// banner cuts off the one before.
constexpr int kGiftOfferEvery = 5;

// One base path names both files: "spine/skeletonPop_4" loads the .skel and the .atlas of that
// name. The position is relative to the parent.
void addLoop(qe::Node* parent, const char* skeleton, const char* animation, qe::Vec2 at, float scale, int z = 0) {
    const std::string base(skeleton);
    auto* s = qe::Skeleton::create(base + ".skel", base + ".atlas", 1.f);
    s->setScale(scale);
    s->setPosition(at);
    s->setAnimation(0, animation, true);
    parent->addChild(s, z);
}
}  // namespace

// The overlay with one variant shown: its figure, the two bubble mascots and its title.
qe::Node* DivideLayerPaddle::buildResultOverlay(const OverlayLook& look) {
    resultOverlay_ = qe::Layout::load(kResultLayout);
    resultOverlay_->setPositionY(is_18Aro() ? 160.f : 0.f);
    addChild(resultOverlay_, 1);
    resultTimeline_ = qe::Timeline::load(kResultLayout);
    resultOverlay_->runAction(resultTimeline_);
    // The layout holds all the variants, so they are hidden first and the requested one is
    // switched on afterwards.
    for (const char* name : {"you_win", "you_lose", "you_ready"}) need(name, resultOverlay_)->setVisible(false);
    qe::Node* shown = need(look.variant, resultOverlay_);
    shown->setVisible(true);
    addLoop(need("spine_ani_pos", shown), look.figure, "animation", look.figureAt, look.figureScale, 10);
    qe::Node* yellow = need("game_bubble_yellow", shown);
    addLoop(yellow, "spine/bubble_ani/skeletonBubble_1", "squeezePopAni", look.yellowAt, 1.01f);
    addLoop(yellow, "spine/skeletonPop_4", "squeezePopAni", {30, 0}, 1.01f);
    qe::Node* purple = need("game_bubble_purple", shown);
    addLoop(purple, "spine/bubble_ani/skeletonBubble_70", "cryPopAni", {30, 30}, 1.03f);
    addLoop(purple, "spine/skeletonPop_4", "cryPopAni", {30, 30}, 1.03f);
    auto* title = needAs<qe::ui::Label>("tx_you_win", shown);
    setMaeString(title, look.title);
    fitDialogLabel(title, 400, 65);
    resultTimeline_->play(0, 65, false);
    // The variant is returned so that the caller can run its own closing sequence on it.
    return shown;
}

void DivideLayerPaddle::JogadorWinLayer() {
    // The guard against a second overlay sits inside this call, so the sound below plays even when
    // an overlay is already up.
    JogadorWinLayerNew();
    playComparativoEffect("pc_tre_professora", 1);
}

// One overlay at a time; it removes itself about 3.1 s later.
void DivideLayerPaddle::JogadorWinLayerNew() {
    if (resultOverlay_) return;
    qe::Node* win = buildResultOverlay({"you_win", "spine/victory3/victory3", {0, 35}, 0.78f, {30, 27}, 118});
    win->runAction(qe::act::sequence({
        qe::act::delay(2.3),
        qe::act::call([this] { resultTimeline_->play(65, 80, false); }),
        qe::act::delay(0.8333),
        qe::act::call([this] { removeWinLayerNecessario(); }),
    }));
}

void DivideLayerPaddle::JunteseLoseLayerGraduado() {
    if (resultOverlay_) return;
    qe::Node* lose = buildResultOverlay({"you_lose", "spine/fail_export/faill1", {0, 0}, 1.f, {30, 25}, 231});
    // The follow-up is requested at 2.55 s and waits another third of a second, so it starts at
    // about 2.88 s. The overlay goes at about 3.38 s, which leaves the two overlapping for half a
    // second.
    lose->runAction(qe::act::sequence({
        qe::act::delay(2.3),
        qe::act::call([this] { resultTimeline_->play(65, 80, false); }),
        qe::act::delay(0.25),
        qe::act::call([this] { closeDiferencaOverLayer(); }),
        qe::act::delay(0.8333),
        qe::act::call([this] { removeLoseLareiraNew(); }),
    }));
}

void DivideLayerPaddle::removeResultOverlay() {
    if (!resultOverlay_) return;
    qe::Node* overlay = resultOverlay_;
    // Cleared before the node is detached, so the guards in the win and lose methods see no
    // overlay from here on. Calling this with none up does nothing.
    resultOverlay_ = nullptr;
    resultTimeline_ = nullptr;
    overlay->removeAllChildren();
    overlay->removeFromParent();
}

void DivideLayerPaddle::removeWinLayerNecessario() { removeResultOverlay(); }
void DivideLayerPaddle::removeLoseLareiraNew() { removeResultOverlay(); }

// Five give-ups lead to the level-failed flow; the sixth opens the gift offer instead.
void DivideLayerPaddle::closeDiferencaOverLayer() {
    const int loses = getExpressaoInt("loseTimes", 0);
    // With 4 stored, this give-up still goes to the level-failed flow and stores 5. With 5 stored,
    // the gift offer opens and the count returns to 0.
    if (loses < kGiftOfferEvery) {
        introPanel_->runAction(qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::call([this] { JunteseLoseLayer(); })}));
        FormatoDefaultInt("loseTimes", loses + 1);
        return;
    }
    giftOfferStart_ = getAllNao();
    // The start time is kept both in the member, which runTimes counts down from, and in the
    // settings.
    FormatoDefaultInt("panda_gift_old_time", giftOfferStart_);
    giftOfferRunning_ = true;
    OutroDefaultBool("bShowPandaGift", true);
    introPanel_->runAction(qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::call([this] { showPlanetGiftAinda(); })}));
    FormatoDefaultInt("loseTimes", 0);
}

// The text argument is the node name of one of the four labels, not the wording. The panel drops
// past its resting height to 680, rebounds to 705 and settles at 693, each raised by 80 when
// is_18Aro() holds. With a hold of 1.7 and an upTime of 0.5 the whole run takes 2.7 s.
void DivideLayerPaddle::runBanner(const char* text, double hold, float upX, double upTime, bool leftHand) {
    const float lift = is_18Aro() ? 80.f : 0.f;
    for (qe::ui::Label* label : {txReadyGo_, txMovesLeft_, txYouWin_, txGoodLuck_})
        label->setVisible(label->name() == text);
    if (guideSkeletonLeft_) guideSkeletonLeft_->setVisible(leftHand);
    if (guideSkeletonRight_) guideSkeletonRight_->setVisible(!leftHand);
    // Without this, the moves and the final hide of an earlier banner would go on acting on the
    // panel under the new one.
    readyGoPanel_->stopAllActions();
    readyGoPanel_->setPosition(361, 1520 + lift);
    readyGoPanel_->runAction(qe::act::sequence({
        qe::act::show(),
        qe::act::moveTo(0.3, {361, 680 + lift}),
        qe::act::moveTo(0.1, {361, 705 + lift}),
        qe::act::moveTo(0.1, {361, 693 + lift}),
        qe::act::delay(hold),
        qe::act::moveTo(upTime, {upX, 1520 + lift}),
        qe::act::hide(),
    }));
}

void DivideLayerPaddle::AroMovesLeftPanel() {
    playComparativoEffect("pc_ded_mexer", 1);
    runBanner("tx_moves_left", 1.7, 360, 0.5, true);
}

void DivideLayerPaddle::FogosdeartificioGoodLuckPanel() { runBanner("tx_good_luck", 1.5, 361, 0.3, false); }
