/*
 * Gives the dialog tests a scene that records and the steps to drive it. RecordingScene answers
 * the dialogs' requests by adding a short text to `calls`, so a test can compare both the requests
 * and their order. addRecordingScene hangs such a layer on the running scene and registers it,
 * which is how the dialogs find it. Tests then move time on with frames or step and read the
 * effects and messages.
 */
#pragma once
// A running scene, a clean profile with sound on; both dialogs are made anew in each test.

#include <string>
#include <vector>

#include "core/SceneTestBase.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "dialogs/GameShoutLayer.h"
#include "dialogs/SettingLayer.h"

namespace dialogs_test {

// A scene that records what the dialogs ask of it; its close does what a scene's close does
// to the dialog.
class RecordingScene : public qe::Layer, public SceneOperations {
public:
    static RecordingScene* create() { return qe::create<RecordingScene>(); }
    // Takes the layer out of the registry as it dies, so that no pointer to a destroyed layer
    // stays behind for a later lookup.
    ~RecordingScene() override { unregisterSceneOperations(this); }

    void CursoLanguage() override { calls.push_back("texts"); }
    void EstanoiteLanguageLayer() override { calls.push_back("open picker"); }
    void MetalLanguageLayer() override {
        calls.push_back("remove picker");
        // This takes the picker off the scene, which the picker tests then see as a null parent.
        GameShoutLayer::getInstance()->removeFromParent(true);
    }
    void showEnchenteLayer() override { calls.push_back("rating"); }
    void updateDeveDotNum(int count) override { calls.push_back("badge " + std::to_string(count)); }
    int CantoRecifeToGameTouch() override {
        calls.push_back("close settings");
        SettingLayer::getInstance()->closePoucosaudavel();
        return 0;
    }
    bool PendurarBSettingBack() override { return guard; }
    bool moresRioIsReady() override { return moreGamesReady; }
    void showMoresGameTeclado() override { calls.push_back("more games"); }
    void quitLevelHistoria() override { calls.push_back("quit level"); }
    void setRateRequested() override { calls.push_back("rate requested"); }
    bool exitPanelIsReady() override { return exitReady; }
    void showExitPanel() override { calls.push_back("exit panel"); }

    std::vector<std::string> calls;
    // Answers a test can set before it drives a dialog. The queries return them without adding to
    // `calls`, so a question leaves no trace in the list.
    bool guard = false;
    bool moreGamesReady = false;
    bool exitReady = false;
};

class DialogTest : public core_test::SceneTestBase {
protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        scene = runNewScene();
    }

    // A recording scene of the kind (1 home, 2 level) made current.
    RecordingScene* addRecordingScene(int kind) {
        auto* layer = RecordingScene::create();
        scene->addChild(layer);
        // The registration and the two globals must name the same kind, so that a lookup of the
        // current scene leads to this layer.
        registerSceneOperations(kind, layer);
        gameSceneType = kind;
        gameType = kind;
        return layer;
    }

    // Needs an audio that has a recorder, since the pointer is used directly.
    std::vector<std::string> effects() { return qe::Audio::shared().recorder()->effects(); }
    void clearEffects() { qe::Audio::shared().recorder()->clear(); }
    std::vector<int> messages() { return host->messages(); }
    static void step(double seconds) { qe::Director::instance().run(seconds); }
    static void frames(int n) { qe::Director::instance().stepFrames(n); }

    qe::Scene* scene = nullptr;
};

inline const std::string kClick = "pc_exp_maravilha.wav";
inline const std::string kOpen = "pc_aov_laranja.ogg";
inline const std::string kClose = "pc_fru_frase.ogg";

}  // namespace dialogs_test
