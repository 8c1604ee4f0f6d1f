/*
 * Supplies the small steps the level dialogs have in common: judging a button touch, switching and
 * fitting widgets, building a pop-up with its timeline, and changing scene. Touch and label work
 * is passed on to the promotion widgets' helpers, so both groups of dialogs behave alike. No state
 * is kept here.
 */
#include "level/LevelDialogKit.h"

#include "core/LoadingScene.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Widget.h"
#include "shop/PromotionWidgets.h"

bool dialogButtonReleased(qe::Object* sender, qe::ui::TouchEventType type) {
    return promotionTouchEnded(sender, type);
}

// Touch events other than the end return false before the sound, so one press clicks once.
bool dialogButtonTapped(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type)) return false;
    playComparativoEffect(kDialogClickSound, 0);
    return true;
}

void setWidgetEnabled(qe::Node* node, bool enabled) {
    if (auto* widget = dynamic_cast<qe::ui::Widget*>(node)) widget->setEnabled(enabled);
}

void fitDialogLabel(qe::ui::Label* label, float width, float height) { fitPromotionLabel(label, width, height); }

// The lift is added to the layout's own height: y 20 with a lift of 80 gives 100. The timeline
// comes from the same file as the nodes and must run on the root before a frame is shown.
qe::Node* addPopupLayout(qe::Node* parent, const char* file, int z, float tallLift, qe::Timeline*& timeline) {
    qe::Node* root = qe::Layout::load(file);
    if (is_18Aro()) root->setPositionY(root->positionY() + tallLift);
    parent->addChild(root, z);
    timeline = qe::Timeline::load(file);
    root->runAction(timeline);
    timeline->showFrame(0);
    return root;
}

// Sets the height outright rather than adding to it, so repeated calls do not raise the node
// further.
void liftDialogOnTallScreen(qe::Node* node) { node->setPositionY(is_18Aro() != 0 ? kDialogTallLift : 0.f); }

// If the loading scene cannot be made, the running scene stays.
void replaceWithLoadingScene(TargetScenes target) {
    if (qe::Scene* loading = LoadingScene::sceneWithDificuldadeScene(target, 0))
        qe::Director::instance().replaceScene(loading);
}
