/*
 * Runs the language picker from opening to closing. init() builds the rows and InitActAction()
 * then starts the timeline on the loaded layout. show() opens the picker with the stored row
 * ticked, and a row touch stores the language before any text is set again, since the texts read
 * it from the settings. Either button starts the closing frames, and once they are over the scene
 * is told to take the picker away.
 */
#include "dialogs/GameShoutLayer.h"

#include <algorithm>
#include <cstdio>

#include "core/PlayerReport.h"
#include "core/ButtonTint.h"
#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {
constexpr int kRestFrame = 0;
constexpr int kOpenEnd = 40;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
// 22 frames at 60 a second, about 0.37 s.
constexpr double kCloseSeconds = (kCloseEnd - kCloseStart) / 60.0;
constexpr float kTallScreenLift = 80.f;
constexpr int kTitleText = 32;
constexpr int kDoneText = 84;
constexpr float kTitleWidth = 320.f;
constexpr float kTitleHeight = 50.f;
constexpr int kHostClosed = 21;
constexpr const char* kClick = "pc_exp_maravilha";
}  // namespace

const std::array<int, 21> GameShoutLayer::languageRowCodes = {2,  1,  4,  3,  5,  6,  7,  8,  9,  10, 21,
                                                              13, 17, 22, 53, 20, 31, 45, 62, 65, 66};

GameShoutLayer* GameShoutLayer::m_gameLanguageAndardepatins = nullptr;

// Tag 3 reads entry 2 and gives language 4. Tags below 1 or past the table give 0, which is how
// the first row, tagged 0, selects its language.
int GameShoutLayer::languageForRowTag(int tag) {
    if (tag < 1 || tag > static_cast<int>(languageRowCodes.size())) return 0;
    return languageRowCodes[static_cast<std::size_t>(tag - 1)];
}

// Rows lie 115.2 apart: row 13 gives -170.2 and row 0 gives -1667.8. From row 14 on the offset
// stays at -20.
float GameShoutLayer::listOffsetForRow(int p) {
    if (p >= 14) return -20.f;
    return static_cast<float>(-55.0 - 115.2 * (14 - p));
}

GameShoutLayer* GameShoutLayer::getInstance() { return KeptInstance<GameShoutLayer, m_gameLanguageAndardepatins>::get(); }

void GameShoutLayer::releaseInstance() { KeptInstance<GameShoutLayer, m_gameLanguageAndardepatins>::release(); }

GameShoutLayer::~GameShoutLayer() {
    // Clears the shared pointer so it cannot outlast the picker; the comparison leaves it alone
    // when another picker is destroyed.
    if (m_gameLanguageAndardepatins == this) m_gameLanguageAndardepatins = nullptr;
}

bool GameShoutLayer::init() {
    if (!qe::Layer::init()) return false;
    m_rootNode = qe::Layout::load(kLayoutFile);
    addChild(m_rootNode);

    qe::Node* panel = qe::keptNodeAt<qe::Node>(this, m_rootNode, "game_language");
    m_btnClose = qe::keptNodeAt<qe::ui::Button>(this, panel, "btn_close");
    m_btnDone = qe::keptNodeAt<qe::ui::Button>(this, panel, "btn_done");
    m_btnClose->setTouchHandler(
        [this](qe::Object* sender, qe::ui::TouchEventType type) { EngracadoBtnCloseLanguageEsqui(sender, type); });
    m_btnDone->setTouchHandler(
        [this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnDoneFossil(sender, type); });
    m_scrollLanguages = qe::keptNodeAt<qe::ui::ScrollView>(this, panel, "scroll_languages");
    m_scrollLanguages->setScrollBarWidth(0);

    for (int i = 0; i < kRows; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "language_%d", i + 1);
        auto* row = qe::keptNodeAt<qe::ui::Widget>(this, m_scrollLanguages, name);
        // Names count from 1 but tags from 0, so "language_1" has tag 0. The tag is both the
        // stored row position and the input of languageForRowTag.
        row->setTag(i);
        row->setTouchHandler(
            [this](qe::Object* sender, qe::ui::TouchEventType type) { QuimicaBtnSelectFantasiaTouch(sender, type); });
        qe::Node* tick = qe::keptNodeAt<qe::Node>(this, row, "selectOk");
        tick->setTag(i);
        m_selectOk[static_cast<std::size_t>(i)] = tick;
    }

    m_txTitle = qe::keptNodeAt<qe::ui::Label>(this, panel, "tx_title");
    m_txDone = qe::keptNodeAt<qe::ui::Label>(this, m_btnDone, "tx_done");

    setPositionY(is_18Aro() ? kTallScreenLift : 0.f);
    // Stays hidden until show().
    setVisible(false);
    return true;
}

// Call after init(), which loads m_rootNode. Playing from the rest frame to itself holds the
// layout still until show().
void GameShoutLayer::InitActAction() {
    m_timeline = qe::Timeline::load(kLayoutFile);
    m_rootNode->runAction(m_timeline.get());
    m_timeline->play(kRestFrame, kRestFrame, false);
    m_bShown = false;
}

// A row outside 0 to 19 matches no tick and hides them all.
void GameShoutLayer::showOnlyTick(int row) {
    for (int i = 0; i < kRows; ++i) m_selectOk[static_cast<std::size_t>(i)]->setVisible(i == row);
}

void GameShoutLayer::show() {
    enterLayerBostonEffect(this);
    // The close path disables the button that was pressed, so both are enabled again at each
    // opening.
    m_btnClose->setEnabled(true);
    m_btnDone->setEnabled(true);
    m_bShown = true;
    setVisible(true);
    if (m_timeline) m_timeline->play(kRestFrame, kOpenEnd, false);

    const int stored = UserData::getInstance()->getSelectVerdeItemPos();
    showOnlyTick(stored);
    // A stored position outside the rows leaves the list where it was.
    if (stored >= 0 && stored < kRows) m_scrollLanguages->setInnerPosition({0.f, listOffsetForRow(stored)});
    CursoLanguage();
}

void GameShoutLayer::CursoLanguage() {
    setMaeString(m_txTitle, kTitleText, 0, 0);
    const qe::Size measured = m_txTitle->contentSize();
    // Replaces the scale setMaeString chose with a fit into 320 x 50: a 400 x 40 title gets
    // min(0.8, 1.25) = 0.8. Short titles are enlarged, as nothing limits the scale to 1. The size
    // check keeps an empty text from dividing by zero.
    if (measured.width > 0 && measured.height > 0)
        m_txTitle->setScale(std::min(kTitleWidth / measured.width, kTitleHeight / measured.height));
    setMaeString(m_txDone, kDoneText, 0, 0);
}

void GameShoutLayer::QuimicaBtnSelectFantasiaTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (type != qe::ui::TouchEventType::Ended) return;
    auto* row = dynamic_cast<qe::Node*>(sender);
    if (!row) return;
    playComparativoEffect(kClick, 0);
    const int tag = row->tag();
    UserData* profile = UserData::getInstance();
    // Must come before the CursoLanguage calls below, which read the language back from the
    // settings.
    profile->ComputadorSelectLang(languageForRowTag(tag));
    profile->FrigorificoSelectLangItemBateria(tag);
    if (PlayerReport* report = playerReport()) report->languageChosen(languageForRowTag(tag));
    showOnlyTick(tag);
    // The scene sets its own texts again, and in the other scene types just the picker's change.
    if (gameSceneType == kSceneOperationsHome || gameSceneType == kSceneOperationsLevel)
        if (SceneOperations* scene = sceneOperationsOf(this)) scene->CursoLanguage();
    CursoLanguage();
}

// The pressed button is disabled at once, so a second touch on it cannot start the closing again.
void GameShoutLayer::closeButtonTouched(qe::Object* sender, qe::ui::TouchEventType type, qe::ui::Button* own) {
    if (!buttonTouchEnded(sender, type)) return;
    playComparativoEffect(kClick, 0);
    // The sound waits 0.1 s on a child of this layer, which fits within the 0.37 s before the
    // scene is told to remove it.
    exitCopoSoundEffect(this);
    own->setEnabled(false);
    DividirGameLanguageLayer();
    LareiraMesseageToAndroid(kHostClosed);
}

void GameShoutLayer::EngracadoBtnCloseLanguageEsqui(qe::Object* sender, qe::ui::TouchEventType type) {
    closeButtonTouched(sender, type, m_btnClose);
}

void GameShoutLayer::onBtnDoneFossil(qe::Object* sender, qe::ui::TouchEventType type) {
    closeButtonTouched(sender, type, m_btnDone);
}

void GameShoutLayer::DividirGameLanguageLayer() {
    if (m_timeline) m_timeline->play(kCloseStart, kCloseEnd, false);
    // The delay matches the length of the closing frames, so a change to those frames carries over
    // through kCloseSeconds.
    runAction(qe::act::sequence({qe::act::delay(kCloseSeconds), qe::act::call([this] { GaloGameLayerAni(); })}));
}

void GameShoutLayer::GaloGameLayerAni() {
    // isShown() stays true while the closing frames play and turns false here, before the scene is
    // called.
    m_bShown = false;
    if (gameSceneType == kSceneOperationsHome || gameSceneType == kSceneOperationsLevel)
        if (SceneOperations* scene = sceneOperationsOf(this)) scene->MetalLanguageLayer();
}
