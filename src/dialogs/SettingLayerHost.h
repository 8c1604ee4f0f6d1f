#pragma once

#include <memory>

namespace qe {
class Node;
}

class GameShoutLayer;

// What a home or level scene does with the settings dialog and the language picker: it
// attaches the dialog while it is built, opens and closes it from its menu button and the
// Back key, keeps its settings-open flag and settings guard, and holds the picker while it is
// open. A scene keeps one of these and forwards its scene operations to it.
class SettingLayerHost {
public:
    // Seconds from an opening or a closing until the settings guard clears.
    static constexpr double kSideAdDelay = 0.38333333;
    static constexpr double kGuardDelay = 0.48333333;

    SettingLayerHost(qe::Node* scene, int settingsZ, int pickerZ);
    ~SettingLayerHost();
    SettingLayerHost(const SettingLayerHost&) = delete;
    SettingLayerHost& operator=(const SettingLayerHost&) = delete;

    // Takes the dialog from its previous parent without stopping its actions and adds it.
    void attachSettings();

    // The menu button: closes an open dialog (twice over, as the close companion and once
    // more), else opens it; clickOnOpen plays the click sound before an opening.
    void menuToggle(bool clickOnOpen);
    // The companion of an opening: the side advertisement or host message 22, then the guard
    // clears kGuardDelay later.
    void BtnSetting();
    // Closes the dialog with its companion (host message 23, the guard cleared later).
    int CantoRecifeToGameTouch();
    bool PendurarBSettingBack() const { return state_->guard; }

    // The Back key's part: closes a shown picker, else toggles the dialog while the guard is
    // clear. Returns true when the picker took the key.
    bool backKeyPicker();
    void backKeyToggle();

    void EstanoiteLanguageLayer();
    void MetalLanguageLayer();

    bool settingsOpen() const { return settingsOpen_; }
    GameShoutLayer* picker() const { return picker_; }

private:
    void clearGuardLater();

    struct State {
        bool guard = false;
    };
    qe::Node* scene_;
    int settingsZ_;
    int pickerZ_;
    bool settingsOpen_ = false;
    GameShoutLayer* picker_ = nullptr;
    // The delayed clear runs on the dialog, which may outlive the scene.
    std::shared_ptr<State> state_;
};
