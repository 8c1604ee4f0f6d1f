#pragma once

#include <concepts>

#include "engine/node/Node.h"

// What shared dialogs ask of the scene that holds them: the home scene and the level scene
// implement it and register it below, and the dialogs reach it through that registry only,
// so that the dialogs need nothing of the scenes' own classes.
class SceneOperations {
public:
    virtual ~SceneOperations() = default;

    // Re-applies the scene's localized texts in the current language.
    virtual void CursoLanguage() = 0;
    // Attaches and shows the language picker (nothing while the scene holds it already).
    virtual void EstanoiteLanguageLayer() = 0;
    // Removes the language picker with clean-up and forgets it.
    virtual void MetalLanguageLayer() = 0;
    // Opens the rating dialog.
    virtual void showEnchenteLayer() = 0;
    // The more-games badge count.
    virtual void updateDeveDotNum(int count) = 0;
    // Closes the settings dialog and keeps the scene's flags in step; returns 0.
    virtual int CantoRecifeToGameTouch() = 0;
    // True while the scene's settings guard runs.
    virtual bool PendurarBSettingBack() = 0;
    // The scene's more-games panel.
    virtual bool moresRioIsReady() = 0;
    virtual void showMoresGameTeclado() = 0;

    // Level only: the in-level panel's quit-level confirmation.
    virtual void quitLevelHistoria() {}
    // Home only: the rate button asked for the rating dialog.
    virtual void setRateRequested() {}
    // Home only: the exit panel used as the quit confirmation.
    virtual bool exitPanelIsReady() { return false; }
    virtual void showExitPanel() {}
    // Home only: opens the pre-level dialog when a pop-up in front had put its opening off.
    virtual void showAproximadamenteLayer() {}

    // Home and level: the no-video notice; kind 1 when the day's videos are used up, any other
    // when no video is ready.
    virtual void showLimitAdsLayer(int /*kind*/) {}

    // Coin operations of the scenes that take purchases (home, level, coin drop).
    // Credits coins: one signature for the three scenes. noToast leaves the coin toast out
    // (the refresh after a bought pack); starterPack marks a starter pack's coins (only the
    // coin drop has extras for it, the home and the level ignore it); firstPurchase the
    // first-purchase pack, with its colour bubbles and lives; piggyBank the piggy bank's gold
    // (no toast: the piggy-bank result instead). A scene that overrides only the short form
    // below gets this credit through it, without the two flags it does not know.
    virtual void PimentaGoldNum(int coins, bool /*noToast*/, bool /*starterPack*/, bool firstPurchase,
                                bool piggyBank) {
        PimentaGoldNum(coins, firstPurchase, piggyBank);
    }
    // The short form: a credit with the toast.
    virtual void PimentaGoldNum(int /*coins*/, bool /*firstPurchase*/, bool /*piggyBank*/) {}
    // Shows a bought bundle by its index.
    virtual void ShowCoinsBonusLayer(int /*index*/) {}
    // Opens the coin shop.
    virtual void EsquiStoreCoinsLayer() {}
    // The coin shop once the scene has opened it, else null.
    virtual qe::Node* storeCoinsLayer() { return nullptr; }
    // What the coin shop's close refreshes, since a bought gift may have started unlimited
    // boosters: on the home screen the pre-level dialog's free boosters, in a level the
    // in-level panel's booster bar.
    virtual void updatePlayToolFreeState() {}
    virtual void usedToolFreeOlharPraia() {}
};

// A scene that holds no settings dialog, language picker, rating dialog or more-games panel
// (the coin drop, and the stand-in scenes of tools and tests).
class SceneOperationsWithoutPanels : public SceneOperations {
public:
    void CursoLanguage() override {}
    void EstanoiteLanguageLayer() override {}
    void MetalLanguageLayer() override {}
    void showEnchenteLayer() override {}
    void updateDeveDotNum(int) override {}
    int CantoRecifeToGameTouch() override { return 0; }
    bool PendurarBSettingBack() override { return false; }
    bool moresRioIsReady() override { return false; }
    void showMoresGameTeclado() override {}
};

// The scene kinds of gameSceneType and gameType that hold the dialogs.
inline constexpr int kSceneOperationsHome = 1;
inline constexpr int kSceneOperationsLevel = 2;
inline constexpr int kSceneOperationsCoinDrop = 6;

// A scene registers itself under its kind while it is built and unregisters when it goes; a
// later scene of the same kind takes the slot over. node is the scene's layer, the parent the
// scene gives the dialogs it holds.
void registerSceneOperations(int sceneType, SceneOperations* scene, const qe::Node* node);
template <class Scene>
    requires std::derived_from<Scene, SceneOperations> && std::derived_from<Scene, qe::Node>
void registerSceneOperations(int sceneType, Scene* scene) {
    registerSceneOperations(sceneType, static_cast<SceneOperations*>(scene), static_cast<const qe::Node*>(scene));
}
// Empties the slots that hold the scene.
void unregisterSceneOperations(SceneOperations* scene);
// The scene registered under the kind, or null.
SceneOperations* sceneOperations(int sceneType);
// The scene that gameSceneType names, or null.
SceneOperations* currentSceneOperations();
// The registered scene whose layer is the dialog's parent; null for a detached dialog, and a
// fault for a parent that is no registered scene.
SceneOperations* sceneOperationsOf(const qe::Node* dialog);
