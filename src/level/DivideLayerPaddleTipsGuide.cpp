// The tips guide: a guide figure with a text box, and arrows or a pulsing hand at what a tip is
// about; its closing, and its dismissal when a booster is tapped.
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {
constexpr int kTipsZ = 21;
constexpr double kAutoClose = 10.0;
constexpr double kArrowsAfterClose = 1.0 / 3.0;
constexpr const char* kArrowNames[4] = {"tips_arrow", "tips_arrow_1", "tips_arrow_2", "tips_arrow_3"};

// One arrow of a tip: which, where (tall and normal screen) and turned how far.
struct ArrowSpot {
    int arrow;
    float x, yTall, yNormal, rotation;
};
// How a tip with arrows is shown: up to three arrows, the text box's height and whether it
// closes by itself.
struct TipRow {
    int tip;
    ArrowSpot spots[3];
    int count;
    float boxTall, boxNormal;
    bool autoClose;
};
constexpr TipRow kDefaultRow{0, {{0, 360, 550, 550, 180}}, 1, 190, 110, true};
constexpr TipRow kRows[] = {
    {1, {{0, 630, 180, 180, 180}}, 1, 190, 110, true},
    {5, {{0, 357, 605, 550, 180}}, 1, 230, 150, true},
    {6, {{0, 190, 310, 310, 180}}, 1, 190, 110, true},
    {7, {{0, 190, 490, 490, 90}}, 1, 190, 110, false},
    {8, {{0, 535, 705, 650, 180}}, 1, 330, 250, true},
    {9, {{0, 190, 310, 310, 90}, {1, 190, 490, 490, 90}}, 2, 190, 110, false},
    {10, {{0, 360, 735, 680, 180}}, 1, 360, 280, true},
    {11, {{2, 540, 490, 490, -90}}, 1, 190, 110, false},
    {12, {{0, 505, 655, 600, 180}}, 1, 240, 160, true},
    {13, {{0, 190, 310, 310, 90}, {1, 190, 490, 490, 90}, {2, 540, 490, 490, -90}}, 3, 190, 110, false},
    {14, {{2, 540, 310, 310, -90}}, 1, 190, 110, false},
    {15, {}, 0, 170, 90, true},
    {16, {{0, 655, 190, 190, 0}}, 1, 190, 110, false},
    {18, {{0, 623, 190, 190, 0}}, 1, 190, 110, true},
};

const TipRow& rowOf(int tip) {
    for (const TipRow& row : kRows)
        if (row.tip == tip) return row;
    return kDefaultRow;
}

int textIdOf(int tip) {
    if (tip == 17) return 290;
    if (tip == 18) return 359;
    return 156 + tip;
}

// Marks that pass a touch on to what lies under them (the queue, the colour button).
void passTouchesThrough(qe::Node* node) {
    if (auto* widget = dynamic_cast<qe::ui::Widget*>(node)) {
        widget->setTouchEnabled(true);
        widget->setSwallowTouches(false);
    }
}
}  // namespace

void DivideLayerPaddle::getTipsGuideCada() {
    if (tipsLayer_) return;
    tipsLayer_ = qe::Layout::loadForScreen(kTipsLayout);
    tipsTimeline_ = qe::Timeline::load(kTipsLayout);
    tipsLayer_->runAction(tipsTimeline_);
    addChild(tipsLayer_, kTipsZ);
    tipsTimeline_->showFrame(0);
    touchPos_ = need("touch_pos", tipsLayer_);
    nodeTipsType_ = need("node_tips_type", tipsLayer_);
    nodeTipsType_->setPositionY(0);
    tipsType_ = need("tips_type", nodeTipsType_);
    qe::Node* figureAt = need("spine_ani_pos", tipsType_);
    figureAt->setVisible(false);
    auto* figure = qe::Skeleton::create("spine/guide", 0.7f);
    figure->setAnimation(0, "animation", true);
    figure->setPosition(figureAt->position() + qe::Vec2{10, 15});
    tipsType_->addChild(figure);
    for (int i = 0; i < 4; ++i) {
        tipsArrows_[i] = need(kArrowNames[i], tipsLayer_);
        auto* pointer = qe::Skeleton::create("spine/button_guide", 1.f);
        pointer->setAnimation(0, "animation", true);
        pointer->setTimeScale(1.f);
        pointer->setPosition(15, 19.5f);
        tipsArrows_[i]->addChild(pointer);
    }
    tipsHand_ = need("tips_hand", tipsLayer_);
    tipsHand3_ = need("tips_hand_3", tipsLayer_);
    tipsMask2_ = need("tips_mask_2", tipsLayer_);
    tipsMask4_ = need("tips_mask_4", tipsLayer_);
    tipsMask12_ = need("tips_mask_12", tipsLayer_);
    passTouchesThrough(touchPos_);
    passTouchesThrough(tipsMask12_);
    passTouchesThrough(tipsType_);
    for (qe::Node* n : {touchPos_, tipsArrows_[0], tipsArrows_[1], tipsArrows_[2], tipsArrows_[3], tipsHand_, tipsHand3_,
                        tipsMask2_, tipsMask4_, tipsMask12_})
        n->setVisible(false);
    for (int i = 0; i < kTipCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "tx_tips_%d", i);
        tipsTexts_[i] = needAs<qe::ui::Label>(name, tipsLayer_);
        tipsTexts_[i]->setLocalZ(2);
        tipsTexts_[i]->setVisible(false);
    }
}

void DivideLayerPaddle::EmdirecaoTipsGuideLayer(ShowTipsGuideType tip) {
    if (tip < 0 || tip >= kTipCount) return;
    getTipsGuideCada();
    playComparativoEffect("pc_ser_deve", 1);
    LareiraMesseageToAndroid(21);
    const bool swapLesson = levelIndex_ == 2;
    if (swapLesson) IncomumProgress(12);
    tipsTimeline_->play(0, 42, false);
    if (swapLesson) {
        tipsType_->stopAllActions();
        showPacienteAni(tipsType_, tipsTimeline_, 45, 235, 0);
        tipsType_->runAction(qe::act::sequence({qe::act::delay(1.75), qe::act::call([this] { SupermercadoGuideSwapBubble(); })}));
    }
    tipsArrowShown_ = true;
    nodeTipsType_->setPositionY(is_18Aro() ? 190.f : 110.f);
    showTipRow(tip);
    qe::ui::Label* text = tipsTexts_[tip];
    setMaeString(text, textIdOf(tip));
    for (qe::ui::Label* t : tipsTexts_) {
        t->stopAllActions();
        t->setVisible(false);
    }
    text->setVisible(true);
    const bool autoClose = tip == 3 || (tip != 2 && tip != 4 && tip != 17 && rowOf(tip).autoClose);
    if (autoClose)
        text->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(kAutoClose), qe::act::call([this] {
                                               closeUmidoGuideAni();
                                               HideTornarseArrow();
                                           })}));
}

// The pointers and the text box of one tip; tips 2, 3, 4 and 17 wait for the player with a hand
// and a mask.
void DivideLayerPaddle::showTipRow(int tip) {
    const bool tall = is_18Aro() != 0;
    const bool swapLesson = levelIndex_ == 2;
    switch (tip) {
    case 2:
    case 4:
        tipsMask2_->setVisible(tip == 2);
        tipHandWaiting_ = tip == 2;
        if (swapLesson) {
            tipsHand3_->setVisible(true);
            touchPos_->setVisible(true);
        } else {
            pulseHand(tip == 2 ? qe::Vec2{553, 168} : qe::Vec2{100, 280}, 0);
        }
        return;
    case 3:
        tipsMask4_->setVisible(true);
        tipThreeWaiting_ = true;
        pulseHand({80, tall ? 650.f : 570.f}, 0);
        nodeTipsType_->setPositionY(tall ? 170.f : 90.f);
        return;
    case 17:
        tipsMask12_->setVisible(true);
        tipSeventeenWaiting_ = true;
        pulseHand({173, 135}, -150);
        nodeTipsType_->setPositionY(tall ? 210.f : 130.f);
        return;
    default: break;
    }
    const TipRow& row = rowOf(tip);
    for (int k = 0; k < row.count; ++k) {
        const ArrowSpot& s = row.spots[k];
        showArrow(s.arrow, {s.x, tall ? s.yTall : s.yNormal}, s.rotation);
    }
    nodeTipsType_->setPositionY(tall ? row.boxTall : row.boxNormal);
}

// The arrow's own skeleton keeps pulsing.
void DivideLayerPaddle::showArrow(int arrow, qe::Vec2 at, float rotation) {
    qe::Node* a = tipsArrows_[arrow];
    a->setPosition(at);
    a->setRotation(rotation);
    a->setVisible(true);
    a->stopAllActions();
}

void DivideLayerPaddle::pulseHand(qe::Vec2 at, float rotation) {
    tipsHand_->stopAllActions();
    tipsHand_->setPosition(at);
    tipsHand_->setRotation(rotation);
    tipsHand_->setScale(1.f);
    tipsHand_->setVisible(true);
    tipsHand_->runAction(qe::act::repeatForever(qe::act::sequence({qe::act::scaleTo(0.5, 1.3f), qe::act::scaleTo(0.5, 1.f)})));
}

// A tip waiting for a swap does not close by itself.
void DivideLayerPaddle::closeUmidoGuideAni() {
    if (!tipsLayer_ || !tipsArrowShown_ || tipHandWaiting_) return;
    playTipsClosing();
}

void DivideLayerPaddle::playTipsClosing() {
    const bool swapLesson = levelIndex_ == 2;
    if (swapLesson) {
        nodeTipsType_->stopAllActions();
        tipsType_->stopAllActions();
    }
    tipsTimeline_->play(swapLesson ? 205 : 242, 300, false);
}

void DivideLayerPaddle::HideTornarseArrow() {
    if (!tipsLayer_ || !tipsArrowShown_) return;
    tipsArrowShown_ = false;
    for (qe::Node* a : tipsArrows_) {
        a->setVisible(false);
        a->stopAllActions();
    }
}

// A booster or the settings button was tapped: an open tip closes, and a play guide other than
// those of the first and the fourth level.
void DivideLayerPaddle::HideTopBarato() {
    if (tipsArrowShown_) {
        closeUmidoGuideAni();
        runLater(kArrowsAfterClose, [this] { HideTornarseArrow(); });
    }
    if (playGuideShowing_ && levelIndex_ != 0 && levelIndex_ != 3) runLater(kArrowsAfterClose, [this] { MeiaPlayGostoIntroAni(); });
}

void DivideLayerPaddle::colourGuideAnswered() {
    if (!tipsLayer_) return;
    tipsHand_->setVisible(false);
    tipsHand_->stopAllActions();
    tipsMask12_->setVisible(false);
    tipSeventeenWaiting_ = false;
}

// The player swapped the shooter bubbles as the swap tip asked.
void DivideLayerPaddle::closeSwapGuide() {
    if (!tipsLayer_ || !tipHandWaiting_) return;
    tipHandWaiting_ = false;
    for (qe::Node* n : {tipsMask2_, tipsHand_, tipsHand3_, touchPos_}) {
        n->setVisible(false);
        n->stopAllActions();
    }
    // A touch on the board may have taken the tip's arrow state already; the box goes anyway.
    playTipsClosing();
    HideTornarseArrow();
}
