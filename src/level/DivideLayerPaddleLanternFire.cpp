// Firing a lantern: its swing and bursts, the charge carried to the launcher, the lantern shot
// handed to the owner, and the dark-powers hit that empties every lantern.
#include "level/DivideLayerPaddle.h"

#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "level/LanternTable.h"

using lantern_table::kLanterns;

namespace {
// The point is in the button's own coordinates, because burstOn adds the burst as a child of the
// button.
constexpr qe::Vec2 kBurstAt{67, 61.71f};
constexpr const char* kDarkBurst = "pt_clo_divide.plist";

// The burst removes itself when its particles end, so repeated fills leave no spent emitters on
// the button.
void burstOn(qe::Node* button, const char* file, int z) {
    auto* burst = qe::ParticleSystem::create(file);
    burst->setAnchor({0.5f, 0.5f});
    burst->setPosition(kBurstAt);
    burst->setScale(1.8f);
    burst->setRemoveWhenFinished(true);
    button->addChild(burst, z);
}
}  // namespace

// A lantern that has just filled swings and bursts twice.
void DivideLayerPaddle::swingLanternLevar(qe::ui::Button* button, BubbleType lantern) {
    // Dropping the button's earlier actions first keeps a burst still pending from a previous
    // sequence from mixing with the new pair.
    button->stopAllActions();
    playComparativoEffect("pc_sur_maravilhoso", 1);
    particleZ_ = -1;
    // The burst callbacks receive only the node, so the shot kind travels in the button's user int
    // and has to be set before the sequence starts.
    button->setUserInt(lantern);
    button->runAction(qe::act::sequence({qe::act::callWithNode([this](qe::Node* n) { showQueOnePartice(n); }),
                                         qe::act::delay(0.2),
                                         qe::act::callWithNode([this](qe::Node* n) { showLanternTwoQue(n); })}));
}

// Reads the shot kind back from the button and turns it into a lantern index; a kind that belongs
// to no lantern gives a negative index and no burst.
void DivideLayerPaddle::showQueOnePartice(qe::Node* button) {
    const int i = lantern_table::lanternOfShot(static_cast<BubbleType>(button->userInt()));
    if (i >= 0) burstOn(button, kLanterns[i].burstOne, particleZ_);
}

void DivideLayerPaddle::showLanternTwoQue(qe::Node* button) {
    const int i = lantern_table::lanternOfShot(static_cast<BubbleType>(button->userInt()));
    if (i >= 0) burstOn(button, kLanterns[i].burstTwo, particleZ_);
}

// The charge flies to the launcher, where the board shows the armed lantern; the board takes
// no touch meanwhile. Another kind only stops the button's swing.
void DivideLayerPaddle::LaSwingLanternAni(qe::ui::Button* button, BubbleType lantern) {
    // Both lines come before the kind check, so the button always ends up still and level, even
    // when no charge flies.
    button->stopAllActions();
    button->setRotation(0);
    const int i = lantern_table::lanternOfShot(lantern);
    if (i < 0) return;
    auto* particle = qe::ParticleSystem::create(kLanterns[i].firing);
    particle->setAnchor({0.5f, 0.5f});
    particle->setPosition(kLanterns[i].centre);
    particle->setRemoveWhenFinished(true);
    // The launcher callbacks below read the shot kind from the particle, just as the burst
    // callbacks read it from the button.
    particle->setUserInt(lantern);
    addChild(particle, 100);
    setCanNotNylon();
    // The charge waits 0.5 s and flies for 0.4 s, so the board is told first at 0.9 s and again at
    // 1.25 s.
    particle->runAction(qe::act::sequence({
        qe::act::delay(0.5),
        qe::act::moveTo(0.4, lantern_table::kLauncher),
        qe::act::callWithNode([this](qe::Node* n) { RaposaToPimentaBubblePlist(n); }),
        qe::act::delay(0.35),
        qe::act::callWithNode([this](qe::Node* n) { RaposaToPimentaBubblePlist(n); }),
        qe::act::hide(),
    }));
    // The board opens again at 1.5 s, just after fireLantern's delivery at 1.4 s, so the player
    // cannot shoot before the lantern is loaded. The wait runs on a carrier of its own because the
    // particle may remove itself earlier, which would end its actions and leave the board
    // disabled.
    runLater(1.5, [this] { setCanNepal(); });
    particleZ_ = -1;
    button->setUserInt(lantern);
    button->runAction(qe::act::sequence({qe::act::delay(0.1),
                                         qe::act::callWithNode([this](qe::Node* n) { showQueOnePartice(n); }),
                                         qe::act::delay(0.3),
                                         qe::act::callWithNode([this](qe::Node* n) { showLanternTwoQue(n); })}));
}

// The board is looked up when the callback runs, not when the charge sets off, and nothing happens
// if there is none by then.
void DivideLayerPaddle::RaposaToPimentaBubblePlist(qe::Node* particle) {
    if (BankLayerWalnut* b = board()) b->RaposaToPimentaBubblePlist(static_cast<BubbleType>(particle->userInt()));
}

// Must be paired with setCanNepal, which LaSwingLanternAni schedules right after the charge sets
// off; otherwise the board stays disabled.
void DivideLayerPaddle::setCanNotNylon() {
    if (BankLayerWalnut* b = board()) b->setDisable();
}

void DivideLayerPaddle::setCanNepal() {
    if (BankLayerWalnut* b = board()) b->setEnable();
}

// Plays one stage of the lantern's spirit: 3 when it has just filled, 4 when it is fired or
// emptied, 5 when a climbing bar wakes it. The first call replaces the running animation and the
// queued ones follow in order; stages 3, 4 and 5 end in a looping animation, so the spirit never
// stops on a last frame.
void DivideLayerPaddle::TodoomundoBtnLanternAni(BubbleType lantern, int kind) {
    const int i = lantern_table::lanternOfShot(lantern);
    if (i < 0) return;
    qe::Skeleton* spirit = lanternNodes_[i].spirit;
    switch (kind) {
    case 1: spirit->setAnimation(0, "normal", true); break;
    case 2: spirit->setAnimation(0, "normal4", true); break;
    case 3:
        spirit->setAnimation(0, "switch", false);
        spirit->queueAnimation(0, "complete", true);
        break;
    case 4:
        spirit->setAnimation(0, "release", false);
        spirit->queueAnimation(0, "normal3", false);
        spirit->queueAnimation(0, "normal4", false);
        spirit->queueAnimation(0, "normal", true);
        break;
    case 5:
        spirit->setAnimation(0, "normal3", false);
        spirit->queueAnimation(0, "normal", true);
        break;
    default: break;
    }
}

void DivideLayerPaddle::CaraRedLantern() { fireLantern(kRedLantern); }
void DivideLayerPaddle::usedSulLantern() { fireLantern(kGreenLantern); }
void DivideLayerPaddle::MalcheirosoYellowLantern() { fireLantern(kYellowLantern); }
void DivideLayerPaddle::usedBlueEnergia() { fireLantern(kBlueLantern); }

// A full lantern spends its own charge; any other was bought and keeps its charge. A bought
// lantern of a colour the board already holds on the ready bubble fires nothing.
void DivideLayerPaddle::fireLantern(int i) {
    LanternCharge& l = lanterns_[i];
    const lantern_table::LanternLook& look = kLanterns[i];
    // This flag alone decides between spending a charge and using a bought lantern, so it must
    // still be set when the method is entered.
    if (lanternFull_[i]) {
        playComparativoEffect("pc_apa_terrorista", 1);
        toolInUse_ = true;
        // The bar is not cleared here: easeLanternBars lowers it by two percent a tick, so a bar
        // at 100 needs 50 ticks to reach the target of 0.
        l.draining = true;
        lanternFull_[i] = false;
        l.target = 0.f;
        TodoomundoBtnLanternAni(look.shot, 4);
        // While swung is set, new charge particles and steps for this lantern are ignored;
        // clearing it lets the lantern charge again and swing at its next fill.
        l.swung = false;
    } else {
        // Leaves before any sound, statistic or animation, so a refused lantern has no visible
        // effect. Without an owner there would be nobody to load the shot in deliverLantern.
        if (BankLayerWalnut* b = board(); !owner_ || (b && b->tools.readyLanterns[i])) return;
        showSegredoLight();
        playComparativoEffect("pc_apa_terrorista", 1);
        sendStatistics(look.buyStat);
        sendStatistics(look.boosterStat);
        sendStatistics(look.usedStat);
        OutroDefaultBool("bUseTool", true);
    }
    LaSwingLanternAni(lanternNodes_[i].button, look.shot);
    // An invisible sprite carries the delayed delivery, so stopping the button's actions, as the
    // next swing does, cannot cancel it.
    auto* carrier = qe::Sprite::create();
    carrier->setVisible(false);
    addChild(carrier);
    if (i == kRedLantern) {
        // Red adds a sound at 0.5 s, but 0.5 + 0.9 still delivers at 1.4 s, the same moment as the
        // other colours.
        carrier->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(0.5),
                                              qe::act::call([] { playComparativoEffect("pc_pep_degrau", 1); }),
                                              qe::act::delay(0.9), qe::act::call([this, i] { deliverLantern(i); }),
                                              qe::act::removeSelf()}));
    } else {
        carrier->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(1.4),
                                              qe::act::call([this, i] { deliverLantern(i); }), qe::act::removeSelf()}));
    }
    if (i == kBlueLantern) blueTutorialAnswered();
}

// The charge has reached the launcher: the price is back on the button and the owner loads
// the lantern shot on the board.
void DivideLayerPaddle::deliverLantern(int i) {
    // The button is restored before the owner check, so the price comes back even when there is no
    // owner to load the shot.
    const LanternNodes& n = lanternNodes_[i];
    n.coins->setVisible(true);
    n.price->setVisible(true);
    n.freeText->setVisible(false);
    // Restarting the count keeps randomLanternSwing from swinging a lantern right after a
    // delivery.
    lanternSwingTicks_ = 0;
    if (!owner_) return;
    switch (i) {
    case kRedLantern: owner_->gamePropDuasvezesRedLanternDuashistorias(); break;
    case kGreenLantern: owner_->gamePropNotifyNenhumAmbasBtn(); break;
    case kYellowLantern: owner_->gameTorredevigiaNotifyVizinhoLanternBtn(); break;
    default: owner_->gamePropNotifyVizinhancaAnelBtn(); break;
    }
}

// The blue lantern's tutorial ends with its use: its arrow goes, and with no tutorial fill
// left the tip closes.
void DivideLayerPaddle::blueTutorialAnswered() {
    // Cleared before the check below, which would otherwise still count blue as a tutorial lantern
    // and keep the tip open.
    lanternForced_[kBlueLantern] = false;
    if (tipsLayer_) {
        tipsArrows_[2]->setVisible(false);
        tipsArrows_[2]->stopAllActions();
    }
    if (checkSuponhaAdivinharLastUsed()) {
        closeUmidoGuideAni();
        HideTornarseArrow();
    }
}

// A dark-powers bubble went off: every lantern is emptied at once and the full ones show
// their price again.
void DivideLayerPaddle::runPrefiraPowers() {
    // This pass needs lanternFull_ as it was before the hit, so it has to run before the loop that
    // clears the flags.
    for (int i : {kRedLantern, kGreenLantern, kBlueLantern, kYellowLantern}) {
        if (!lanternFull_[i]) continue;
        const LanternNodes& n = lanternNodes_[i];
        TodoomundoBtnLanternAni(kLanterns[i].shot, 4);
        n.coins->setVisible(true);
        n.price->setVisible(true);
        n.freeText->setVisible(false);
    }
    for (int i = 0; i < kLanternCount; ++i) {
        LanternCharge& l = lanterns_[i];
        l.swung = false;
        // Unlike a fired lantern, the bar drops to 0 at once. A bar that was still rising settles
        // on the next tick: its next value of 1 is past the target of 0, so it is set back to 0
        // and stops.
        l.target = 0.f;
        lanternFull_[i] = false;
        lanternNodes_[i].bar->setPercent(0);
        // Ends any burst sequence still pending on the button and turns the button upright.
        LaSwingLanternAni(lanternNodes_[i].button, static_cast<BubbleType>(0));
        // A lantern with no charge step in this level is emptied like the others but shows no dark
        // burst.
        if (lanternStep(i) == 0.f) continue;
        auto* burst = qe::ParticleSystem::create(kDarkBurst);
        burst->setAnchor({0.5f, 0.5f});
        burst->setPosition(kLanterns[i].centre);
        burst->setRemoveWhenFinished(true);
        addChild(burst, 100);
    }
    // Has to follow the loop: the light stays on while any lantern is still marked full.
    hideBgSecretario();
}
