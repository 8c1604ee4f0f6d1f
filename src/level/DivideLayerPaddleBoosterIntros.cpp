// The introductions of the pre-level boosters (super sight, extra shots, lightning) with their
// particles, and the finger guide on a booster introduced in its level.
#include "level/DivideLayerPaddle.h"

#include <functional>
#include <utility>

#include "board/BoardConstants.h"
#include "core/ParticleEffects.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"

namespace {
// Each introduction shows a card with a turning light in the middle of the screen, flies the card
// to the launcher or the shot counter, and tells the host, owner or board about the booster from
// the callbacks of the card's own action. introLight and introCard build the nodes, and the
// introduction that asked for them removes them. The dimming and boosterIntroRunning_ are shared
// between introductions, so one that is followed by another leaves them on for the next to clear.
// The finger guide is separate: showToolHonolulu puts it up and ParceiroToolGuide takes it down.
constexpr int kIntroZ = 100;
constexpr qe::Vec2 kScreenMiddle{360, 640};
constexpr qe::Vec2 kShotCounter{544, 242};
constexpr const char* kIntroSound = "pc_tec_estacao";

struct IntroParticle {
    const char* file;
    qe::Vec2 at;
    float scale;
    int z;
};
// 1 to 3 at the shot counter, 4 to 6 at the launcher.
constexpr IntroParticle kParticles[6] = {
    {"motion/pt_tha_prevent.plist", kShotCounter, 1.f, 0}, {"motion/pt_run_often.plist", kShotCounter, 1.f, 2},
    {"motion/pt_htt_home.plist", kShotCounter, 1.5f, 2},   {"motion/pt_tha_prevent.plist", board::kLauncher, 1.f, 0},
    {"motion/pt_run_often.plist", board::kLauncher, 1.f, 2}, {"motion/pt_htt_home.plist", board::kLauncher, 1.5f, 2},
};
// The card of an introduction grows, holds, then flies to its target, bursting on the way.
qe::FiniteAction* introFlight(qe::Vec2 to, std::function<void()> onTheWay) {
    // The whole flight lasts 2 seconds and onTheWay runs at 1.75. That is half the time of the
    // move, but with a quartic ease-in the card has covered just a sixteenth of the distance by
    // then. The caller appends whatever has to happen on arrival.
    return qe::act::sequence({
        qe::act::scaleTo(0.5, 2.f),
        qe::act::delay(1.0),
        qe::act::spawn({qe::act::scaleTo(0.5, 1.f), qe::act::easeQuarticIn(qe::act::moveTo(0.5, to)),
                        qe::act::sequence({qe::act::delay(0.25), qe::act::call(std::move(onTheWay))})}),
    });
}
}  // namespace

void DivideLayerPaddle::showGarotaToolParticle(int kind) {
    // Kinds count from 1, so 4 reads kParticles[3]; a number outside 1 to 6 shows nothing.
    if (kind < 1 || kind > 6) return;
    const IntroParticle& p = kParticles[kind - 1];
    LadoaladoParticleEffect(this, p.file, p.at, {0.5f, 0.5f}, p.scale)->setLocalZ(p.z);
}

void DivideLayerPaddle::afterIntro(double delay, void (DivideLayerPaddle::*intro)()) {
    // Without a delay the introduction starts inside this call, so its state is already set when
    // the caller goes on.
    if (delay <= 0) {
        (this->*intro)();
        return;
    }
    introTimer_->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::call([this, intro] { (this->*intro)(); })}));
}

// The turning light behind an introduction's card: it grows, holds and fades.
qe::Node* DivideLayerPaddle::introLight() {
    auto* light = qe::Sprite::create("fil_shy.png");
    light->setPosition(kScreenMiddle);
    light->setVisible(false);
    light->setScale(0.2f);
    addChild(light, kIntroZ);
    light->runAction(qe::act::repeatForever(qe::act::rotateBy(5.0, 360.f)));
    // This runs beside the endless turning and takes 2.1 seconds. It ends by hiding the light, not
    // removing it, so the introduction must remove the node, which also ends the turning.
    light->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.5, 1.f), qe::act::delay(1.0),
                                        qe::act::spawn({qe::act::scaleTo(0.6, 0.2f), qe::act::fadeOut(0.6)}),
                                        qe::act::hide()}));
    return light;
}

qe::Sprite* DivideLayerPaddle::introCard(const char* frame, qe::Vec2 at, float scale) {
    auto* card = qe::Sprite::createWithFrameName(frame);
    card->setPosition(at);
    card->setScale(scale);
    addChild(card, kIntroZ);
    return card;
}

void DivideLayerPaddle::useToolTerrasagricolasAgriculturaEf() {
    playComparativoEffect(kIntroSound, 1);
    // Nothing under the introduction takes a touch until it is over.
    auto* absorb = qe::ui::Button::create("vec_eighteenth.png");
    absorb->setPosition(kScreenMiddle);
    addChild(absorb, kIntroZ);
    if (host_) host_->dimForBooster(true);
    qe::Node* light = introLight();
    qe::Sprite* card = introCard("schedule/multithreaded/topi_road.png", {350, 640}, 0.2f);
    // Growing, holding, flying and fading add up to 2.4 seconds, and touches stay absorbed for all
    // of it.
    card->runAction(qe::act::sequence({
        qe::act::scaleTo(0.5, 1.13f),
        qe::act::delay(1.0),
        qe::act::spawn({qe::act::scaleTo(0.6, 0.45f), qe::act::moveTo(0.6, board::kLauncher)}),
        qe::act::fadeOut(0.3),
        qe::act::call([this, absorb, light, card] {
            // With either flag set the dimming stays on, because the extra-shots and lightning
            // introductions switch it off at their own end.
            if (!sightAndAddIntro_ && !lightningAfterIntro_ && host_) host_->dimForBooster(false);
            if (host_) host_->showSuper_aimColuna();
            absorb->removeFromParent();
            light->removeFromParent();
            card->removeFromParent();
        }),
    }));
}

void DivideLayerPaddle::VestidoToolFilhaBubblesEf() {
    playComparativoEffect(kIntroSound, 1);
    boosterIntroRunning_ = true;
    qe::Node* light = introLight();
    const bool two = getDefaultAtuacao("bAdd2Bubble", 0) != 0;
    const bool three = getDefaultAtuacao("bAdd3Bubble", 0) != 0;
    qe::Sprite* card = introCard("schedule/multithreaded/topi_pixel.png", kScreenMiddle, 0.5f);
    const char* icon = two && three ? "add_bubble5.png" : two ? "add_bubble.png" : "schedule/multithreaded/topi_rpc.png";
    auto* shown = qe::Sprite::createWithFrameName(icon);
    shown->setPosition(40, 40);
    card->addChild(shown);
    // Both settings give -4, bAdd2Bubble alone gives -3, and the rest give -2, including
    // bAdd3Bubble alone. The code is fixed here together with the icon, so a setting changed
    // during the flight cannot make the two disagree.
    const int code = two && three ? -4 : two ? -3 : -2;
    card->runAction(qe::act::sequence({
        introFlight(kShotCounter,
                    [this] {
                        showGarotaToolParticle(2);
                        showGarotaToolParticle(3);
                    }),
        qe::act::call([this, light, card, code] {
            // The lightning that follows keeps the buttons still until it is over too.
            if (!lightningFollows_) {
                boosterIntroRunning_ = false;
                if (host_) host_->dimForBooster(false);
            }
            // Cleared after the check above has used it, so that it holds for one introduction and
            // the next extra-shots one ends normally.
            lightningFollows_ = false;
            if (owner_) owner_->gamePropCaminhoManeiraAddBubble(code);
            showGarotaToolParticle(1);
            light->removeFromParent();
            card->removeFromParent();
        }),
    }));
}

void DivideLayerPaddle::useToolLightningSaia() {
    playComparativoEffect(kIntroSound, 1);
    boosterIntroRunning_ = true;
    qe::Node* light = introLight();
    qe::Sprite* card = introCard("schedule/multithreaded/topi_pixel.png", kScreenMiddle, 0.5f);
    auto* bolt = qe::Sprite::createWithFrameName("schedule/multithreaded/topi_partial.png");
    bolt->setPosition(40, 40);
    card->addChild(bolt);
    card->runAction(qe::act::sequence({
        introFlight(board::kLauncher,
                    [this] {
                        showGarotaToolParticle(5);
                        showGarotaToolParticle(6);
                    }),
        qe::act::call([this, light, card] {
            showGarotaToolParticle(4);
            light->removeFromParent();
            // Hidden and not removed, because the rest of the sequence still runs on this card.
            // The remaining 0.3 and 1.7 seconds keep the buttons still for 2 seconds after the
            // board has been told, 4 seconds from the start.
            card->setVisible(false);
            if (BankLayerWalnut* onBoard = board()) onBoard->showLightningCenoura();
        }),
        qe::act::fadeOut(0.3),
        qe::act::delay(1.7),
        qe::act::call([this] {
            boosterIntroRunning_ = false;
            if (host_) host_->dimForBooster(false);
        }),
        qe::act::removeSelf(),
    }));
}

// The finger points at the one booster this level introduces.
void DivideLayerPaddle::showToolHonolulu() {
    if (fingerGuide_) return;
    // kBoosterCount stands for no booster found. The first match in the list wins: with fireball
    // and parrot both unlimited, the finger goes to the fireball.
    Booster target = kBoosterCount;
    for (Booster b : {kFireball, kSparkling, kParrot, kDeleteFive})
        if (boosterUnlimited_[b]) {
            target = b;
            break;
        }
    if (target == kBoosterCount) return;
    fingerGuide_ = qe::Skeleton::create("spine/button_guide.skel", "spine/button_guide.atlas", 1.f);
    fingerGuide_->setAnimation(0, "animation", true);
    // The position counts from the button's own origin, since the finger becomes its child below.
    fingerGuide_->setPosition(58.5f, 170.f);
    toolMask_->setVisible(true);
    boosterNodes_[target].button->addChild(fingerGuide_);
    boosterNodes_[target].button->setLocalZ(1);
}

void DivideLayerPaddle::ParceiroToolGuide() {
    if (!fingerGuide_) return;
    fingerGuide_->setVisible(false);
    fingerGuide_->removeFromParent();
    // The button owned the finger, so the pointer must be dropped with it; a null here is also
    // what lets showToolHonolulu create a new one.
    fingerGuide_ = nullptr;
    toolMask_->setVisible(false);
}
