// The home and level scenes adopt the small promotion block and drive the server clock's
// one-second tick: without them the clock would never ask again for a time.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/GameBadCheer.h"
#include "shop/FlowerTimeData.h"
#include "shop/NewSpendGardenNode.h"
#include "texts/dialogs/SettingLayer.h"
#include "texts/dialogs/SettingLayerHost.h"

namespace {

using SceneServerTicks = panels_test::PanelTest;

TEST_F(SceneServerTicks, HomeAndLevelTickTheServerClockAndHoldThePromotionBlock) {
    FlowerTimeData::resetToLocalTime();
    FlowerTimeData::getInstance();
    struct Case {
        const char* name;
        qe::Node* (*build)();
        int blockZ;
    };
    const Case cases[] = {
        {"home", [] { return static_cast<qe::Node*>(TopicMapWaikikiLayer::create()); }, 1000},
        {"level", [] { return static_cast<qe::Node*>(GameBadCheer::create()); }, 20},
    };
    for (const Case& c : cases) {
        qe::Node* layer = c.build();
        scene->addChild(layer);
        NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
        EXPECT_EQ(block->parent(), layer) << c.name;
        EXPECT_EQ(block->localZ(), c.blockZ) << c.name;
        EXPECT_FALSE(block->isVisible()) << c.name;
        EXPECT_EQ(NewSpendGardenNode::bShowPincelparaescrita, -1) << c.name;
        EXPECT_TRUE(block->isScheduled("updateIcon")) << c.name;
        const int before = FlowerTimeData::tickCount();
        step(3.05);
        EXPECT_EQ(FlowerTimeData::tickCount(), before + 3) << c.name;
        layer->removeFromParent();
        step(0.02);
    }
    SettingLayer::releaseInstance();
    FlowerTimeData::resetToLocalTime();
}

}  // namespace
