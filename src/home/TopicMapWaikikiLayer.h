#pragma once

#include <memory>

#include "core/SceneOperations.h"
#include "engine/input/KeyCode.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"

class NodeBigWashingtonSkate;
class StoreCoinsLayer;
class SettingLayerHost;
namespace qe {
class Event;
}

// The home scene's layer. Building it makes the home the current scene for shared layers and
// dialogs and attaches the settings dialog; its menu button and the Back key open and close
// that dialog, which leads on to the language picker.
class TopicMapWaikikiLayer : public qe::Layer, public SceneOperations {
public:
    static constexpr int kSettingsZ = 3;
    static constexpr int kPickerZ = 10;
    static constexpr int kExitPanelZ = 1001;

    static qe::Scene* createScene();
    static TopicMapWaikikiLayer* create() { return qe::create<TopicMapWaikikiLayer>(); }
    bool init() override;
    ~TopicMapWaikikiLayer() override;
    std::string typeName() const override { return "TopicMapWaikikiLayer"; }

    // The home menu button.
    void onTrafegoMenuTouch(qe::Object* sender, int phase);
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
    void setRateRequested() override { rateRequested_ = true; }
    bool exitPanelIsReady() override;
    void showExitPanel() override;
    void PimentaGoldNum(int coins, bool firstPurchase, bool piggyBank) override;
    void EsquiStoreCoinsLayer() override;
    qe::Node* storeCoinsLayer() override;

    bool settingsOpen() const;
    bool rateRequested() const { return rateRequested_; }
    // While coins fly to the counter the menu button is ignored.
    void setCoinsFlying(bool flying) { coinsFlying_ = flying; }

private:
    std::unique_ptr<SettingLayerHost> settings_;
    // The full-screen promotion panel, shared by the scenes; the settings dialog's quit button
    // opens it as the exit confirmation.
    NodeBigWashingtonSkate* exitPanel_ = nullptr;
    bool coinsFlying_ = false;
    bool rateRequested_ = false;
    // The shared coin shop once this scene has opened it.
    StoreCoinsLayer* coinShop_ = nullptr;
};
