// The booster bar comes in when the board is ready: the buttons bounce up from below, the
// lanterns slide in from the sides; later the add-shots offer pops in when shots run low.
#include "level/DivideLayerPaddle.h"

#include <utility>

#include "core/FrameHelpers.h"
#include "core/HostBridge.h"
#include "core/ParticleEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/BoosterBarTable.h"
#include "shop/NewSpendGardenNode.h"

namespace {
// Buttons rise into the bar from below and lanterns slide in from the sides, each ending at the
// position it held when its move was set up. runBoosterEntrance picks the nodes by boosterShown_
// and the lantern steps and hands them to runBottomToolBoston or runCopoToolAni. Both read the
// current position as the place of rest, so the layout has to be finished first. The add-shots
// offer and the colour gift are called separately and change their nodes in place.
constexpr float kRise = 150.f;
constexpr double kEntranceTime = 1.0;

// A particle on a button: anchored at its middle, at a drawing order, with a scale.
qe::ParticleSystem* buttonParticle(qe::Node* on, const char* file, qe::Vec2 at, float scale, int z, bool keep) {
    auto* p = qe::ParticleSystem::create(file);
    p->setAnchor({0.5f, 0.5f});
    p->setPosition(at);
    p->setScale(scale);
    // Without keep the effect deletes itself once finished, so a caller may use the returned
    // pointer at once but must not store it.
    if (keep) p->setDuration(qe::ParticleSystem::kEndless);
    else p->setRemoveWhenFinished(true);
    on->addChild(p, z);
    return p;
}
}  // namespace

void DivideLayerPaddle::runBoosterEntrance() {
    if (boosterShown_[kColour]) {
        buttonParticle(boosterNodes_[kColour].button, "motion/pt_per_initialization.plist", {59, 59}, 1.f, 1, false);
        runBottomToolBoston(boosterNodes_[kColour].button, nullptr, 0);
    }
    // Super sight gets an entrance only when sparkling is not shown; its particles hang on
    // superAim_, not on the button.
    if (boosterShown_[kSparkling]) runBottomToolBoston(boosterNodes_[kSparkling].button, nullptr, 3);
    else if (boosterShown_[kSight]) runBottomToolBoston(boosterNodes_[kSight].button, static_cast<qe::Sprite*>(superAim_), 2);
    static constexpr std::pair<Booster, int> kRest[] = {{kSwap, 0},  {kParrot, 0},     {kBadBoon, 0}, {kDeath, 0},
                                                        {kDark, 0}, {kDeleteFive, 1}, {kFireball, 4}};
    for (const auto& [b, kind] : kRest)
        if (boosterShown_[b]) runBottomToolBoston(boosterNodes_[b].button, nullptr, kind);
    // Red, green, blue, yellow; a lantern the level does not charge stays out below level 20.
    static constexpr std::pair<LanternColour, int> kLanternSteps[] = {
        {kRedLantern, 0}, {kGreenLantern, 2}, {kBlueLantern, 1}, {kYellowLantern, 3}};
    // The step index does not follow the list order: green reads lanternStep_[2], blue
    // lanternStep_[1].
    for (const auto& [l, step] : kLanternSteps)
        if (lanternStep_[step] != 0 || allLanternsLive_)
            runCopoToolAni(lanternNodes_[l].button, l == kRedLantern || l == kGreenLantern);
    if (promotionInBar_ && promotionBlock_ && canShowImpossivel(7)) {
        // The height must be set first, since runBottomToolBoston takes it as the place of rest:
        // the block starts at -163 and ends at -13.
        promotionBlock_->setPositionY(-13);
        runBottomToolBoston(promotionBlock_, nullptr, 0);
    }
}

void DivideLayerPaddle::runBottomToolBoston(qe::Node* node, qe::Sprite* sprite, int kind) {
    switch (kind) {
    case 1: {
        auto* flame = qe::Sprite::createWithFrameName("delect_five_bubble_ani_5.png");
        flame->setAnchor({0.5f, 0.5f});
        flame->setPosition(60, 60);
        flame->setScale(0.85f);
        node->addChild(flame, 1);
        qe::Animation* loop = addAnimation("delect_five_bubble_ani_", 5, 0.5f, "delect_five_bubble_ani_",
                                           static_cast<int>(qe::random31() % 5));
        flame->runAction(qe::act::repeatForever(qe::act::animate(loop)));
        buttonParticle(node, "motion/pt_tra_data.plist", {60, 60}, 1.f, 1, false);
        break;
    }
    case 2:
        // A null sprite skips the particles, yet the button still makes its entrance below. The
        // wait equals kEntranceTime, so the effects begin as the button comes to rest.
        if (sprite)
            sprite->runAction(qe::act::sequence({qe::act::delay(1.0), qe::act::call([sprite] {
                                                     const qe::Vec2 mid{sprite->contentSize().width / 2,
                                                                        sprite->contentSize().height / 2};
                                                     buttonParticle(sprite, "motion/pt_man_engineer.plist", mid, 0.5f, -1, false);
                                                     buttonParticle(sprite, "motion/pt_div_pet.plist", mid, 1.f, -1, true);
                                                 })}));
        break;
    case 3:
        buttonParticle(node, "motion/pt_inv_each.plist", {59, 59}, 1.f, 1, false);
        break;
    case 4:
        buttonParticle(node, "motion/pt_tra_data.plist", {61, 60}, 1.3f, 1, false);
        break;
    default:
        break;
    }
    // Saved before the node is moved: a button laid out at y -9.18 starts at -159.18 and bounces
    // back to -9.18.
    const qe::Vec2 at = node->position();
    node->setPosition(at.x, at.y - kRise);
    // Old actions are cleared before the new one is queued; the other way round this would cancel
    // the entrance itself.
    node->stopAllActions();
    node->runAction(qe::act::sequence({qe::act::show(), qe::act::easeBounceOut(qe::act::moveTo(kEntranceTime, at))}));
}

void DivideLayerPaddle::runCopoToolAni(qe::Node* node, bool fromLeft) {
    node->setVisible(true);
    const qe::Vec2 at = node->position();
    node->setPosition(fromLeft ? at.x - kRise : at.x + kRise, at.y);
    node->stopAllActions();
    node->runAction(qe::act::sequence({qe::act::show(), qe::act::easeBounceOut(qe::act::moveTo(kEntranceTime, at))}));
}

// The board's shots fell to the offer's threshold.
void DivideLayerPaddle::BoneAddBubbleBtn() {
    // hideAddBubblePennypence changes visibility alone, so the scale left by an earlier offer must
    // go back to a tenth for the growth to show again.
    addShotsButton_->setScale(0.1f);
    addShotsButton_->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.3, 0.53f)}));
    addShotsBuy_->setScale(0.1f);
    addShotsBuy_->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.3, 0.4f)}));
}

void DivideLayerPaddle::hideAddBubblePennypence() {
    addShotsButton_->setVisible(false);
    addShotsBuy_->setVisible(false);
}

// A paid continue from the fourth on adds a colour bubble: the button shows it with a burst.
void DivideLayerPaddle::showColourGift() {
    BoosterNodes& n = boosterNodes_[kColour];
    // The stock is read here, not raised, so the caller has to add the bubble beforehand.
    showNumber(n.count, "%d", booster_bar::stockOf(kColour));
    n.count->setVisible(true);
    n.buyBadge->setVisible(false);
    n.countBadge->setVisible(true);
    qe::ParticleSystem* burst = buttonParticle(n.button, "pt_les_third_party.plist", {67, 67}, 1.f, 100, false);
    burst->setDuration(2.f);
}
