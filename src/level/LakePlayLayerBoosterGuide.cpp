// After the pre-level dialog has opened: the first-time booster guide of the level, the
// double-seeds count, the hard level's skulls and the booster buttons' loops.
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "level/HardLevels.h"
#include "level/LakePlayLayer.h"
#include "level/LakePlayLayerBoosterTable.h"

using namespace pre_level_bar;

namespace {
// dynamic_cast turns a null node into a null widget, so both a missing node and one that isn't a
// widget count as disabled, and callers need no check of their own.
bool enabledWidget(const qe::Node* node) {
    auto* widget = dynamic_cast<const qe::ui::Widget*>(node);
    return widget && widget->isEnabled();
}
}  // namespace

// Runs from the delayed action in show(), so setUpBoosterBar has already settled which buttons are
// enabled. Old guide marks and raised containers are reset first, because startFirstTimeGuide then
// sets the mark and the height for at most one booster.
void LakePlayLayer::showPorteiroSpine() {
    for (BarState& state : barState_) state.guidePending = false;
    for (BarBooster b : {kBarAddBubbles, kBarLightning, kBarSwap, kBarBadBoon, kBarDarkPowers, kBarDeath})
        bar_[b].container->setLocalZ(1);
    const int levelId = UserData::getInstance()->getBrotoId();
    startFirstTimeGuide(levelId);
    FormatoDefaultInt("play_show_double_seeds_times", getExpressaoInt("play_show_double_seeds_times", 0) + 1);
    if (isHardLevel(levelId)) {
        skullRight_->setAnimation(0, "open_r", false);
        skullLeft_->setAnimation(0, "open_l", false);
    }
    // Loops start only on enabled buttons. The others stay on frame 0, where loadBoosterTimelines
    // left them.
    if (enabledWidget(mystery_.button) && mystery_.timeline)
        mystery_.timeline->play(kButtonLoopStart, kButtonLoopEnd, true);
    for (BarBooster b : {kBarDeath, kBarDarkPowers, kBarAddBubbles, kBarBadBoon, kBarLightning, kBarSight, kBarSwap}) {
        BarNodes& n = bar_[b];
        if (enabledWidget(n.button) && n.timeline) n.timeline->play(kButtonLoopStart, kButtonLoopEnd, true);
    }
}

// At most one guide a level, once in the life of the profile.
void LakePlayLayer::startFirstTimeGuide(int levelId) {
    // Level ids count from zero here while the header shows level + 1, so the entry for 16 appears
    // on the level the player sees as 17.
    for (const FirstTimeGuide& guide : kGuides) {
        if (guide.levelId != levelId) continue;
        const BarBooster b = guide.booster;
        if (!barState_[b].available || getDefaultAtuacao(guide.shownKey, 0) != 0) return;
        // Leaving here does not write the shown key, so the guide can still appear on a later
        // opening once the free setting is off.
        if (guide.needsNotFree && freeSettingOn(b)) return;
        barState_[b].guidePending = true;
        // Written when the guide appears, not when it is tapped, so closing the dialog without
        // tapping does not bring it back.
        OutroDefaultBool(guide.shownKey, true);
        // Must come before the lines below: it creates guideLayer_ and guideFinger_, which they
        // use without a check.
        showAproximadamenteLayerGuide();
        qe::findNode(guideLayer_, "tips_arrow")->setPosition(437, 455);
        guideFinger_->setPosition(guide.finger);
        guideFinger_->setScale(1.1f);
        // Replaces text 398, which building the layer puts there as a default.
        setMaeString(qe::nodeAt<qe::ui::Label>(guideLayer_, "tx_intro"), guide.text, 0, 0);
        // The guide layer sits at height 10 in the panel, so 100 lifts the presented booster above
        // it. The height goes back to 1 at the next showPorteiroSpine.
        bar_[b].container->setLocalZ(100);
        bar_[b].countPanel->setVisible(false);
        qe::findNode(guideLayer_, "btn_touch_guide")->setVisible(true);
        return;
    }
}

void LakePlayLayer::showAproximadamenteLayerGuide() {
    if (guideLayer_) return;
    guideLayer_ = qe::Layout::load(kGuideLayout);
    panel_->addChild(guideLayer_, 10);
    guideLayer_->setPosition(-350, -605);
    qe::Node* tips = qe::findNode(guideLayer_, "node_touch_guide/node_tips_type");
    tips->setVisible(true);
    qe::Node* type = qe::findNode(tips, "tips_type");
    qe::Node* spinePos = qe::findNode(type, "spine_ani_pos");
    // This node only marks a place: it is hidden and its position is given to the guide skeleton.
    spinePos->setVisible(false);
    qe::findNode(tips, "tips_arrow")->setVisible(false);
    for (const char* hidden : {"btn_touch_guide", "btn_touch_guide_aim", "btn_touch_guide_2"})
        qe::findNode(guideLayer_, hidden)->setVisible(false);

    qe::Skeleton* guide = qe::Skeleton::create(kGuideSkeleton, kGuideAtlas);
    guide->setAnimation(0, "animation", true);
    guide->setScale(0.85f);
    guide->setPosition(spinePos->position());
    type->addChild(guide);

    guideFinger_ = qe::Skeleton::create(kFingerSkeleton, kFingerAtlas);
    guideFinger_->setAnimation(0, "animation", true);
    guideFinger_->setTimeScale(1.f);
    guideFinger_->setRotation(-30);
    // The finger belongs to the dialog itself, not to guideLayer_, so removing the layer alone
    // would leave it on screen.
    addChild(guideFinger_, 100);

    guideTimeline_ = qe::Timeline::load(kGuideLayout);
    guideLayer_->runAction(guideTimeline_.get());
    guideTimeline_->play(0, kGuideOpenEnd, false);
    setMaeString(qe::nodeAt<qe::ui::Label>(guideLayer_, "tx_intro"), 398, 0, 0);
    boosterGuideShown_ = true;
}

// Does nothing when no guide is up, which lets loadBoosterTimelines call it unconditionally. The
// pointers are cleared because tapBooster and the next build test them to tell whether a guide
// exists.
void LakePlayLayer::removeVejoLayerGuide() {
    if (!guideLayer_) return;
    if (guideFinger_) guideFinger_->removeFromParent();
    guideLayer_->removeFromParent();
    guideFinger_ = nullptr;
    guideLayer_ = nullptr;
    guideTimeline_ = nullptr;
    boosterGuideShown_ = false;
}
