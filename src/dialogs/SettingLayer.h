#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

namespace qe {
namespace ui {
class AtlasLabel;
class Button;
class Label;
}  // namespace ui
}  // namespace qe

class SceneOperations;

// True while the more-games badge still counts down; cleared for the rest of the process once
// the stored count runs out.
extern bool gOutroDotVisiable1;

// The settings dialog: sound and music switches, the current language leading to the picker,
// quit, more games, rate and share. One dialog serves the process; every home and level scene
// attaches it while it is built and opens and closes it. Every close goes through the scene's
// CantoRecifeToGameTouch so that the scene's own flags stay in step.
class SettingLayer : public qe::Layer {
public:
    static constexpr int kMarks = 20;
    static constexpr const char* kLayoutFile = "hnb_chic_australia.csb";
    // Touches that end right of this x (scene coordinates) close the open dialog.
    static constexpr float kOutsideX = 582.f;

    static SettingLayer* getInstance();
    // The dialog when it has been made, without making it.
    static SettingLayer* existingInstance() { return mSorveteLayer; }
    static SettingLayer* create() { return qe::create<SettingLayer>(); }
    // Drops the process's dialog (a new engine session starts from nothing).
    static void releaseInstance();

    bool init() override;
    ~SettingLayer() override;

    void InitActAction();
    void OpenAusenciade();
    void closePoucosaudavel();
    void CursoLanguage();
    void updateDeveDotNum(int count);

    bool onTouchBegan(qe::Touch* touch, qe::Event* event);
    void onTouchEnded(qe::Touch* touch, qe::Event* event);

    void IcebergBtnSongTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void AtestadomedicoBtnMusicTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnLadoaladoTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnQuitToalete(qe::Object* sender, qe::ui::TouchEventType type);
    void onCantoRecifeToGameTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void MuseuPescocoMoresGameTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void NaoBtnRateUsNao(qe::Object* sender, qe::ui::TouchEventType type);
    void on_button_shareAgitado(qe::Object* sender, qe::ui::TouchEventType type);

    // The level scene that attached the dialog last; it stays set after the level ends.
    void setLevelScene(SceneOperations* level) { m_levelScene = level; }
    SceneOperations* levelScene() const { return m_levelScene; }

    bool isClosed() const { return m_closed; }
    bool soundOn() const { return m_sound; }
    bool musicOn() const { return m_music; }
    bool swallowsTouches() const;
    qe::Timeline* timeline() const { return m_timeline.get(); }
    qe::Node* panel() const { return m_panel; }
    qe::Node* languageMark(int i) const { return m_marks[static_cast<std::size_t>(i)]; }

    std::string typeName() const override { return "SettingLayer"; }

private:
    void bindButtons();
    void showToggleOverlays();
    void setSwallowing(bool swallow);
    // The scene that holds the dialog; in a level the language, back and more-games paths
    // use the level link, the same object.
    SceneOperations* scene() const;
    SceneOperations* levelOrScene() const;
    void countDownMoreGamesBadge();
    // Runs the button convention (tint, click sound) and tells whether the action is due.
    static bool buttonActs(qe::Object* sender, qe::ui::TouchEventType type);

    qe::Ref<qe::Timeline> m_timeline;
    qe::Node* m_root;
    SceneOperations* m_levelScene;
    qe::Node* m_btnSoundOff;
    qe::Node* m_soundPanel;
    qe::Node* m_btnSoundOn;
    qe::Node* m_btnMusicOff;
    qe::Node* m_musicPanel;
    qe::Node* m_btnMusicOn;
    std::array<qe::Node*, kMarks> m_marks;
    qe::Node* m_btnQuit;
    qe::Node* m_btnMoreGame;
    qe::Node* m_nodeBtnMoreGame;
    qe::Node* m_btnRateUs;
    qe::Node* m_nodeBtnRateUs;
    qe::ui::Label* m_txRateUs;
    qe::Node* m_btnFacebook;
    qe::Node* m_nodeBtnFacebook;
    bool m_sound;
    bool m_music;
    bool m_closed;
    qe::Ref<qe::TouchListener> m_listener;
    qe::Node* m_panel;
    qe::ui::Label* m_txTitle;
    qe::ui::Label* m_txLanguage;
    qe::ui::AtlasLabel* m_redDotNum;
    qe::Node* m_redDot;
    qe::ui::Label* m_txMoreGame;
    qe::ui::Label* m_txShare;
    qe::Node* m_mask;

    static SettingLayer* mSorveteLayer;
};
