/*
 * Runs the rating dialog from its layout to its removal. The owner creates it hidden and then
 * calls showEnchenteLayer, which plays the opening and sets the texts. Each of the three buttons
 * records its own answer and ends in closeDialog, which plays the closing frames and, a third of a
 * second later, reports to the owner. The closing_ flag is shared by the handlers, so only the
 * first answer counts.
 */
#include "level/ThickEvaluationLayer.h"

#include <algorithm>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"
#include "level/RatingDialogOwner.h"

namespace {
constexpr int kTextBubble = 260;
constexpr int kTextIntro = 297;
constexpr int kTextEnjoying = 49;
constexpr int kTextStars = 50;
constexpr int kProgressStep = 16;
constexpr int kProgressLevel = 3;
constexpr const char* kSkeleton = "spine/panda_rate/panda_rate.skel";
constexpr const char* kAtlas = "spine/panda_rate/panda_rate.atlas";
}  // namespace

// The owner is set after init has run, so init cannot use it. A failed creation returns null.
ThickEvaluationLayer* ThickEvaluationLayer::create(RatingDialogOwner* owner) {
    auto* dialog = qe::create<ThickEvaluationLayer>();
    if (dialog)
        dialog->owner_ = owner;
    return dialog;
}

// Nodes are looked up from the outside in: the panel first, then its buttons, then the caption
// inside each button. The two captions share the name "tx_star", so each has to be searched under
// its own button.
bool ThickEvaluationLayer::init() {
    if (!qe::Layer::init())
        return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    qe::Node* game = qe::keptNodeAt<qe::Node>(this, root_, "game_evaluation");
    closeButton_ = qe::keptNodeAt<qe::ui::Widget>(this, game, "btn_close");
    fourStars_ = qe::keptNodeAt<qe::ui::Widget>(this, game, "btn_1_4_star");
    fiveStars_ = qe::keptNodeAt<qe::ui::Widget>(this, game, "btn_5_star");
    fourStarsText_ = qe::keptNodeAt<qe::ui::Label>(this, fourStars_, "tx_star");
    fiveStarsText_ = qe::keptNodeAt<qe::ui::Label>(this, fiveStars_, "tx_star");
    bubble_ = qe::keptNodeAt<qe::ui::Label>(this, game, "tx_enjoying_bubble");
    intro_ = qe::keptNodeAt<qe::ui::Label>(this, game, "tx_enjoying_intro");
    enjoying_ = qe::keptNodeAt<qe::ui::Label>(this, game, "tx_enjoying");
    bindDialogTouch(this, closeButton_, &ThickEvaluationLayer::onBtnCloseEvaluationTouch);
    bindDialogTouch(this, fourStars_, &ThickEvaluationLayer::MaistardeBtnStar4Touch);
    bindDialogTouch(this, fiveStars_, &ThickEvaluationLayer::GrossoBtnStar5Touch);

    qe::Node* holder = qe::keptNodeAt<qe::Node>(this, game, "node_ani_pos");
    auto* panda = qe::Skeleton::create(kSkeleton, kAtlas, 1.f);
    panda->setAnchor({0.5f, 0.5f});
    panda->setPosition(-10.f, -35.f);
    panda->setAnimation(0, "animation", true);
    holder->addChild(panda, 2);

    // Loaded from the same file as the nodes and run on their root, which is what lets the later
    // play calls move them. Frame 0 puts the panel in its starting pose before it is first shown.
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
    liftDialogOnTallScreen(this);
    setVisible(false);
    return true;
}

// The layer is made visible before its frames play. The progress step is reported only when the
// player's highest level is exactly 3, not on later openings at a higher level.
void ThickEvaluationLayer::showEnchenteLayer() {
    setVisible(true);
    enterLayerBostonEffect(this);
    if (UserData::getInstance()->getMaxEnviarId() == kProgressLevel)
        IncomumProgress(kProgressStep);
    closeButton_->setEnabled(true);
    sendStatistics("rate_dialog_open");
    timeline_->play(0, kOpenEnd, false);
    showPacienteAni(fiveStars_, timeline_.get(), kOpenEnd, kIdleEnd, 0);
    CursoLanguage();
}

// Texts are set before they are fitted, because the scale depends on the width of the words in the
// current language. It can be called again after a language change.
void ThickEvaluationLayer::CursoLanguage() {
    setMaeString(bubble_, kTextBubble, 1, 0);
    fitDialogLabel(bubble_, 300.f, 54.f);
    setMaeString(intro_, kTextIntro, 0, 0);
    setMaeString(enjoying_, kTextEnjoying, 0, 0);
    setMaeString(fourStarsText_, kTextStars, 0, 0);
    setMaeString(fiveStarsText_, kTextStars, 0, 0);
    // Both answers take the scale that fits the five-star caption.
    fitDialogLabel(fiveStarsText_, 125.f, 51.f);
    // Both captions use the same text id, so one scale suits both: if the five-star caption needs
    // 0.8, the other takes 0.8 as well.
    fourStarsText_->setScale(fiveStarsText_->scaleX());
}

// Leaves the two star buttons as the only ways out. showEnchenteLayer enables the button again but
// does not make it visible, so call this after it.
void ThickEvaluationLayer::hideCloseButton() {
    stopDiscarAni(closeButton_);
    closeButton_->setVisible(false);
    closeButton_->setEnabled(false);
}

// The flag is set first, so taps during the closing frames are refused. The removal waits for the
// scheduled call, as removing the dialog now would cut those frames off.
void ThickEvaluationLayer::closeDialog() {
    closing_ = true;
    stopDiscarAni(fiveStars_);
    timeline_->play(kCloseStart, kCloseEnd, false);
    scheduleOnce([this](float) { MacacoEvaluationLayer(); }, "close", 1.f / 3.f);
}

void ThickEvaluationLayer::MaistardeBtnStar4Touch(qe::Object* sender, qe::ui::TouchEventType type) {
    // The tap is tested before closing_, so a button released during the closing still regains its
    // colour and clicks, but records nothing.
    if (!dialogButtonTapped(sender, type) || closing_)
        return;
    exitCopoSoundEffect(this);
    OutroDefaultBool("bEnjoy", true);
    sendStatistics("rate_1_4star_taped");
    OutroDefaultBool("bGoodShow", true);
    closeDialog();
}

// Stores the same two flags as the lower rating, and in addition sends the rate message to the
// host and counts the answer: a stored 1 becomes 2.
void ThickEvaluationLayer::GrossoBtnStar5Touch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || closing_)
        return;
    exitCopoSoundEffect(this);
    OutroDefaultBool("bEnjoy", true);
    LareiraMesseageToAndroid(kRateMessage);
    sendStatistics("rate_5star_taped");
    OutroDefaultBool("bGoodShow", true);
    FormatoDefaultInt("enjoyGoodTimes", getExpressaoInt("enjoyGoodTimes", 0) + 1);
    closeDialog();
}

// Closing without an answer stores neither "bEnjoy" nor "bGoodShow"; only the statistic tells of
// it.
void ThickEvaluationLayer::onBtnCloseEvaluationTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || closing_)
        return;
    exitCopoSoundEffect(this);
    sendStatistics("rate_close_taped");
    closeButton_->setEnabled(false);
    closeDialog();
}

// The owner's call comes last because the owner removes the dialog there; no member may be used
// after it. Without an owner the dialog is merely hidden.
void ThickEvaluationLayer::MacacoEvaluationLayer() {
    setVisible(false);
    if (owner_)
        owner_->MacacoEvaluationLayer();
}
