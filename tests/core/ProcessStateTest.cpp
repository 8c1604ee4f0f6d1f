/*
 * Checks that one reset call returns the game's process-wide state to its starting point. A small
 * counting layer first shows how a kept instance is made on demand, survives the autorelease pool
 * and is destroyed once. Then the real singletons are put in a scene, the globals, flags and
 * shared lists are given other values, and the reset must undo it all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "board/BankLayerWalnut.h"
#include "core/BridgeState.h"
#include "core/KeptInstance.h"
#include "core/LoadingScene.h"
#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "shop/FlowerTimeData.h"
#include "shop/HttpHelper.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/ShowAdData.h"
#include "shop/SkiSettingFunnyGame.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"
#include "dialogs/GameShoutLayer.h"
#include "dialogs/SettingLayer.h"

namespace {

// A kept layer that counts its destructions.
class CountedLayer : public qe::Layer {
public:
    // The holder template is given this pointer itself as an argument, so get() and release() work
    // directly on it, and a test can read it to see whether an instance exists.
    static CountedLayer* instance;
    static int destroyed;
    static CountedLayer* getInstance() { return KeptInstance<CountedLayer, instance>::get(); }
    static void releaseInstance() { KeptInstance<CountedLayer, instance>::release(); }
    ~CountedLayer() override { ++destroyed; }
};
CountedLayer* CountedLayer::instance = nullptr;
int CountedLayer::destroyed = 0;

class ProcessState : public core_test::CoreTest {};

TEST_F(ProcessState, AKeptInstanceIsMadeOnceAndReleasedOnceHoweverItGoes) {
    // The counter is static and keeps its value between runs in one process, so it starts from
    // zero here.
    CountedLayer::destroyed = 0;
    auto* scene = qe::Scene::create();
    qe::Director::instance().runScene(scene);
    CountedLayer* kept = CountedLayer::getInstance();
    EXPECT_EQ(CountedLayer::getInstance(), kept);
    scene->addChild(kept);
    qe::Director::instance().stepFrames(2);  // the autorelease pool has drained
    EXPECT_EQ(CountedLayer::destroyed, 0);

    CountedLayer::releaseInstance();  // by hand: detached and gone; the reset leaves it alone
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(CountedLayer::destroyed, 1);
    resetGameProcessState();
    EXPECT_EQ(CountedLayer::destroyed, 1);

    CountedLayer::getInstance();  // made anew, then released by the reset
    // Drains the pool, so that no pending autorelease keeps the new layer alive past the reset.
    qe::Director::instance().stepFrames(1);
    resetGameProcessState();
    // The second reset finds nothing to release: the count stays at 2, one for the release by hand
    // and one for the first reset.
    resetGameProcessState();
    EXPECT_EQ(CountedLayer::destroyed, 2);
    EXPECT_EQ(CountedLayer::instance, nullptr);
}

TEST_F(ProcessState, TheResetReleasesEveryKeptSingletonAndRestoresTheGlobals) {
    auto* scene = qe::Scene::create();
    qe::Director::instance().runScene(scene);
    // Held here so that each one's release can be seen: detached, and only this reference left.
    std::vector<qe::Ref<qe::Node>> kept = {
        SettingLayer::getInstance(),         GameShoutLayer::getInstance(),
        SkiSettingFunnyGame::getInstance(),  RollerskatingMoresGame::getInstance(),
        NodeBigWashingtonSkate::getInstance(), StoreCoinsLayer::getInstance(),
        StoreCoinsData::getInstance(),       NewSpendGardenNode::getInstance(),
        ShowAdData::getInstance(),           FlowerTimeData::getInstance()};
    // Being in a scene gives each singleton a parent and one more reference, both of which the
    // release has to undo.
    for (const auto& node : kept) scene->addChild(node.get());
    qe::Director::instance().stepFrames(1);  // the autorelease pool has drained

    // Each value set from here on differs from the one expected after the reset, so a global that
    // the reset passes over is noticed.
    gameSceneType = 2;
    gameType = 6;
    gameBackType = 7;
    set_18Fogosdeartificio(1);
    g_blastEndDelay = 1.5f;
    g_sameBubbleCount = 4;
    g_bVideoReady = true;
    g_bOfferwallReady = true;
    g_bShowOurBigAd = true;
    g_bVideoWatched = true;
    g_requestVideoType = 3;
    g_boughtItemId = 5;
    g_offerwallGotCoins = 30;
    LoadingScene::bMakahaEnterAd = true;
    // One blank entry in each list is enough to show whether the list is emptied.
    for (auto* list : {&HttpHelper::GamesInfo, &HttpHelper::MoresGamesInfo, &HttpHelper::BigMoresGamesInfo,
                       &HttpHelper::SettingMoresGamesInfo, &HttpHelper::NetTimeDataInfo, &displayInfoLast,
                       &displayInfoLast2})
        list->push_back(GameInfo{});
    gOutroDotVisiable1 = false;
    NewSpendGardenNode::bShowPincelparaescrita = -1;
    NewSpendGardenNode::isReady = true;
    ShowAdData::m_showAdImpossivelIncomum = 9;
    // Gives the network time a year, 2020, that differs from the local clock's, so the final check
    // can tell which of them is in force.
    FlowerTimeData::getInstance()->parseTime("2020-02-03 04:05:06");
    FlowerTimeData::isReady = true;

    resetGameProcessState();

    for (const auto& node : kept) {
        SCOPED_TRACE(node->typeName());
        EXPECT_EQ(node->parent(), nullptr);
        // The one reference left is the vector's own, so both the keeper's and the scene's are
        // gone.
        EXPECT_EQ(node->refCount(), 1);
    }
    EXPECT_TRUE(scene->children().empty());
    // Asks without creating: getInstance would make a new layer and hide the fact that the old one
    // is gone.
    EXPECT_EQ(SettingLayer::existingInstance(), nullptr);
    EXPECT_EQ(StoreCoinsLayer::m_storeCoinsSurfista, nullptr);
    EXPECT_EQ(StoreCoinsData::m_storeCoinsData, nullptr);
    EXPECT_EQ(NewSpendGardenNode::Gato_singleton, nullptr);
    EXPECT_EQ(ShowAdData::m_showDiferencaData, nullptr);
    EXPECT_EQ(FlowerTimeData::m_netTimeData, nullptr);

    EXPECT_EQ(gameSceneType, 0);
    EXPECT_EQ(gameType, 0);
    EXPECT_EQ(gameBackType, 0);
    EXPECT_EQ(is_18Aro(), 0u);
    EXPECT_EQ(g_blastEndDelay, 0.f);
    EXPECT_EQ(g_sameBubbleCount, 0);
    EXPECT_FALSE(g_bVideoReady || g_bOfferwallReady || g_bShowOurBigAd || g_bVideoWatched);
    EXPECT_EQ(g_requestVideoType, 0);
    // The pending credits return to -1, their mark for "none", and not to 0 like the counters
    // around them.
    EXPECT_EQ(g_boughtItemId, -1);
    EXPECT_EQ(g_offerwallGotCoins, -1);
    EXPECT_FALSE(LoadingScene::bMakahaEnterAd);
    for (auto* list : {&HttpHelper::GamesInfo, &HttpHelper::MoresGamesInfo, &HttpHelper::BigMoresGamesInfo,
                       &HttpHelper::SettingMoresGamesInfo, &HttpHelper::NetTimeDataInfo, &displayInfoLast,
                       &displayInfoLast2})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(gOutroDotVisiable1);
    EXPECT_EQ(NewSpendGardenNode::bShowPincelparaescrita, 0);
    EXPECT_FALSE(NewSpendGardenNode::isReady);
    // The starting values are not all zero: this one is 1, and the flag checked above starts as
    // true.
    EXPECT_EQ(ShowAdData::m_showAdImpossivelIncomum, 1);
    EXPECT_FALSE(FlowerTimeData::netTimeIsReady());
    EXPECT_EQ(FlowerTimeData::m_year, 2024);  // the local clock's year again
}

}  // namespace
