// The board's reports and direct calls that reach the panel, and the booster bar's entrance.
#include "level/DivideLayerPaddle.h"

#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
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

namespace {

// Where a tool bubble's spark lands: its lantern's button (purple shares red's place).
qe::Vec2 toolSparkTarget(BubbleType colour) {
    switch (colour) {
    case BUBBLE_BLUE: return {654, 464};
    case BUBBLE_RED: return {68, 284};
    case BUBBLE_YELLOW: return {656, 280};
    case BUBBLE_GREEN: return {66, 466};
    case BUBBLE_PURPLE: return {68, 284};
    default: return {0, 0};
    }
}

}  // namespace

// A tool bubble leaving the board sends a spark to its lantern, which then fills whatever its
// charge was. The board hides the bubble itself after `delay`.
void DivideLayerPaddle::updateToolLadoaladoState(BubbleType colour, qe::Vec2 from, float /*delay*/) {
    auto* spark = qe::ParticleSystem::create("pt_int_rough.plist");
    spark->setPosition(from);
    spark->setAnchor({0.5f, 0.5f});
    spark->setRemoveWhenFinished(true);
    addChild(spark, 20);
    const qe::Vec2 target = toolSparkTarget(colour);
    const float t = from.distance(target) * 0.001f;
    const float d = t >= 0.8f ? 0.6f : t >= 0.3f ? 0.4f : 0.2f;
    spark->setDuration(1.6f * t / d);
    spark->setUserInt(colour);
    spark->runAction(qe::act::sequence({qe::act::delay(0.4), qe::act::moveTo(t, target),
                                        qe::act::callWithNode([this](qe::Node* n) { AtestadomedicoLanternToolFill(n); }),
                                        qe::act::hide()}));
}

void DivideLayerPaddle::AtestadomedicoLanternToolFill(qe::Node* spark) {
    const auto colour = static_cast<BubbleType>(spark->userInt());
    if (colour >= BUBBLE_BLUE && colour <= BUBBLE_GREEN) {
        LanternCharge& l = lanterns_[lanternOfColour(colour)];
        l.target = 101.f;
        l.rising = true;
    }
    auto* arrival = qe::ParticleSystem::create("pt_qua_department.plist");
    arrival->setPosition(colour == BUBBLE_PURPLE ? toolSparkTarget(BUBBLE_PURPLE) : qe::Vec2{0, 0});
    arrival->setAnchor({0.5f, 0.5f});
    arrival->setRemoveWhenFinished(true);
    addChild(arrival, 20);
}

