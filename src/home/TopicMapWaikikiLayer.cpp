#include "home/TopicMapWaikikiLayer.h"

#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"
#include "shop/RollerskatingMoresGame.h"
#include "engine/input/KeyListener.h"
#include "engine/ui/Widget.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"
#include "texts/dialogs/SettingLayer.h"
#include "texts/dialogs/SettingLayerHost.h"

namespace {
constexpr int kMoreGamesZ = 1000;
constexpr int kCoinShopZ = 11;
const bool registered = (registerTargetScene(TARGET_SCENE_HOME, &TopicMapWaikikiLayer::createScene), true);
}

qe::Scene* TopicMapWaikikiLayer::createScene() {
    auto* scene = qe::Scene::create();
    scene->setName("TopicMapWaikikiLayer");
    scene->addChild(create());
    return scene;
}

TopicMapWaikikiLayer::~TopicMapWaikikiLayer() { unregisterSceneOperations(this); }

bool TopicMapWaikikiLayer::init() {
    if (!qe::Layer::init())
        return false;
    gameType = 1;
    gameSceneType = 1;
    registerSceneOperations(kSceneOperationsHome, this);
    coinsFlying_ = false;
    rateRequested_ = false;
    settings_ = std::make_unique<SettingLayerHost>(this, kSettingsZ, kPickerZ);
    settings_->attachSettings();

    exitPanel_ = NodeBigWashingtonSkate::getInstance();
    exitPanel_->removeFromParent(false);
    addChild(exitPanel_, kExitPanelZ);
    exitPanel_->intActAction();
    exitPanel_->setVisible(false);
    exitPanel_->hideBottomButtom();
    coinShop_ = nullptr;
    attachPurchasePoll(this, 1.0f);

    auto* keys = qe::KeyListener::create();
    keys->onReleased = [this](qe::KeyCode key, qe::Event* event) { onKeyReleased(key, event); };
    addKeyListener(keys);
    return true;
}

void TopicMapWaikikiLayer::onTrafegoMenuTouch(qe::Object* sender, int phase) {
    if (coinsFlying_) return;
    auto* button = dynamic_cast<qe::Node*>(sender);
    switch (static_cast<qe::ui::TouchEventType>(phase)) {
    case qe::ui::TouchEventType::Began:
        if (button) button->setColor({213, 213, 213});
        return;
    case qe::ui::TouchEventType::Cancelled:
        if (button) button->setColor({255, 255, 255});
        return;
    case qe::ui::TouchEventType::Moved:
        return;
    case qe::ui::TouchEventType::Ended:
        if (button) button->setColor({255, 255, 255});
        break;
    }
    settings_->menuToggle(true);
}

void TopicMapWaikikiLayer::BtnSetting() { settings_->BtnSetting(); }

void TopicMapWaikikiLayer::onKeyReleased(qe::KeyCode key, qe::Event*) {
    if (key != qe::KeyCode::Back) return;
    // The home screen's other pop-ups come first once they exist.
    if (settings_->backKeyPicker()) return;
    settings_->backKeyToggle();
}

// The home screen's own labels arrive with its layout.
void TopicMapWaikikiLayer::CursoLanguage() {}

void TopicMapWaikikiLayer::EstanoiteLanguageLayer() { settings_->EstanoiteLanguageLayer(); }
void TopicMapWaikikiLayer::MetalLanguageLayer() { settings_->MetalLanguageLayer(); }

// The rating dialog is not built yet: the rate button only closes the settings dialog.
void TopicMapWaikikiLayer::showEnchenteLayer() {}

void TopicMapWaikikiLayer::updateDeveDotNum(int count) {
    if (count != 0 && canShowImpossivel(0))
        if (SettingLayer* dialog = SettingLayer::getInstance()) dialog->updateDeveDotNum(count);
}

int TopicMapWaikikiLayer::CantoRecifeToGameTouch() { return settings_->CantoRecifeToGameTouch(); }
bool TopicMapWaikikiLayer::PendurarBSettingBack() { return settings_->PendurarBSettingBack(); }

bool TopicMapWaikikiLayer::moresRioIsReady() { return RollerskatingMoresGame::getInstance()->moresRioIsReady(); }

void TopicMapWaikikiLayer::showMoresGameTeclado() {
    sendStatistics("more_game_level_menu_dialog_open");
    RollerskatingMoresGame::getInstance()->showIn(this, kMoreGamesZ);
}

bool TopicMapWaikikiLayer::exitPanelIsReady() { return exitPanel_ && exitPanel_->moresRioIsReady(); }

void TopicMapWaikikiLayer::showExitPanel() {
    if (!exitPanel_)
        return;
    exitPanel_->show(1);
    exitPanel_->showBottomButtom();
}

bool TopicMapWaikikiLayer::settingsOpen() const { return settings_ && settings_->settingsOpen(); }

void TopicMapWaikikiLayer::PimentaGoldNum(int coins, bool, bool) { creditSceneCoins(coins, coinShop_); }

void TopicMapWaikikiLayer::EsquiStoreCoinsLayer() { coinShop_ = openCoinShop(this, coinShop_, kCoinShopZ); }

qe::Node* TopicMapWaikikiLayer::storeCoinsLayer() { return coinShop_; }
