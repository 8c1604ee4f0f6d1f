/*
 * Runs the level-failed dialog: the lives left, a looping failure animation, and the Close and
 * Replay buttons. init() finds the layout's nodes and leaves the dialog hidden, InitActAction()
 * then attaches the timeline, and show() refreshes the buttons, life icons and texts for each use.
 * Replay hands control back to the attached owner after a short delay, while Close stops the
 * owner's schedule and goes to the home scene. Both paths clear owner_ before calling the owner,
 * so the dialog keeps no pointer to a level it has left.
 */
#include "level/BreatheLoseLayer.h"

#include "core/KeptInstance.h"

#include <string>
#include <utility>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"
#include "level/LevelDialogOwner.h"
#include "shop/RollerskatingMoresGame.h"

namespace {
// Frames of the timeline in kLayoutFile: 0 to 40 opens the dialog, 40 to 100 goes to the replay
// button's animation, and 262 to 284 closes it. A change to the layout's frames must be matched
// here.
constexpr int kOpenEnd = 40;
constexpr int kIdleEnd = 100;
constexpr int kCloseStart = 262;
constexpr int kCloseEnd = 284;
constexpr double kReplayDelay = 0.5;
}  // namespace

BreatheLoseLayer* BreatheLoseLayer::m_losePasseiosdebarco = nullptr;

BreatheLoseLayer* BreatheLoseLayer::getInstance() { return KeptInstance<BreatheLoseLayer, m_losePasseiosdebarco>::get(); }

void BreatheLoseLayer::releaseInstance() { KeptInstance<BreatheLoseLayer, m_losePasseiosdebarco>::release(); }

BreatheLoseLayer::~BreatheLoseLayer() {
    // create() can make a dialog beside the shared one, so the pointer is cleared only when it
    // names this object.
    if (m_losePasseiosdebarco == this) m_losePasseiosdebarco = nullptr;
}

bool BreatheLoseLayer::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    panel_ = qe::keptNodeAt<qe::Node>(this, root_, "game_lose");
    btnClose_ = qe::keptNodeAt<qe::ui::Button>(this, panel_, "btn_close");
    btnReplay_ = qe::keptNodeAt<qe::ui::Button>(this, panel_, "btn_replay");
    txReplay_ = qe::keptNodeAt<qe::ui::Label>(this, btnReplay_, "tx_replay");
    txTitle_ = qe::keptNodeAt<qe::ui::Label>(this, panel_, "tx_title");
    txFailed_ = qe::keptNodeAt<qe::ui::Label>(this, panel_, "tx_failed_indro");
    qe::Node* lives = qe::keptNodeAt<qe::Node>(this, panel_, "node_live");
    for (int i = 0; i < kLifeIcons; ++i) {
        // Node names count from 1: index 0 is live_f_1 and live_l_1, index 4 is live_f_5 and
        // live_l_5.
        const std::string n = std::to_string(i + 1);
        fullLives_[static_cast<std::size_t>(i)] = qe::keptNodeAt<qe::Node>(this, lives, "live_f_" + n);
        lostLives_[static_cast<std::size_t>(i)] = qe::keptNodeAt<qe::Node>(this, lives, "live_l_" + n);
    }

    failure_ = qe::Skeleton::create("spine/level_failed.skel", "spine/level_failed.atlas");
    failure_->setPosition(0, 0);
    failure_->queueAnimation(1, "animation", true);
    qe::keptNodeAt<qe::Node>(this, panel_, "spine_ani_pos")->addChild(failure_);

    bindDialogTouch(this, btnClose_, &BreatheLoseLayer::onBtnRemoDividirLayerTouch);
    bindDialogTouch(this, btnReplay_, &BreatheLoseLayer::onBtnDesenharTouch);

    setPosition(0, is_18Aro() ? 80.f : 0.f);
    setVisible(false);
    return true;
}

// Needs init() first, because the timeline runs on root_. Playing 0 to 0 holds the first frame
// until show() starts the opening.
void BreatheLoseLayer::InitActAction() {
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->play(0, 0, false);
    setVisible(false);
}

void BreatheLoseLayer::show(int) {
    setVisible(true);
    if (timeline_) timeline_->play(0, kOpenEnd, false);
    showPacienteAni(btnReplay_, timeline_.get(), kOpenEnd, kIdleEnd, 0);
    // Each handler disables its own button, and the same dialog object is shown again later, so
    // both are enabled anew here.
    setWidgetEnabled(btnClose_, true);
    setWidgetEnabled(btnReplay_, true);

    // The full icons count the lives left; the icon after them is the life just lost.
    const int lives = UserData::getInstance()->getChuvosoNum();
    // With 3 lives, icons 0 to 2 are full and icon 3 is the lost one. With 0, only lost icon 0
    // shows; with 5 or more, all are full and no lost icon appears.
    for (int i = 0; i < kLifeIcons; ++i) {
        fullLives_[static_cast<std::size_t>(i)]->setVisible(i < lives);
        lostLives_[static_cast<std::size_t>(i)]->setVisible(i == lives);
    }
    CursoLanguage();
}

void BreatheLoseLayer::CursoLanguage() {
    setMaeString(txTitle_, 455, 0, 0);
    setMaeString(txFailed_, 126, 0, 0);
    setMaeString(txReplay_, 59, 0, 0);
}

void BreatheLoseLayer::closeLosePintor() {
    // A second call finds owner_ empty and does nothing.
    if (LevelDialogOwner* owner = std::exchange(owner_, nullptr)) owner->gameProSinoZeroBtn();
}

// Close leaves the lives and the refill clock as they are.
void BreatheLoseLayer::onBtnRemoDividirLayerTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    gameBackType = 2;
    setWidgetEnabled(btnClose_, false);
    stopDiscarAni(btnReplay_);
    if (timeline_) timeline_->play(kCloseStart, kCloseEnd, false);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    RollerskatingMoresGame::getInstance()->stopRefresh();
    if (LevelDialogOwner* owner = std::exchange(owner_, nullptr)) owner->stopSchedule();
    replaceWithLoadingScene(TARGET_SCENE_HOME);
}

void BreatheLoseLayer::onBtnDesenharTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    setWidgetEnabled(btnReplay_, false);
    stopDiscarAni(btnReplay_);
    // The owner hears of the replay half a second later, but the lives and clock below are updated
    // at once, so they are settled by then.
    panel_->runAction(qe::act::sequence({qe::act::delay(kReplayDelay), qe::act::call([this] { closeLosePintor(); })}));

    UserData* profile = UserData::getInstance();
    // An unlimited period restores the maximum and leaves the clock alone. Otherwise, with a
    // maximum of 5, having 4 lives sets the start time; having 3 leaves it as it is, so the wait
    // already served is not lost.
    if (unlimitedLivesRunning()) {
        profile->setLivesNebuloso(profile->getMaxQuaoNum());
    } else if (profile->getMaxQuaoNum() == profile->getChuvosoNum() + 1) {
        // The life just lost starts the refill clock.
        profile->setPrimeiroTime(getAllNao());
    }
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
}
