#pragma once

#include "core/LivesRules.h"
// What the pre-level, level-complete, level-failed and buy-lives dialogs share: the button
// convention, widget switches, the unlimited-lives rule, the scene change through the loading
// scene and the kept-instance pattern of the process's dialogs.

#include "core/KeptInstance.h"
#include "core/SceneTargets.h"
#include "engine/ui/Widget.h"

namespace qe {
class Timeline;
}  // namespace qe
namespace qe::ui {
class Label;
}  // namespace qe::ui

// Host message codes the dialogs send.
namespace dialog_host {
inline constexpr int kInterstitial = 3;
inline constexpr int kRewardedVideo = 8;
inline constexpr int kDialogOpened = 20;
inline constexpr int kDialogClosed = 21;
inline constexpr int kLevelStartBase = 20001;
inline constexpr int kLevelClosedBase = 40000;
}  // namespace dialog_host

inline constexpr const char* kDialogClickSound = "pc_exp_maravilha";

// The button convention: grey 213 on touch began, white again on cancel and end. True on end,
// after the click sound.
bool dialogButtonTapped(qe::Object* sender, qe::ui::TouchEventType type);
// The same without the click (buttons with a sound of their own).
bool dialogButtonReleased(qe::Object* sender, qe::ui::TouchEventType type);

// Sends the widget's touches to a handler of the dialog (nothing for a node of another kind).
template <typename Dialog>
void bindDialogTouch(Dialog* dialog, qe::Node* node, void (Dialog::*handler)(qe::Object*, qe::ui::TouchEventType)) {
    if (auto* widget = dynamic_cast<qe::ui::Widget*>(node))
        widget->setTouchHandler(
            [dialog, handler](qe::Object* sender, qe::ui::TouchEventType type) { (dialog->*handler)(sender, type); });
}

// A kept dialog moved into a scene: detached from its last parent without clean-up, its
// timelines reloaded (InitActAction) and added at the drawing order; null when it cannot be made.
template <typename Dialog>
Dialog* attachKeptDialog(qe::Node* parent, int z) {
    Dialog* dialog = Dialog::getInstance();
    if (!dialog) return nullptr;
    return moveInto(dialog, parent, z, Cleanup::KeepActions, [](Dialog* d) { d->InitActAction(); });
}

// Enables or disables the node when it is a widget.
void setWidgetEnabled(qe::Node* node, bool enabled);
// Scales the label uniformly into width x height (nothing for an empty label).
void fitDialogLabel(qe::ui::Label* label, float width, float height);


// How much higher dialogs stand on a tall screen.
inline constexpr float kDialogTallLift = 80.f;
// Puts the node at height kDialogTallLift on a tall screen, 0 otherwise.
void liftDialogOnTallScreen(qe::Node* node);

// A pop-up built from its layout when it opens: the layout added to parent at the drawing
// order (raised by tallLift on a tall screen), with its timeline running on it at frame 0.
qe::Node* addPopupLayout(qe::Node* parent, const char* file, int z, float tallLift, qe::Timeline*& timeline);

// Replaces the running scene, without a transition, by the loading scene towards target.
void replaceWithLoadingScene(TargetScenes target);

