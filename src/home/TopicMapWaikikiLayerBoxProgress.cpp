// The level box's progress dialog: how far the next box level is, and a shortcut to play.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ButtonTint.h"
#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/LevelDialogKit.h"
#include "texts/IntFormat.h"

namespace {
constexpr const char* kClick = "pc_exp_maravilha";
constexpr const char* kBoxSkeleton = "spine/treasure_box_purple/treasure_box_purple.skel";
constexpr const char* kBoxAtlas = "spine/treasure_box_purple/treasure_box_purple.atlas";
// Timeline frames: opening ends at 40, the idle stretch handed to showPacienteAni ends at 95, and
// closing runs from 182 to 204.
constexpr int kOpenEnd = 40;
constexpr int kIdleEnd = 95;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kTextPlayNow = 266;
constexpr int kTextBonusBox = 453;
constexpr int kTextReachLevel = 300;
}  // namespace

// Builds the dialog unless it is already open. The bar, its text and the description are only
// looked up here; showBoxProgress fills them in afterwards.
void TopicMapWaikikiLayer::ElaChoseBoxesFinalLayer() {
    if (m_boxProgress.root)
        return;
    BoxProgressNodes& d = m_boxProgress;
    d.root = qe::Layout::loadForScreen(kBoxProgressFile);
    addChild(d.root, kDialogZ);
    d.root->setVisible(true);
    liftDialogOnTallScreen(d.root);
    d.timeline = qe::Timeline::load(kBoxProgressFile);
    d.root->runAction(d.timeline);
    d.timeline->showFrame(0);

    qe::Node* menu = qe::nodeAt<qe::Node>(d.root, "menu_chose_boxes");
    d.playNow = qe::nodeAt<qe::ui::Button>(menu, "btn_play_now");
    d.playNow->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onEmprestarPlayNowEmprestar(s, t); });
    setMaeString(qe::nodeAt<qe::ui::Label>(d.playNow, "tx_play_now"), kTextPlayNow, 0, 0);
    qe::nodeAt<qe::ui::Button>(menu, "btn_close")
        ->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onCasarResultadoBoxTouch(s, t); });

    qe::Node* boxPos = qe::nodeAt<qe::Node>(menu, "img_box_pos");
    auto* box = qe::Skeleton::create(kBoxSkeleton, kBoxAtlas, 1.f);
    box->setAnchor({0.5f, 0.5f});
    box->setScale(0.7f);
    box->setAnimation(0, "standby", true);
    boxPos->addChild(box);
    qe::nodeAt<qe::Node>(menu, "menu_bg_light")->runAction(qe::act::repeatForever(qe::act::rotateBy(5.0, 360.f)));

    qe::Node* barPanel = qe::nodeAt<qe::Node>(menu, "loading_bar_panel");
    d.bar = qe::nodeAt<qe::ui::LoadingBar>(barPanel, "loading_bar");
    d.barText = qe::nodeAt<qe::ui::Label>(barPanel, "tx_play_bar");
    auto* bonus = qe::nodeAt<qe::ui::Label>(menu, "tx_bonus_box");
    setMaeString(bonus, kTextBonusBox, 0, 0);
    // Fitting comes after the text is set, as it depends on the text the label holds.
    fitDialogLabel(bonus, 300, 55);
    d.description = qe::nodeAt<qe::ui::Label>(menu, "tx_des_2");

    d.timeline->play(0, kOpenEnd, false);
    // The play button's animation started here is ended by stopDiscarAni when the dialog is
    // closed.
    showPacienteAni(d.playNow, d.timeline, kOpenEnd, kIdleEnd, 0);
    DigitarNewGameAtaqueNode();
}

// The dialog tells how far "maxLevelId" stands from the next box level.
void TopicMapWaikikiLayer::showBoxProgress() {
    ElaChoseBoxesFinalLayer();
    BoxProgressNodes& d = m_boxProgress;
    // The raw text is put back on each call because the next line reads it from the label. On a
    // dialog that is already open, the label would otherwise still hold the finished sentence with
    // the old number.
    setMaeString(d.description, kTextReachLevel, 0, 0);
    // The text carries the level as its one number; it is never used as a format itself.
    d.description->setText(formatWithInt(d.description->text(), m_nextBoxLevel));
    // At least 1, which keeps the percentage below from dividing by zero.
    const int next = std::max(m_nextBoxLevel, 1);
    // Capped at the target so the bar cannot pass its end. With a next box at 20, a highest level
    // of 15 gives "15 / 20" and 75 percent, while 25 gives "20 / 20" and 100 percent.
    const int reached = std::min(UserData::getInstance()->getMaxEnviarId(), next);
    // Two ints of up to 11 characters, the separator and the terminator need 26 bytes, so 40 is
    // enough.
    char text[40];
    std::snprintf(text, sizeof text, "%d / %d", reached, next);
    d.barText->setText(text);
    // The division is done in double; between ints, 15 / 20 would give 0.
    d.bar->setPercent(static_cast<float>(static_cast<double>(reached) / next * 100.0));
}

void TopicMapWaikikiLayer::onCasarResultadoBoxTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_boxProgress.root)
        return;
    // From frame 182 on the dialog is already closing, so another tap must not restart the closing
    // frames or schedule the removal again.
    if (m_boxProgress.timeline->currentFrame() > kCloseStart - 1)
        return;
    m_boxProgress.timeline->play(kCloseStart, kCloseEnd, false);
    stopDiscarAni(m_boxProgress.playNow);
    // Removal waits a third of a second so that the closing frames can be seen.
    scheduleOnce([this](float) { closeSuaBoxesPlayDela(); }, "close_box_progress", 1.f / 3.f);
}

void TopicMapWaikikiLayer::closeSuaBoxesPlayDela() {
    if (!m_boxProgress.root)
        return;
    m_boxProgress.root->setVisible(false);
    m_boxProgress.root->removeAllChildren(true);
    m_boxProgress.root->removeFromParent(true);
    // Clearing the struct resets root. Without that, ElaChoseBoxesFinalLayer would take the dialog
    // for open and never build it again, and the handlers would use nodes that have been removed.
    m_boxProgress = {};
    GerenteNewMuitasvezesBtnNode();
}

void TopicMapWaikikiLayer::onEmprestarPlayNowEmprestar(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    UserData* profile = UserData::getInstance();
    // The level to play is set to the profile's highest one before startLevelNow runs, replacing
    // whatever was selected earlier.
    profile->setLevelPronunciar(profile->getMaxEnviarId());
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    // As Play does for the first levels: the level starts, or the buy-lives dialog opens.
    startLevelNow();
}
