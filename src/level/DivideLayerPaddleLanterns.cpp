// The four lanterns: their nodes, the charge particles the board sends them, the charge steps,
// the easing of their bars, their idle and swing animations and the background light.
#include "level/DivideLayerPaddle.h"

#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "level/LanternTable.h"

using lantern_table::kLanterns;

namespace {
constexpr int kSwingLastFrame = 90;
// The light loops over frames 0 to 435 and goes out over 435 to 455. Those 20 frames last 1/3 s at
// 60 frames a second, which is the wait in hideBgSecretario before the node is hidden; change them
// together.
constexpr int kLightLoopEnd = 435;
constexpr int kLightOutEnd = 455;
}  // namespace

// Runs the callback once after the wait, on an invisible child that then removes itself. As the
// wait is an action of that child, it depends on the panel's node tree and not on any button or
// particle.
void DivideLayerPaddle::runLater(double wait, std::function<void()> then) {
    auto* carrier = qe::Sprite::create();
    carrier->setVisible(false);
    addChild(carrier);
    carrier->runAction(qe::act::sequence({qe::act::delay(wait), qe::act::call(std::move(then)), qe::act::removeSelf()}));
}

// Maps a plain bubble colour to its lantern; the special lantern shots go through
// lantern_table::lanternOfShot instead. Other colours give -1, which callers must check before
// indexing.
int DivideLayerPaddle::lanternOfColour(BubbleType colour) {
    switch (colour) {
    case BUBBLE_RED: return kRedLantern;
    case BUBBLE_GREEN: return kGreenLantern;
    case BUBBLE_YELLOW: return kYellowLantern;
    case BUBBLE_BLUE: return kBlueLantern;
    default: return -1;
    }
}

// The step is a fraction of a full bar, so 0.04 means four percent. The steps are stored in an
// order of their own, hence the lookup through stepIndex.
float DivideLayerPaddle::lanternStep(int lantern) const { return lanternStep_[kLanterns[lantern].stepIndex]; }

// A step of zero means the lantern does not charge in this level; it then takes part only when all
// lanterns are live.
bool DivideLayerPaddle::lanternTakesPart(int lantern) const { return lanternStep(lantern) != 0.f || allLanternsLive_; }

float DivideLayerPaddle::lanternPercent(int lantern) const { return lanternNodes_[lantern].bar->percent(); }

// True when no lantern still holds a fill given by a tutorial, which is when the tip may be
// closed.
bool DivideLayerPaddle::checkSuponhaAdivinharLastUsed() const {
    for (bool forced : lanternForced_)
        if (forced) return false;
    return true;
}

// The particles' timings follow the two blast settings read when the panel is built.
void DivideLayerPaddle::buildLanterns() {
    // The two settings only matter together: flights gain their extra delay when both are on.
    flightTest_ = getDefaultAtuacao("bNewBubbleBlast", 0) != 0;
    flightTimeTest_ = getDefaultAtuacao("bBubbleBlastTimeTest", 0) != 0;
}

// Every level starts with empty lanterns.
void DivideLayerPaddle::resetLanterns() {
    particleZ_ = -1;
    for (int i = 0; i < kLanternCount; ++i) {
        LanternCharge& l = lanterns_[i];
        const LanternNodes& n = lanternNodes_[i];
        // Replacing the whole record also drops any forced fill, flight delay and running climb or
        // drain left from the previous level.
        l = LanternCharge{};
        lanternFull_[i] = lanternForced_[i] = false;
        n.bar->setPercent(0);
        n.coins->setVisible(true);
        n.price->setVisible(true);
        n.freeText->setVisible(false);
        n.button->setRotation(0);
        n.spirit->setAnimation(0, "normal", true);
    }
    // Hidden directly, without the closing frames. Visibility is also what showSegredoLight tests,
    // so the next full lantern starts the light afresh.
    bgLight_->setVisible(false);
    // Must come last, because the loop above would wipe the forceFill flags set here.
    setLanternForceFlags();
}

// The lantern tutorials: the next charge of the taught lantern fills it, once per profile.
void DivideLayerPaddle::setLanternForceFlags() {
    // A key that was never stored reads as 1, so the tutorial is still to come until something
    // stores 0.
    auto still = [](const char* key) { return getDefaultAtuacao(key, 1) != 0; };
    switch (levelIndex_) {
    case 4:
        // Level 4 works the other way round: its key starts at 0 and is stored as soon as the
        // level is set up, so the forced fill is offered once even if the player leaves before
        // using it.
        if (getDefaultAtuacao("bShowTipsGuide_4", 0) == 0) {
            OutroDefaultBool("bShowTipsGuide_4", true);
            lanterns_[kRedLantern].forceFill = true;
        }
        break;
    case 7: lanterns_[kGreenLantern].forceFill = still("bShowTipsGuide_7"); break;
    case 9:
        lanterns_[kRedLantern].forceFill = lanterns_[kGreenLantern].forceFill = still("bShowTipsGuide_9");
        break;
    case 14: lanterns_[kBlueLantern].forceFill = still("bShowTipsGuide_14"); break;
    case 16:
        lanterns_[kRedLantern].forceFill = lanterns_[kGreenLantern].forceFill = lanterns_[kBlueLantern].forceFill =
            still("bShowTipsGuide_16");
        break;
    case 17: lanterns_[kYellowLantern].forceFill = still("bShowTipsGuide_17"); break;
    default: break;
    }
}

void DivideLayerPaddle::initCollectOfertaLantern() {
    // Lets each lantern play its waking animation again the next time its bar climbs.
    for (LanternCharge& l : lanterns_) l.awake = false;
}

void DivideLayerPaddle::MoveMelbourneToLanternLoadingMexico(BubbleType colour, qe::Vec2 from) {
    const int i = lanternOfColour(colour);
    // A lantern that has swung for its fill takes no more particles until it is fired, emptied or
    // reset.
    if (i < 0 || lanterns_[i].swung) return;
    const float both = flightTest_ && flightTimeTest_ ? 1.f : 0.f;
    const qe::Vec2 to = kLanterns[i].centre;
    // The delay follows the particle's travel time. From 300 pixels away it is 0.3 s, or 0.6 s
    // with both blast settings on, where the particle lands at 0.5 s.
    const float flight = both * 0.3f + from.distance(to) * 0.001f;
    // Only the longest flight is kept, so the bar waits for the last particle of the group.
    // Particles therefore have to be sent before UpdateLanternAlgoBar reads the delay.
    if (flight > lanterns_[i].flightDelay) lanterns_[i].flightDelay = flight;
    MoveMelbourneToLanternLoadingMexicoAni(particleDefs_[i], from, to);
}

// A glowing particle flies from the board to the lantern at 1000 design pixels a second.
void DivideLayerPaddle::MoveMelbourneToLanternLoadingMexicoAni(const qe::Value& definition, qe::Vec2 from, qe::Vec2 to) {
    const float both = flightTest_ && flightTimeTest_ ? 1.f : 0.f;
    const float distance = from.distance(to);
    auto* particle = qe::ParticleSystem::createWithDefinition(definition, "lantern charge");
    particle->setPosition(from);
    particle->setAnchor({0.5f, 0.5f});
    // The emitter lasts 0.3 s longer than its start delay and flight together, so it is still
    // glowing when it arrives.
    particle->setDuration(both * 0.2f + distance * 0.001f + 0.3f);
    particle->setRemoveWhenFinished(true);
    addChild(particle, 100);
    particle->runAction(qe::act::sequence(
        {qe::act::hide(), qe::act::delay(both * 0.2), qe::act::show(), qe::act::moveTo(distance * 0.001, to)}));
}

// The step waits for the lantern's particles still in flight.
void DivideLayerPaddle::UpdateLanternAlgoBar(BubbleType colour, bool partial) {
    const int i = lanternOfColour(colour);
    if (i < 0 || lanterns_[i].swung) return;
    using Step = void (DivideLayerPaddle::*)(qe::Node*);
    // Indexed by lantern number, so the entries must stay in the order of the lantern constants.
    static constexpr Step kSteps[kLanternCount] = {
        &DivideLayerPaddle::UpdateLanternAlgoBarRedVar, &DivideLayerPaddle::UpdateLanternAlgoBarGreenVar,
        &DivideLayerPaddle::UpdateLanternAlgoBarYellowVar, &DivideLayerPaddle::UpdateLanternAlgoBarBlueVar};
    auto* carrier = qe::Sprite::create();
    carrier->setVisible(false);
    // The step methods receive only the node, so the partial flag travels in the carrier's user
    // int.
    carrier->setUserInt(partial ? 1 : 0);
    addChild(carrier);
    const Step step = kSteps[i];
    // The delay is read now, when the sequence is built; particles sent later no longer postpone
    // this step.
    carrier->runAction(qe::act::sequence({qe::act::delay(lanterns_[i].flightDelay),
                                          qe::act::callWithNode([this, step](qe::Node* n) { (this->*step)(n); }),
                                          qe::act::delay(0.1), qe::act::removeSelf()}));
}

void DivideLayerPaddle::UpdateLanternAlgoBarRedVar(qe::Node* carrier) { chargeLantern(kRedLantern, carrier->userInt() != 0); }
void DivideLayerPaddle::UpdateLanternAlgoBarGreenVar(qe::Node* carrier) {
    chargeLantern(kGreenLantern, carrier->userInt() != 0);
}
void DivideLayerPaddle::UpdateLanternAlgoBarYellowVar(qe::Node* carrier) {
    chargeLantern(kYellowLantern, carrier->userInt() != 0);
}
void DivideLayerPaddle::UpdateLanternAlgoBarBlueVar(qe::Node* carrier) {
    chargeLantern(kBlueLantern, carrier->userInt() != 0);
}

// A partial step (bubbles that fell) counts three quarters. A tutorial lantern fills at its
// next step; red in the ninth and sixteenth levels and green in the sixteenth wait for a
// partial one, and end at 100 rather than 101.
void DivideLayerPaddle::chargeLantern(int i, bool partial) {
    LanternCharge& l = lanterns_[i];
    // Cleared so that the next group of particles is timed by its own flights and not by an older,
    // longer one.
    l.flightDelay = 0.f;
    float step = lanternStep(i) * 100.f;
    // With a step of 0.04 a normal charge adds 4 percent and a partial one 3.
    if (partial) step = step * 3.f * 0.25f;
    // Counted from what the bar shows at this moment, not from the previous target.
    l.target = lanternNodes_[i].bar->percent() + step;
    bool fillAfterClamp = false;
    if (l.forceFill) {
        const bool special = (i == kRedLantern && (levelIndex_ == 9 || levelIndex_ == 16)) ||
                             (i == kGreenLantern && levelIndex_ == 16);
        // An ordinary tutorial lantern is only noted here and filled after the clamp, which keeps
        // its target at 101. The waiting ones set 101 before the clamp, which cuts it to 100.
        // Until a partial step comes, a waiting lantern charges normally and keeps its forceFill.
        if (!special) {
            fillAfterClamp = true;
        } else if (partial) {
            l.target = 101.f;
            lanternForced_[i] = true;
            l.forceFill = false;
        }
    }
    // The cast drops the fraction: 100.6 becomes 100, while 99.9 is left as it is.
    if (static_cast<int>(l.target) >= 100) l.target = 100.f;
    if (fillAfterClamp) {
        l.target = 101.f;
        lanternForced_[i] = true;
        l.forceFill = false;
    }
    // Nothing moves yet; easeLanternBars does the climbing and decides when the lantern is full.
    l.rising = true;
}

// A bar climbs one percent and falls two percent a tick.
void DivideLayerPaddle::easeLanternBars() {
    for (int i = 0; i < kLanternCount; ++i) {
        LanternCharge& l = lanterns_[i];
        const LanternNodes& n = lanternNodes_[i];
        const BubbleType shot = kLanterns[i].shot;
        if (l.rising) {
            const float next = n.bar->percent() + 1.f;
            if (next >= l.target) {
                l.rising = false;
                n.bar->setPercent(l.target);
                // The test uses the next value, not the target, so a target just under 100 can
                // fill the lantern too: with the bar at 99 and a target of 99.5, next is 100. For
                // a target of 101 the lantern fills one tick after the bar reaches 100.
                if (next >= 100.f) {
                    n.coins->setVisible(false);
                    n.price->setVisible(false);
                    n.freeText->setVisible(true);
                    showSegredoLight();
                    lanternFull_[i] = true;
                    // Guards the celebration so that it plays once per fill; swung is cleared when
                    // the lantern is fired, emptied or reset.
                    if (!l.swung) {
                        l.swung = true;
                        swingLanternLevar(n.button, shot);
                        TodoomundoBtnLanternAni(shot, 3);
                    }
                }
            } else {
                n.bar->setPercent(next);
                // Wakes the spirit on the first climbing tick only, and not when the bar is on its
                // way to full, where the filling animation follows anyway.
                if (!l.awake && l.target < 100.f) {
                    l.idleTicks = 0;
                    l.awake = true;
                    TodoomundoBtnLanternAni(shot, 5);
                }
            }
        }
        if (l.draining) {
            const float next = n.bar->percent() - 2.f;
            // Stops on the target instead of passing it: from 1 the next value would be -1, so the
            // bar is set to 0 and the drain ends.
            if (next <= l.target) {
                n.bar->setPercent(l.target);
                l.draining = false;
            } else {
                n.bar->setPercent(next);
            }
        }
    }
}

// Once a second: a lantern that stayed idle for over five seconds may stretch.
void DivideLayerPaddle::TodoomundoBtnLanternAniNormal() {
    for (int i = 0; i < kLanternCount; ++i) {
        LanternCharge& l = lanterns_[i];
        // Full lanterns are skipped so that their looping "complete" animation is not replaced.
        if (lanternFull_[i]) continue;
        l.idleTicks += 1;
        if (l.idleTicks <= 5) continue;
        // The count restarts whether or not the spirit stretches, so each one-in-three chance
        // comes six calls after the last.
        l.idleTicks = 0;
        if (qe::random31() % 3 == 0) {
            lanternNodes_[i].spirit->setAnimation(0, "normal4", false);
            lanternNodes_[i].spirit->queueAnimation(0, "normal", true);
        }
    }
}

// Every fifth second one of the lanterns that take part swings, while one is still charging.
void DivideLayerPaddle::randomLanternSwing() {
    lanternSwingTicks_ += 1;
    // Starting from 0, the fourth call brings the count to 4 and passes. When no lantern is
    // charging the count runs on, and the next chance comes five calls later.
    if (lanternSwingTicks_ % 5 != 4) return;
    bool charging = false;
    // A visible coin icon stands for a lantern that is not full, since filling hides the coins and
    // emptying brings them back.
    for (const LanternNodes& n : lanternNodes_) charging = charging || n.coins->isVisible();
    if (!charging) return;
    int taking[kLanternCount];
    int n = 0;
    // Packs the candidates at the front of the array, so a random index below n picks among them
    // evenly.
    for (int i : {kRedLantern, kGreenLantern, kBlueLantern, kYellowLantern})
        if (lanternTakesPart(i)) taking[n++] = i;
    lanternSwingTicks_ = 0;
    if (n == 0) return;
    const int pick = n == 1 ? 0 : qe::random31() % n;
    lanternNodes_[taking[pick]].swing->play(0, kSwingLastFrame, false);
}

void DivideLayerPaddle::showSegredoLight() {
    // An already lit background is left alone, so a second full lantern does not restart the loop
    // from frame 0.
    if (bgLight_->isVisible()) return;
    rootTimeline_->play(0, kLightLoopEnd, true);
    bgLight_->setVisible(true);
}

// The light goes out once no lantern is full.
void DivideLayerPaddle::hideBgSecretario() {
    if (!bgLight_->isVisible()) return;
    // Callers must clear lanternFull_ first; one flag still set keeps the light burning.
    for (bool full : lanternFull_)
        if (full) return;
    rootTimeline_->play(kLightLoopEnd, kLightOutEnd, false);
    bgLight_->runAction(qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::hide()}));
}
