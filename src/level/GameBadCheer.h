#pragma once

#include <memory>

#include "core/SceneOperations.h"
#include "engine/input/KeyCode.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"

class SettingLayerHost;
class StoreCoinsLayer;
namespace qe {
class Event;
}

// The level scene's layer. Building it makes the level the current scene for shared layers
// and dialogs and attaches the settings dialog; the in-level panel's menu button and the Back
// key open and close that dialog, which leads on to the language picker.
class GameBadCheer : public qe::Layer, public SceneOperations {
public:
    static constexpr int kSettingsZ = 20;
    static constexpr int kPickerZ = 20;

    static qe::Scene* createScene();
    static GameBadCheer* create() { return qe::create<GameBadCheer>(); }
    bool init() override;
    ~GameBadCheer() override;
    std::string typeName() const override { return "GameBadCheer"; }

    // The in-level panel's menu button.
    void PresenteAuditorioNotifySettingBtn();
    void BtnSetting();
    void onKeyReleased(qe::KeyCode key, qe::Event* event);

    void CursoLanguage() override;
    void EstanoiteLanguageLayer() override;
    void MetalLanguageLayer() override;
    void showEnchenteLayer() override;
    void updateDeveDotNum(int count) override;
    int CantoRecifeToGameTouch() override;
    bool PendurarBSettingBack() override;
    bool moresRioIsReady() override;
    void showMoresGameTeclado() override;
    void quitLevelHistoria() override;
    void PimentaGoldNum(int coins, bool noToast, bool starterPack, bool firstPurchase, bool piggyBank) override;
    void EsquiStoreCoinsLayer() override;
    qe::Node* storeCoinsLayer() override;

    bool settingsOpen() const;

private:
    std::unique_ptr<SettingLayerHost> settings_;
    // The shared coin shop once this scene has opened it.
    StoreCoinsLayer* coinShop_ = nullptr;
};
