/*
 * Keeps the build tab in step with the profile's experience and the farm page's pending work.
 * attach finds the tab's nodes and adds the red dot, and the update methods then read the current
 * state afresh on each call. The node pointers are plain and may be null, so methods check them
 * before use. After a won level the experience is folded first, and the tab is refreshed while the
 * star is still flying.
 */
#include "home/FarmBuildTab.h"

#include <string>

#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "home/FarmExperience.h"
#include "home/GameBuildFlood.h"

namespace {
constexpr const char* kRedDotSkeleton = "spine/red_dot2/red_dot2";
constexpr int kFoldStarZ = 1000;
constexpr double kTabRefreshDelay = 1.4;
}  // namespace

void FarmBuildTab::attach(qe::Node* homeLayer, qe::ui::Button* tab, qe::Node* toolMask, bool enabled) {
    // Drops the previous red dot and hand while their pointers are still known, so attaching again
    // does not leave a second set behind.
    detach();
    layer_ = homeLayer;
    tab_ = tab;
    toolMask_ = toolMask;
    if (!tab_) return;
    redDot_ = qe::Skeleton::create(kRedDotSkeleton, 1.f);
    redDot_->setAnchor({0.5f, 0.5f});
    redDot_->setPosition(75, 75);
    redDot_->setScale(0.4f);
    redDot_->setAnimation(0, "animation", true);
    redDot_->setVisible(false);
    tab_->addChild(redDot_);
    progress_ = qe::findNode(tab_, "node_loading_bar");
    if (progress_) {
        bar_ = qe::nodeAt<qe::ui::LoadingBar>(progress_, "loading_bar");
        percent_ = qe::nodeAt<qe::ui::Label>(progress_, "percent");
        progress_->setVisible(enabled);
    }
    updateBuildCarregar();
}

// The nodes must leave the tree before the reset, which forgets every pointer.
void FarmBuildTab::detach() {
    if (redDot_) redDot_->removeFromParent();
    ParceiroToolGuide();
    *this = FarmBuildTab{};
}

void FarmBuildTab::setSelected(bool selected) {
    if (redDot_) redDot_->setPosition(selected ? qe::Vec2{85, 85} : qe::Vec2{80, 80});
}

bool FarmBuildTab::redDotShown() const { return redDot_ && redDot_->isVisible(); }

void FarmBuildTab::updateBuildCarregar() {
    updateBuildRedVencedora();
    const float p = buildTabPercent();
    if (bar_) bar_->setPercent(p);
    // The cast drops the fraction: 29999 of 30000 is about 99.997 and shows as 99%.
    if (percent_) percent_->setText(std::to_string(static_cast<int>(p)) + "%");
}

void FarmBuildTab::updateBuildRedVencedora() {
    if (!redDot_) return;
    const GameBuildFlood* page = GameBuildFlood::existingInstance();
    // Pending experience is left out, so it cannot light the dot before it is folded in. The
    // target check works without a farm page; the other two need one.
    const bool due = (page && page->hasPendingWork()) || buildTargetReached(false) || (page && page->sendableOrders() >= 1);
    redDot_->setVisible(due);
}

void FarmBuildTab::showComboioPAni() {
    if (layer_) {
        auto* star = qe::Sprite::create(kFoldStar);
        star->setScale(0.2f);
        star->setVisible(false);
        star->setPosition(360.f, is_18Aro() ? 325.f : 275.f);
        layer_->addChild(star, kFoldStarZ);
        // Hidden for 0.5 s, then 1 s of flight: the star lands at 1.5 s, just after the tab's
        // refresh at 1.4 s.
        star->runAction(qe::act::sequence({qe::act::delay(0.5), qe::act::show(),
                                           qe::act::spawn({qe::act::jumpTo(1.0, {194.5f, 63.f}, 100.f, 2),
                                                           qe::act::scaleTo(1.0, 1.2f)}),
                                           qe::act::hide(), qe::act::removeSelf()}));
    }
    // Folds at once instead of at the landing, so the stored experience does not depend on the
    // animation finishing.
    foldPendingExperience();
    if (tab_)
        tab_->runAction(qe::act::sequence({qe::act::delay(kTabRefreshDelay), qe::act::call([this] { updateBuildCarregar(); })}));
}

void FarmBuildTab::showToolHonolulu(qe::Node* button) {
    // One hand at a time: a second call is ignored until ParceiroToolGuide has cleared hand_.
    if (hand_ || !button) return;
    hand_ = qe::Skeleton::create(kHandSkeleton, 1.f);
    hand_->setAnimation(0, "animation", true);
    hand_->setPosition(45, 155);
    if (toolMask_) toolMask_->setVisible(true);
    button->addChild(hand_);
    button->setLocalZ(1);
}

void FarmBuildTab::ParceiroToolGuide() {
    if (hand_) {
        hand_->setVisible(false);
        hand_->removeFromParent();
        hand_ = nullptr;
    }
    if (toolMask_) toolMask_->setVisible(false);
}

bool FarmBuildTab::takeArrivalHand() {
    // The flag is stored only once the target is reached, so earlier arrivals leave the tutorial
    // still to come.
    if (getDefaultAtuacao("firstBuildFull", 0) != 0 || !buildTargetReached(true)) return false;
    OutroDefaultBool("firstBuildFull", true);
    return true;
}
