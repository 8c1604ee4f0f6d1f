// The ready-go announcement, the step after it, and the panel's busy answers.
#include "level/DivideLayerPaddle.h"

#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
qe::Skeleton* pointingHand(float scale) {
    auto* hand = qe::Skeleton::create("spine/guide.skel", "spine/guide.atlas", scale);
    hand->setAnimation(0, "animation", true);
    return hand;
}
}  // namespace

void DivideLayerPaddle::ShowReadyGoComparativo() {
    playComparativoEffect("pc_tea_reunir", 1);
    uiTimeline_->play(0, 30, false);
    touchCatch_->setEnabled(false);
    readySkeleton_->setVisible(true);
    txReadyGo_->setVisible(true);
    txMovesLeft_->setVisible(false);
    txYouWin_->setVisible(false);
    txGoodLuck_->setVisible(false);
    introRunning_ = true;
    getShowGiftdelayConcorrencia();
    if (!guideSkeletonLeft_) {
        guideSkeletonLeft_ = pointingHand(0.7f);
        guideSkeletonLeft_->setPosition(120, 142);
        readyGoPanel_->addChild(guideSkeletonLeft_);
        guideSkeletonRight_ = pointingHand(0.7f);
        guideSkeletonRight_->setPosition(140, 142);
        readyGoPanel_->addChild(guideSkeletonRight_);
        readyGuideSkeleton_ = pointingHand(0.75f);
        readyGuideSkeleton_->setPosition(27, 35);
        readyAniPos_->addChild(readyGuideSkeleton_, 1);
    }
    readyGuideSkeleton_->setVisible(true);
    introPanel_->stopAllActions();
    introPanel_->runAction(qe::act::sequence({
        qe::act::delay(2.0),
        qe::act::call([this] { uiTimeline_->play(30, 60, false); }),
        qe::act::delay(0.7),
        qe::act::call([this] { applyPreLevelBoosters(); }),
        qe::act::delay(giftDelay_),
        qe::act::call([this] { nextStepAfterIntro(false); }),
    }));
}

// A touch on the board during the announcement shortens it, once.
void DivideLayerPaddle::BelgicaAvaliarGoPanelFast() {
    getShowGiftdelayConcorrencia();
    introPanel_->stopAllActions();
    uiTimeline_->play(30, 60, false);
    introPanel_->runAction(qe::act::sequence({
        qe::act::delay(0.8),
        qe::act::call([this] { applyPreLevelBoosters(); }),
        qe::act::delay(giftDelay_),
        qe::act::call([this] { nextStepAfterIntro(true); }),
    }));
}

// The boosters chosen before the level take their time to show before the next step.
float DivideLayerPaddle::getShowGiftdelayConcorrencia() {
    const float sight = getDefaultAtuacao("bUseSight", 0) != 0 ? 1.f : 0.f;
    const float lightning =
        getDefaultAtuacao("bUseLightning", 0) != 0 || getDefaultAtuacao("btn_lightning_free", 0) != 0 ? 1.f : 0.f;
    const float shots =
        getDefaultAtuacao("bUsePlayAddBubble", 0) != 0 || getDefaultAtuacao("btn_add_bubble_free", 0) != 0 ? 1.f : 0.f;
    giftDelay_ = 2.1f * (sight + 2.3f * lightning + shots);
    return giftDelay_;
}

void DivideLayerPaddle::applyPreLevelBoosters() {
    showToolHonolulu();
    updateTardeToolState(3);
    levelClockRunning_ = true;
    introRunning_ = false;
}

void DivideLayerPaddle::nextStepAfterIntro(bool shortened) {
    if (shortened && tipsGuidePending_) {
        tipsGuidePending_ = false;
        CopiadeTipsGuideTypePassado();
        return;
    }
    if (shortened && playGuidePending_) {
        playGuidePending_ = false;
        showPlayChaBuledechaIntroLayer(this);
        return;
    }
    const int level = levelIndex_;
    if (isDailyChallenge_) {
        checkOpenPapel();
        return;
    }
    const bool tipLevel = level == 2 || level == 5 || level == 8 || level == 11 || level == 15;
    if (tipLevel && (getExpressaoInt("showTipsGuideIndex_", -1) < level || level == 11)) {
        FormatoDefaultInt("showTipsGuideIndex_", level);
        tipsGuidePending_ = true;
        CopiadeTipsGuideTypePassado();
        return;
    }
    const bool guideLevel = level == 1 || level == 3 || level == 7 || level == 10;
    if (level == 0 || (guideLevel && getExpressaoInt("showPlayGuideIndex_", -1) < level)) {
        FormatoDefaultInt("showPlayGuideIndex_", level);
        playGuidePending_ = true;
        showPlayChaBuledechaIntroLayer(this);
        return;
    }
    checkOpenPapel();
}

// SEAM: the level's one-time tip (tips 2, 5, 8, 17 and 12 of levels 2, 5, 8, 11 and 15) opens
// here through the tips guide (EmdirecaoTipsGuideLayer).
void DivideLayerPaddle::CopiadeTipsGuideTypePassado() {}

// SEAM: the play guides 0 to 4 of levels 0, 1, 3, 7 and 10 open here (showPlayEntenderLongoLayer).
void DivideLayerPaddle::showPlayChaBuledechaIntroLayer(qe::Node*) {}

// True while the player may not aim: the announcement (whose first touch shortens it), a
// banner, or a start gift under way.
bool DivideLayerPaddle::CheckShowNotaPanel() {
    // SEAM: the super swap's note panel closes here, and a shown play guide or tip answers busy.
    bool busy = readyGoPanel_->isVisible();
    if (introRunning_) {
        busy = true;
        if (!introShortened_) {
            introShortened_ = true;
            BelgicaAvaliarGoPanelFast();
        }
    }
    if (giftPending_) busy = true;
    return busy;
}

bool DivideLayerPaddle::boardFree() const {
    return !introRunning_ && !readyGoPanel_->isVisible() && !giftPending_ && !outRoot_->isVisible();
}

// Whether the panel's buttons may act now.
bool DivideLayerPaddle::menuMudancaTouch() {
    return !boosterBarRefusesTaps() && !introRunning_ && !readyGoPanel_->isVisible() && !giftPending_ &&
           !outOfMovesOpen_;
}

// The back key: true while the panel keeps it (its level-failed flow or the out-of-moves dialog).
bool DivideLayerPaddle::checkExibicaoShowLayer() {
    // SEAM: a shown play guide, a waiting tip and the quit-level dialog take the key first.
    return failFlowStarted_ || outOfMovesOpen_;
}

// SEAM: the tips-guide arrow and the play intro close here after 1/3 s.
void DivideLayerPaddle::HideTopBarato() {}
