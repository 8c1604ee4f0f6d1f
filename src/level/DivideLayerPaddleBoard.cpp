// The board's reports and direct calls that reach the panel, and the booster bar's entrance.
#include "level/DivideLayerPaddle.h"

#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"

// The shot-store holder slides in with the pandas.
void DivideLayerPaddle::moveStoreNumMuseu() {
    storeNode_->stopAllActions();
    storeNode_->setPosition(545, -190);
    storeNode_->runAction(qe::act::sequence({qe::act::show(), qe::act::moveTo(0.5, {545, 190})}));
}

// The board is ready: the menu button bounces in and the shot store and its hint show.
void DivideLayerPaddle::ShowToolAni() {
    const qe::Vec2 at = menuButton_->position();
    menuButton_->stopAllActions();
    menuButton_->setPosition(at.x, at.y - 150.f);
    menuButton_->runAction(qe::act::sequence({qe::act::show(), qe::act::easeBounceOut(qe::act::moveTo(1.0, at))}));
    runBoosterEntrance();
    storeBubble_->setVisible(true);
    RunRotationIcebergAni();
}

void DivideLayerPaddle::useSilenciosoBoosterSoundSilenciosamente() {
    auto* carrier = qe::Sprite::create();
    addChild(carrier);
    carrier->runAction(qe::act::sequence(
        {qe::act::delay(0.1), qe::act::call([] { playComparativoEffect("pc_esp_ar"); }), qe::act::removeSelf()}));
}

// SEAM: the lantern charge bars (UpdateLanternAlgoBar, MoveMelbourneToLanternLoadingMexico,
// runPrefiraPowers, hideBgSecretario) and the tool-bubble spark fill the lanterns here once the
// lanterns exist.
void DivideLayerPaddle::UpdateLanternAlgoBar(BubbleType, bool) {}
void DivideLayerPaddle::MoveMelbourneToLanternLoadingMexico(BubbleType, qe::Vec2) {}
void DivideLayerPaddle::updateToolLadoaladoState(BubbleType, qe::Vec2, float) {}
void DivideLayerPaddle::runPrefiraPowers() {}
void DivideLayerPaddle::hideBgSecretario() {}

// SEAM: the tips guide: tip 4, the one-time tips after the first shot, the mis-shot guide and
// the one-more-target banner.
void DivideLayerPaddle::EstacaoTips4() {}
void DivideLayerPaddle::MolhadoGuideTyped() {}
void DivideLayerPaddle::CodigoErrorGuidingLayer() {}
void DivideLayerPaddle::EnigmaAlmostThere() {}
