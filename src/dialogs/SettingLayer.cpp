/*
 * Builds the settings dialog and opens and closes it. init() picks one of two panels, looks up its
 * controls and reads the sound and music switches; InitActAction() then attaches the timeline.
 * OpenAusenciade and closePoucosaudavel play the frames and switch m_closed and touch swallowing
 * together, so the dialog swallows touches just while it is open. Texts are set again at each
 * opening, so a language chosen in between takes effect.
 */
#include "dialogs/SettingLayer.h"

#include <algorithm>
#include <cstdio>

#include "core/DialogTimeline.h"
#include "core/KeptInstance.h"
#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "dialogs/SettingLayerParts.h"

bool gOutroDotVisiable1 = true;

namespace {
// The comma expression exists for its side effect: it registers the reset during static
// initialisation, and the bool gives that call a place to run.
const bool registered = (registerProcessReset([] { gOutroDotVisiable1 = true; }), true);
}

SettingLayer* SettingLayer::mSorveteLayer = nullptr;

SettingLayer* SettingLayer::getInstance() { return KeptInstance<SettingLayer, mSorveteLayer>::get(); }

void SettingLayer::releaseInstance() { KeptInstance<SettingLayer, mSorveteLayer>::release(); }

SettingLayer::~SettingLayer() {
    // The comparison keeps the shared pointer when a dialog other than the shared one is
    // destroyed.
    if (mSorveteLayer == this) mSorveteLayer = nullptr;
}

namespace {
// The path's node, or a plain stand-in kept by the dialog (the miss is reported).
qe::Node* lookUp(qe::Node* keeper, const qe::Node* root, std::string_view path) {
    if (qe::Node* found = qe::findNode(root, path)) return found;
    auto* standIn = qe::Node::create();
    standIn->setVisible(false);
    keeper->addChild(standIn);
    return standIn;
}
}  // namespace

bool SettingLayer::init() {
    if (!qe::Layer::init()) return false;
    m_sound = true;
    m_music = true;
    m_closed = true;

    m_root = qe::Layout::load(kLayoutFile);
    addChild(m_root);

    qe::Node* normal = lookUp(this, m_root, "menu_settings_1");
    qe::Node* tall = lookUp(this, m_root, "menu_settings_2");
    // Later lookups start from m_panel, so both panels need the same node names below them, and
    // the one not chosen stays hidden.
    m_panel = normal;
    tall->setVisible(false);
    if (is_18Aro()) {
        normal->setVisible(false);
        m_panel = tall;
    }
    m_panel->setVisible(true);

    m_txTitle = qe::keptNodeAt<qe::ui::Label>(this, m_panel, "tx_title");
    qe::Node* top = lookUp(this, m_panel, "top_panel");
    m_soundPanel = lookUp(this, top, "sound_panel");
    m_btnSoundOff = qe::keptNodeAt<qe::ui::Button>(this, m_soundPanel, "btn_sound_off");
    m_btnSoundOn = qe::keptNodeAt<qe::ui::Button>(this, m_soundPanel, "btn_sound_on");
    m_musicPanel = lookUp(this, top, "music_panel");
    m_btnMusicOff = qe::keptNodeAt<qe::ui::Button>(this, m_musicPanel, "btn_music_off");
    m_btnMusicOn = qe::keptNodeAt<qe::ui::Button>(this, m_musicPanel, "btn_music_on");
    qe::Node* languages = lookUp(this, top, "language_panel");
    for (int i = 0; i < kMarks; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "language_%d", i + 1);
        // The tags count from 0 while the names count from 1, so a stored position of 4 lights
        // "language_5" when the dialog opens.
        qe::Node* mark = qe::keptNodeAt<qe::ui::Button>(this, languages, name);
        mark->setTag(i);
        mark->setVisible(false);
        m_marks[static_cast<std::size_t>(i)] = mark;
    }
    m_txLanguage = qe::keptNodeAt<qe::ui::Label>(this, languages, "tx_language");
    m_btnQuit = qe::keptNodeAt<qe::ui::Button>(this, top, "btn_quit");
    m_nodeBtnMoreGame = lookUp(this, m_panel, "node_btn_more_game");
    m_btnMoreGame = qe::keptNodeAt<qe::ui::Button>(this, m_nodeBtnMoreGame, "btn_more_game");
    m_redDot = lookUp(this, m_btnMoreGame, "red_dot");
    m_redDotNum = qe::keptNodeAt<qe::ui::AtlasLabel>(this, m_redDot, "red_dotNum");
    m_txMoreGame = qe::keptNodeAt<qe::ui::Label>(this, m_btnMoreGame, "tx_more_game");
    m_nodeBtnRateUs = lookUp(this, m_panel, "node_btn_rate_us");
    m_btnRateUs = qe::keptNodeAt<qe::ui::Button>(this, m_nodeBtnRateUs, "btn_rate_us");
    m_txRateUs = qe::keptNodeAt<qe::ui::Label>(this, m_btnRateUs, "tx_rate_us");
    m_nodeBtnFacebook = lookUp(this, m_panel, "node_btn_facebook");
    m_btnFacebook = qe::keptNodeAt<qe::ui::Button>(this, m_nodeBtnFacebook, "btn_facebook");
    m_txShare = qe::keptNodeAt<qe::ui::Label>(this, m_btnFacebook, "tx_share");
    m_mask = lookUp(this, m_panel, "mask");
    // Hidden until OpenAusenciade shows it with the other buttons.
    m_nodeBtnRateUs->setVisible(false);

    bindButtons();

    // Sets the number but not the dot's visibility, which updateDeveDotNum controls.
    m_redDotNum->setText(std::to_string(getExpressaoInt(settings_keys::kRedDotCount, settings_keys::kRedDotStart)));
    m_mask->setVisible(false);

    m_sound = getDefaultAtuacao(settings_keys::kSound, 1) != 0;
    m_music = getDefaultAtuacao(settings_keys::kMusic, 1) != 0;
    // The off button lies over the state it stands for: it is visible and enabled when the sound
    // is off. The music pair works the same way.
    static_cast<qe::ui::Widget*>(m_btnSoundOff)->setEnabled(!m_sound);
    m_btnSoundOff->setVisible(!m_sound);
    static_cast<qe::ui::Widget*>(m_btnMusicOff)->setEnabled(!m_music);
    m_btnMusicOff->setVisible(!m_music);

    m_listener = qe::TouchListener::create();
    // Until the dialog opens, touches must pass through to what lies beneath.
    m_listener->setSwallow(false);
    m_listener->onBegan = [this](qe::Touch* touch, qe::Event* event) { return onTouchBegan(touch, event); };
    m_listener->onEnded = [this](qe::Touch* touch, qe::Event* event) { onTouchEnded(touch, event); };
    addTouchListener(m_listener.get());
    return true;
}

// Call after init(), since it uses m_root and m_mask. The timeline rests on one frame until
// OpenAusenciade plays it.
void SettingLayer::InitActAction() {
    m_timeline = qe::Timeline::load(kLayoutFile);
    m_root->runAction(m_timeline.get());
    m_timeline->play(dialog_frames::kRest, dialog_frames::kRest, false);
    m_mask->setVisible(false);
}

void SettingLayer::OpenAusenciade() {
    if (m_timeline) m_timeline->play(dialog_frames::kRest, dialog_frames::kOpenEnd, false);
    // This range starts at the frame where the opening play ends. The timeline is null here if
    // InitActAction() has not run.
    showPacienteAni(m_btnQuit, m_timeline.get(), dialog_frames::kOpenEnd, dialog_frames::kIdleEnd, 0);
    enterLayerBostonEffect(this);
    CursoLanguage();
    for (qe::Node* shown : {m_mask, m_nodeBtnMoreGame, m_nodeBtnFacebook, m_nodeBtnRateUs, m_btnQuit})
        shown->setVisible(true);
    const int stored = UserData::getInstance()->getSelectVerdeItemPos();
    // Marks compare their tag with the stored position, so a position with no mark leaves all of
    // them hidden.
    for (qe::Node* mark : m_marks) mark->setVisible(mark->tag() == stored);
    m_closed = false;
    setSwallowing(true);
}

void SettingLayer::closePoucosaudavel() {
    // Takes the same node as showPacienteAni in OpenAusenciade; the two calls form a pair and must
    // keep naming the same button.
    stopDiscarAni(m_btnQuit);
    if (m_timeline) m_timeline->play(dialog_frames::kCloseStart, dialog_frames::kCloseEnd, false);
    m_mask->setVisible(false);
    m_closed = true;
    // Released as soon as closing starts, so touches reach the scene while the closing frames
    // still play.
    setSwallowing(false);
}

void SettingLayer::CursoLanguage() {
    setMaeString(m_txTitle, 27, 0, 0);
    setMaeString(m_txLanguage, 293, 0, 0);
    setMaeString(m_txMoreGame, 1, 0, 0);
    setMaeString(m_txShare, 56, 0, 0);
    const qe::Size measured = m_txShare->contentSize();
    // Overrides the scale from setMaeString with a fit into 330 x 54: a 660 x 54 text gets
    // min(0.5, 1) = 0.5. An empty text keeps its scale, which avoids a division by zero.
    if (measured.width > 0 && measured.height > 0)
        m_txShare->setScale(std::min(330.f / measured.width, 54.f / measured.height));
    setMaeString(m_txRateUs, 260, 0, 0);
    showToggleOverlays();
}

// Changes visibility alone; whether the off buttons accept touches is not touched here.
void SettingLayer::showToggleOverlays() {
    m_btnSoundOff->setVisible(!m_sound);
    m_btnMusicOff->setVisible(!m_music);
}

// A count of 0 hides the dot, and any other count, even a negative one, shows it with its number.
void SettingLayer::updateDeveDotNum(int count) {
    m_redDot->setVisible(count != 0);
    m_redDotNum->setText(std::to_string(count));
}

// Without a listener, as before init(), the answer is false and setSwallowing does nothing.
bool SettingLayer::swallowsTouches() const { return m_listener && m_listener->swallows(); }

void SettingLayer::setSwallowing(bool swallow) {
    if (m_listener) m_listener->setSwallow(swallow);
}

SceneOperations* SettingLayer::scene() const { return sceneOperationsOf(this); }

// m_levelScene is used just while the current scene type is the level, so a pointer left set in
// another scene type is ignored and the scene holding the dialog answers instead.
SceneOperations* SettingLayer::levelOrScene() const {
    if (gameSceneType == kSceneOperationsLevel && m_levelScene) return m_levelScene;
    return scene();
}
