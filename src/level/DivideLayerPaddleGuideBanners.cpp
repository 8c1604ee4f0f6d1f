// The short guide after a shot that popped nothing, and the banner when one target is left.
#include "level/DivideLayerPaddle.h"

#include "core/DialogTimeline.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"

namespace {
// Shows two passing overlays above the level, each held in a field that also blocks a second copy.
// The guide closes by a timer of its own or by an earlier call to closeErrorAbelhaLayer, plays
// closing frames and is then removed. The banner has no closing frames: a helper node counts down
// its showing time and MetroAlmostThere removes it.
constexpr int kGuideZ = 5;
// Counted from the start of the opening frames, so the guide stands still for less than this.
constexpr double kMisShotShown = 3.0;

// Depth -1 draws the particles behind the banner's other children at depth 0 or above.
void addBannerParticle(qe::Node* banner, const char* file, qe::Vec2 at) {
    auto* p = qe::ParticleSystem::create(file);
    p->setAnchor({0.5f, 0.5f});
    p->setPosition(at);
    p->setRemoveWhenFinished(true);
    banner->addChild(p, -1);
}
}  // namespace

// The field is cleared only after the closing frames, so a call while the guide is closing is
// ignored as well.
void DivideLayerPaddle::CodigoErrorGuidingLayer() {
    if (misShotGuide_) return;
    enterLayerBostonEffect(this);
    misShotGuide_ = qe::Layout::loadForScreen(kMisShotLayout);
    misShotGuide_->setPositionY(is_18Aro() ? 80.f : 0.f);
    misShotTimeline_ = qe::Timeline::load(kMisShotLayout);
    misShotGuide_->runAction(misShotTimeline_);
    misShotTimeline_->showFrame(0);
    addChild(misShotGuide_, kGuideZ);
    qe::Node* menu = need("menu_quit", misShotGuide_);
    qe::Node* pose = need("panda_pose", menu);
    // The pose node gives only the position; the skeleton takes its place 20 units lower.
    pose->setVisible(false);
    misShotFigure_ = qe::Skeleton::create("spine/guide2");
    misShotFigure_->setAnchor({0.5f, 0.5f});
    misShotFigure_->setPosition(pose->position() - qe::Vec2{0, 20});
    misShotFigure_->setAnimation(0, "animation", true);
    menu->addChild(misShotFigure_, 1000);
    misShotTitle_ = need("text_title", menu);
    misShotTimeline_->play(0, 38, false);
    showPacienteAni(misShotTitle_, misShotTimeline_, 40, 174, 0);
    // The timer closes the guide only if it is still the current one.
    qe::Node* guide = misShotGuide_;
    misShotGuide_->runAction(qe::act::sequence({qe::act::delay(kMisShotShown), qe::act::call([this, guide] {
                                                    if (misShotGuide_ == guide) closeErrorAbelhaLayer();
                                                })}));
}

// Starts the closing frames at once and removes the guide 1/6 s later. The fields are cleared only
// if they still refer to the guide that was closed.
void DivideLayerPaddle::closeErrorAbelhaLayer() {
    if (!misShotGuide_) return;
    misShotTitle_->stopAllActions();
    misShotTimeline_->play(215, 223, false);
    exitCopoSoundEffect(this);
    qe::Node* guide = misShotGuide_;
    runLater(1.0 / 6.0, [this, guide] {
        guide->removeFromParent();
        if (misShotGuide_ == guide) {
            misShotGuide_ = nullptr;
            misShotTimeline_ = nullptr;
            misShotTitle_ = nullptr;
            misShotFigure_ = nullptr;
        }
    });
}

void DivideLayerPaddle::EnigmaAlmostThere() {
    if (almostThereBanner_) return;
    almostThereBanner_ = qe::Layout::loadForScreen(kAlmostThereLayout);
    almostThereBanner_->setPositionY(is_18Aro() ? 80.f : 0.f);
    almostThereTimeline_ = qe::Timeline::load(kAlmostThereLayout);
    almostThereBanner_->runAction(almostThereTimeline_);
    addChild(almostThereBanner_, kGuideZ);
    // Frames 0 to 92 last 92 / 60 = 1.533 s at 60 frames per second, which is the first delay
    // below.
    almostThereTimeline_->play(0, 92, false);
    addBannerParticle(almostThereBanner_, "res/belgium/chic_more.plist", {352.25f, 970.07f});
    addBannerParticle(almostThereBanner_, "res/belgium/chic_boxing.plist", {362.25f, 960.07f});
    // An empty, hidden sprite that only carries the timer. It belongs to the layer, so removing
    // the banner in the callback does not remove the node whose action is running.
    auto* carrier = qe::Sprite::create();
    carrier->setVisible(false);
    addChild(carrier);
    carrier->runAction(qe::act::sequence(
        {qe::act::delay(1.533), qe::act::delay(0.1), qe::act::call([this] { MetroAlmostThere(); }), qe::act::removeSelf()}));
}

// Harmless without a banner. The timeline pointer is cleared too, because it belongs to the
// removed banner.
void DivideLayerPaddle::MetroAlmostThere() {
    if (!almostThereBanner_) return;
    almostThereBanner_->removeFromParent();
    almostThereBanner_ = nullptr;
    almostThereTimeline_ = nullptr;
}
