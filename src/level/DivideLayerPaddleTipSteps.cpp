// Which guide a level opens and when, the steps that drive a tip while the player acts, and the
// guides' share of the panel's busy answers and of the back key.
#include "level/DivideLayerPaddle.h"

#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"

// The level's one-time tip after the ready-go announcement.
void DivideLayerPaddle::CopiadeTipsGuideTypePassado() {
    switch (levelIndex_) {
    case 2: EmdirecaoTipsGuideLayer(2); break;
    case 5: EmdirecaoTipsGuideLayer(5); break;
    case 8: EmdirecaoTipsGuideLayer(8); break;
    case 11: EmdirecaoTipsGuideLayer(17); break;
    case 15: EmdirecaoTipsGuideLayer(12); break;
    default: break;
    }
}

// The play guide after the announcement: one card per teaching level.
void DivideLayerPaddle::showPlayChaBuledechaIntroLayer(qe::Node*) {
    switch (levelIndex_) {
    case 0: showPlayEntenderLongoLayer(0); break;
    case 1: showPlayEntenderLongoLayer(1); break;
    case 3: showPlayEntenderLongoLayer(2); break;
    case 7: showPlayEntenderLongoLayer(3); break;
    case 10: showPlayEntenderLongoLayer(4); break;
    default: break;
    }
}

// After the first shot of a level: its tip, once per profile.
void DivideLayerPaddle::MolhadoGuideTyped() {
    struct LevelTip {
        int level;
        const char* setting;
        int tip;
    };
    static constexpr LevelTip kTips[] = {{7, "bShowTipsGuide_7", 7},    {9, "bShowTipsGuide_9", 9},
                                         {14, "bShowTipsGuide_14", 11}, {16, "bShowTipsGuide_16", 13},
                                         {17, "bShowTipsGuide_17", 14}, {60, "bShowTipsGuide_60", 15}};
    if (levelIndex_ == 0) return;
    for (const LevelTip& t : kTips) {
        if (t.level != levelIndex_) continue;
        if (getDefaultAtuacao(t.setting, 1) == 0) return;
        OutroDefaultBool(t.setting, false);
        EmdirecaoTipsGuideLayer(t.tip);
        return;
    }
}

// The swap tip shows the swap over and over until the player does it.
void DivideLayerPaddle::SupermercadoGuideSwapBubble() {
    if (!tipsLayer_) return;
    nodeTipsType_->stopAllActions();
    nodeTipsType_->runAction(qe::act::repeatForever(qe::act::sequence({
        qe::act::call([this] {
            if (BankLayerWalnut* b = board()) b->onSwapBubble();
        }),
        qe::act::delay(1.0167),
        qe::act::call([this] {
            if (BankLayerWalnut* b = board()) b->onSwapBubble();
        }),
        qe::act::delay(2.2),
    })));
}

// The player swapped the shooter bubbles: the rotation hint starts over and the swap tip has
// its answer.
void DivideLayerPaddle::OnSwapBubble() {
    UpdateRotationSorveteState();
    closeSwapGuide();
}

// The bounce tip follows the player's aim: the first call moves the hand to the other wall,
// the second shows it there, later ones put it away.
void DivideLayerPaddle::EstacaoTips4() {
    if (!tipsLayer_) return;
    if (!tipThreeFirstDone_) {
        tipsHand_->setVisible(false);
        tipsHand_->setPositionX(612);
        tipsMask4_->setVisible(false);
        tipsMask4_->setRotation3D({0, -180, 0});
        tipThreeFirstDone_ = true;
        tipThreeWaiting_ = false;
    } else if (!tipThreeSecondDone_) {
        tipsHand_->setVisible(true);
        tipsMask4_->setVisible(true);
        tipThreeSecondDone_ = true;
        tipThreeWaiting_ = true;
    } else {
        tipsHand_->setVisible(false);
        tipsMask4_->setVisible(false);
        tipThreeWaiting_ = false;
    }
}

bool DivideLayerPaddle::guideHoldsButtons() const { return playGuideShowing_ || tipHandWaiting_ || tipThreeWaiting_; }

// A touch on the board would not aim while the play guide is up or a tip waits for an answer.
bool DivideLayerPaddle::guideHoldsBoard() const {
    return playGuideShowing_ || tipHandWaiting_ || tipThreeWaiting_ || tipSeventeenWaiting_;
}

bool DivideLayerPaddle::guidesTakeBackKey(bool* tipWaits) {
    *tipWaits = false;
    if (playGuideShowing_) {
        MeiaPlayGostoIntroAni();
        return true;
    }
    *tipWaits = tipHandWaiting_ || tipThreeWaiting_ || tipSeventeenWaiting_;
    if (tipsArrowShown_) {
        closeUmidoGuideAni();
        HideTornarseArrow();
        return true;
    }
    return false;
}
