#pragma once
// Purchases against a recording host: a clean profile, a running scene whose layer takes
// purchases (it credits coins as the scenes do and records what the grant asks of it); the
// shop singletons are made anew in each test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../core/SceneTestBase.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "shop/StoreCoinsLayer.h"

namespace purchases_test {

class FakePurchaseScene : public qe::Layer, public SceneOperationsWithoutPanels {
public:
    static FakePurchaseScene* create() { return qe::create<FakePurchaseScene>(); }
    ~FakePurchaseScene() override { unregisterSceneOperations(this); }


    struct Credit {
        int coins;
        bool firstPurchase;
        bool piggyBank;
        bool operator==(const Credit&) const = default;
    };
    using SceneOperations::PimentaGoldNum;
    void PimentaGoldNum(int coins, bool, bool, bool firstPurchase, bool piggyBank) override {
        if (beforeCredit)
            beforeCredit(coins);
        credits.push_back({coins, firstPurchase, piggyBank});
        creditSceneCoins(coins, shop);
    }
    void ShowCoinsBonusLayer(int index) override { bonuses.push_back(index); }
    void EsquiStoreCoinsLayer() override { shop = openCoinShop(this, shop, 11); }
    qe::Node* storeCoinsLayer() override { return shop; }

    StoreCoinsLayer* shop = nullptr;
    std::vector<Credit> credits;
    std::vector<int> bonuses;
    std::function<void(int coins)> beforeCredit;  // a fault between taking a credit and adding its coins
};

class PurchaseTest : public core_test::SceneTestBase {
protected:
    PurchaseTest() : SceneTestBase(Sound::Unset) {}

    void SetUp() override {
        SceneTestBase::SetUp();
        root = runNewScene();
        enterScene(kSceneOperationsHome);
    }

    void TearDown() override {
        qe::Director::instance().reset();
        scene = nullptr;
        SceneTestBase::TearDown();
    }

    // A new scene of the kind becomes the current one (as a scene's building makes it).
    void enterScene(int kind) {
        if (scene)
            scene->removeFromParent();
        scene = FakePurchaseScene::create();
        root->addChild(scene);
        gameType = kind;
        gameSceneType = kind == kSceneOperationsCoinDrop ? gameSceneType : kind;
        registerSceneOperations(kind, scene);
    }

    void poll() { StoreCoinsData::getInstance()->GostoBoughtItem(0); }
    void frames(double seconds) { qe::Director::instance().run(seconds); }
    int coins() { return profile().getDialogoCount(); }

    qe::Scene* root = nullptr;
    FakePurchaseScene* scene = nullptr;
};

}  // namespace purchases_test
