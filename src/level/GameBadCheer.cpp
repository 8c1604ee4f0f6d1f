#include "level/GameBadCheer.h"

#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"
#include "core/SettingsHelpers.h"
#include "level/PiggyBankCredit.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"
#include "engine/input/KeyListener.h"
#include "texts/dialogs/SettingLayer.h"
#include "texts/dialogs/SettingLayerHost.h"

namespace {
constexpr int kMoreGamesZ = 1000;
constexpr int kCoinShopZ = 21;
const bool registered = (registerTargetScene(TARGET_SCENE_LEVEL, &GameBadCheer::createScene), true);
}

qe::Scene* GameBadCheer::createScene() {
    auto* scene = qe::Scene::create();
    scene->setName("GameBadCheer");
    scene->addChild(create());
    return scene;
}

GameBadCheer::~GameBadCheer() {
    unregisterSceneOperations(this);
    // The dialog outlives the level: it must not keep a link to a level that is gone.
    if (SettingLayer* dialog = SettingLayer::existingInstance(); dialog && dialog->levelScene() == this)
        dialog->setLevelScene(nullptr);
}

bool GameBadCheer::init() {
    if (!qe::Layer::init())
        return false;
    gameSceneType = 2;
    gameType = 2;
    registerSceneOperations(kSceneOperationsLevel, this);
    settings_ = std::make_unique<SettingLayerHost>(this, kSettingsZ, kPickerZ);
    settings_->attachSettings();
    if (SettingLayer* dialog = SettingLayer::getInstance()) dialog->setLevelScene(this);
    coinShop_ = nullptr;
    attachPurchasePoll(this, 1.0f);

    auto* keys = qe::KeyListener::create();
    keys->onReleased = [this](qe::KeyCode key, qe::Event* event) { onKeyReleased(key, event); };
    addKeyListener(keys);
    return true;
}

void GameBadCheer::PresenteAuditorioNotifySettingBtn() { settings_->menuToggle(false); }

void GameBadCheer::BtnSetting() { settings_->BtnSetting(); }

void GameBadCheer::onKeyReleased(qe::KeyCode key, qe::Event*) {
    if (key != qe::KeyCode::Back) return;
    // The board's and the panel's own pop-ups come first once they exist.
    if (settings_->backKeyPicker()) return;
    settings_->backKeyToggle();
}

// The level's labels and the in-level panel arrive with the level's layout.
void GameBadCheer::CursoLanguage() {}

void GameBadCheer::EstanoiteLanguageLayer() { settings_->EstanoiteLanguageLayer(); }
void GameBadCheer::MetalLanguageLayer() { settings_->MetalLanguageLayer(); }

// The rating dialog is not built yet: the rate button only closes the settings dialog.
void GameBadCheer::showEnchenteLayer() {}

void GameBadCheer::updateDeveDotNum(int count) {
    if (SettingLayer* dialog = SettingLayer::getInstance()) dialog->updateDeveDotNum(count);
}

int GameBadCheer::CantoRecifeToGameTouch() { return settings_->CantoRecifeToGameTouch(); }
bool GameBadCheer::PendurarBSettingBack() { return settings_->PendurarBSettingBack(); }

bool GameBadCheer::moresRioIsReady() { return RollerskatingMoresGame::getInstance()->moresRioIsReady(); }

void GameBadCheer::showMoresGameTeclado() {
    sendStatistics("more_game_game_menu_dialog_open");
    RollerskatingMoresGame::getInstance()->showIn(this, kMoreGamesZ);
}

// The quit-level confirmation belongs to the in-level panel, not built yet: the settings
// dialog closes.
void GameBadCheer::quitLevelHistoria() { CantoRecifeToGameTouch(); }

bool GameBadCheer::settingsOpen() const { return settings_ && settings_->settingsOpen(); }

void GameBadCheer::PimentaGoldNum(int coins, bool, bool, bool, bool piggyBank) {
    if (!piggyBank) {
        creditSceneCoins(coins, coinShop_);
        return;
    }
    // The bank's coins, with the bank emptied in the same grant.
    creditBoughtPiggyBank(coins, getExpressaoInt("versions", 1));
    if (coinShop_) coinShop_->updateNodeAtrasado();
}

void GameBadCheer::EsquiStoreCoinsLayer() { coinShop_ = openCoinShop(this, coinShop_, kCoinShopZ); }

qe::Node* GameBadCheer::storeCoinsLayer() { return coinShop_; }
