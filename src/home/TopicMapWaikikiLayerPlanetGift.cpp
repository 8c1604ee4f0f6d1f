// The planet gift: a pack offered for 20 minutes after a level given up, bought through the
// host; its button and countdown on the home screen and its dialog.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ButtonTint.h"
#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/LevelDialogKit.h"

namespace {
// The timeline numbers below are frames of the dialog: it opens over 0 to 40, idles up to 100 and
// closes over 182 to 204.
constexpr const char* kClick = "pc_exp_maravilha";
constexpr const char* kFigure = "spine/skeletonLittle.skel";
constexpr const char* kFigureAtlas = "spine/skeletonLittle.atlas";
constexpr int kDialogZ5 = 5;
constexpr int kOpenEnd = 40;
constexpr int kIdleEnd = 100;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kBuyMessage = 65;
// Counted in seconds: with 300 or more left the normal time label shows, below that the red one.
constexpr int kLastMinutes = 300;
constexpr int kTextTitle = 287;

// Formats a countdown as minutes and seconds, dropping whole hours: 1199 gives "19 : 59", and 3600
// would give "00 : 00". A negative value is raised to 0 first, so a late tick cannot print a minus
// sign.
std::string minutesText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[24];
    std::snprintf(text, sizeof text, "%02d : %02d", seconds % 3600 / 60, seconds % 60);
    return text;
}

// Makes a new looping figure on each call, because the button and the dialog both show one and a
// node can have only one parent.
qe::Skeleton* sittingFigure() {
    auto* figure = qe::Skeleton::create(kFigure, kFigureAtlas, 1.f);
    figure->setAnimation(0, "sitAni", true);
    return figure;
}
}  // namespace

// Restores the offer from the saved settings. It has to run after setUpRateButton, since the
// position chosen here depends on whether the rate button is visible.
void TopicMapWaikikiLayer::setUpPlanetGift() {
    m_planetGiftButton = qe::keptNodeAt<qe::ui::Button>(this, m_uiContainer, "btn_planet_gift");
    m_planetGiftButton->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { onWaikikiShowPlanetGiftTopico(s, t); });
    m_planetGiftButton->setVisible(false);
    // The gift sits at 820.8 when the rate button is shown and otherwise takes the 962.06 slot,
    // the same place MacacoEvaluationLayer moves it to when the rate button retires.
    m_planetGiftButton->setPosition(635.35f, m_rateButton->isVisible() ? 820.8f : 962.06f);

    m_pandaGiftOldTime = getExpressaoInt("panda_gift_old_time", 0);
    m_pandaGiftShown = getDefaultAtuacao("bShowPandaGift", 0) != 0;
    if (m_pandaGiftShown)
        m_planetGiftButton->setVisible(true);
    // The saved start plus the offer's length is its end. An offer that ran out while the home
    // screen was away is cleared here, before the first tick.
    if (m_pandaGiftOldTime + kPlanetGiftSeconds - getAllNao() <= 0)
        endPlanetGiftOffer();

    qe::keptNodeAt<qe::Node>(this, m_planetGiftButton, "gift_ico")->setVisible(false);
    m_planetGiftTime = qe::keptNodeAt<qe::ui::Label>(this, m_planetGiftButton, "tx_time");
    m_planetGiftTimeRed = qe::keptNodeAt<qe::ui::Label>(this, m_planetGiftButton, "tx_time_red");
    m_planetGiftFigure = sittingFigure();
    m_planetGiftFigure->setPosition(0, -10);
    m_planetGiftFigure->setScale(1.25f);
    qe::keptNodeAt<qe::Node>(this, m_planetGiftButton, "panda_gift_icon")->addChild(m_planetGiftFigure);
}

// Clears the flag, the button and both saved values together; setUpPlanetGift would bring the
// button back on the next visit if the saved flag stayed set.
void TopicMapWaikikiLayer::endPlanetGiftOffer() {
    m_pandaGiftShown = false;
    m_planetGiftButton->setVisible(false);
    OutroDefaultBool("bShowPandaGift", false);
    FormatoDefaultInt("panda_gift_old_time", 0);
}

// Runs from sideFeaturesSecond and does nothing once the offer is over. The time is recomputed
// from the clock, not counted down, so skipped ticks do not make it drift.
void TopicMapWaikikiLayer::planetGiftSecond() {
    if (!m_pandaGiftShown)
        return;
    const int remaining = m_pandaGiftOldTime + kPlanetGiftSeconds - getAllNao();
    const std::string text = minutesText(remaining);
    // Both labels get the text and are hidden, then exactly one is shown: at 300 seconds the
    // normal one, at 299 the red one.
    for (qe::ui::Label* label : {m_planetGiftTime, m_planetGiftTimeRed}) {
        label->setText(text);
        label->setVisible(false);
    }
    // The dialog's label exists only while its root is set.
    if (m_planetGift.root)
        m_planetGift.time->setText(text);
    (remaining % 3600 >= kLastMinutes ? m_planetGiftTime : m_planetGiftTimeRed)->setVisible(true);
    if (remaining <= 0)
        endPlanetGiftOffer();
}

// The button and its figure are tinted together.
void TopicMapWaikikiLayer::onWaikikiShowPlanetGiftTopico(qe::Object*, qe::ui::TouchEventType type) {
    if (m_inputLocked)
        return;
    // This call is for the figure's tint alone; the button's own result below decides whether the
    // tap counts.
    buttonTouchEnded(m_planetGiftFigure, type);
    if (!buttonTouchEnded(m_planetGiftButton, type))
        return;
    playComparativoEffect(kClick, 0);
    showPlanetGiftAinda();
}

// A set root means the dialog is up, which also holds during its closing frames, so a second tap
// cannot build another one on top.
void TopicMapWaikikiLayer::showPlanetGiftAinda() {
    if (m_planetGift.root)
        return;
    PlanetGiftNodes& d = m_planetGift;
    d.root = qe::Layout::loadForScreen(kPlanetGiftFile);
    addChild(d.root, kDialogZ5);
    liftDialogOnTallScreen(d.root);
    d.timeline = qe::Timeline::load(kPlanetGiftFile);
    d.root->runAction(d.timeline);
    d.timeline->showFrame(0);

    qe::Node* action = qe::nodeAt<qe::Node>(d.root, "action_node");
    d.buy = qe::nodeAt<qe::ui::Button>(action, "btn_buy");
    d.buy->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onAlegrarPlanetMauBuyTouch(s, t); });
    qe::Skeleton* figure = sittingFigure();
    figure->setPosition(qe::nodeAt<qe::Node>(action, "panda_pose")->position() + qe::Vec2{-3.f, 0.f});
    figure->setScale(1.7f);
    action->addChild(figure, 1000);
    qe::nodeAt<qe::ui::Button>(d.root, "btn_close")
        ->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnPlanetGiftYippeeReceber(s, t); });
    setMaeString(qe::nodeAt<qe::ui::Label>(d.root, "text_title"), kTextTitle, 0, 0);
    d.time = qe::nodeAt<qe::ui::Label>(d.root, "tx_time");
    // Filled at once, as planetGiftSecond would otherwise leave the layout's own text standing
    // until its next tick.
    d.time->setText(minutesText(m_pandaGiftOldTime + kPlanetGiftSeconds - getAllNao()));

    d.timeline->play(0, kOpenEnd, false);
    showPacienteAni(d.buy, d.timeline, kOpenEnd, kIdleEnd, 0);
    DigitarNewGameAtaqueNode();
}

// Only tells the host; the dialog stays open and the offer's state is not touched here.
void TopicMapWaikikiLayer::onAlegrarPlanetMauBuyTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    // The purchase poll credits the pack when the host reports it.
    LareiraMesseageToAndroid(kBuyMessage);
}

void TopicMapWaikikiLayer::onBtnPlanetGiftYippeeReceber(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_planetGift.root)
        return;
    // Closing is accepted from frame 40 to 181. Earlier the dialog is still opening, and from 182
    // it is already closing, so a double tap starts one close.
    const int frame = m_planetGift.timeline->currentFrame();
    if (frame < kOpenEnd || frame >= kCloseStart)
        return;
    playComparativoEffect(kClick, 0);
    // The buy button's idle animation ends before the closing frames take over the timeline.
    stopDiscarAni(m_planetGift.buy);
    m_planetGift.timeline->play(kCloseStart, kCloseEnd, false);
    GerenteNewMuitasvezesBtnNode();
    // The nodes stay for a third of a second so that the closing frames can be seen.
    scheduleOnce(
        [this](float) {
            if (!m_planetGift.root)
                return;
            m_planetGift.root->removeAllChildren(true);
            m_planetGift.root->removeFromParent(true);
            // Emptying the struct drops the pointers to the removed nodes: planetGiftSecond stops
            // writing to the label and the dialog can be opened again.
            m_planetGift = {};
        },
        "close_planet_gift", 1.f / 3.f);
}
