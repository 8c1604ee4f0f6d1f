// The home and level scenes adopt the small promotion block and drive the server clock's
// one-second tick from their own once-a-second passes: without them the clock would never ask
// again for a time.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/GameBadCheer.h"
#include "shop/FlowerTimeData.h"
#include "shop/NewSpendGardenNode.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {

using SceneServerTicks = panels_test::PanelTest;

bool isBelow(const qe::Node* node, const qe::Node* root) {
    for (const qe::Node* n = node; n; n = n->parent())
        if (n == root) return true;
    return false;
}

TEST_F(SceneServerTicks, TheHomeTicksTheServerClockAndHoldsThePromotionBlock) {
    FlowerTimeData::resetToLocalTime();
    FlowerTimeData::getInstance();
    qe::Node* home = TopicMapWaikikiLayer::create();
    scene->addChild(home);
    NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
    EXPECT_EQ(block->parent(), home);
    EXPECT_EQ(block->localZ(), 1000);
    EXPECT_FALSE(block->isVisible());
    EXPECT_EQ(NewSpendGardenNode::bShowPincelparaescrita, -1);
    EXPECT_TRUE(block->isScheduled("updateIcon"));
    const int before = FlowerTimeData::tickCount();
    step(3.05);
    EXPECT_EQ(FlowerTimeData::tickCount(), before + 3);
    home->removeFromParent();
    step(0.02);
    SettingLayer::releaseInstance();
    FlowerTimeData::resetToLocalTime();
}

// The level borrows the block for its bottom bar (hidden, its refresh stopped until the level
// shows it) and ticks the server clock once a second from the moment play starts.
TEST_F(SceneServerTicks, ALevelTicksTheServerClockOncePlayStarts) {
    FlowerTimeData::resetToLocalTime();
    FlowerTimeData::getInstance();
    qe::Node* level = GameBadCheer::create();
    scene->addChild(level);
    NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
    EXPECT_TRUE(isBelow(block, level));
    EXPECT_FALSE(block->isVisible());
    step(12.0);  // the intro
    const int before = FlowerTimeData::tickCount();
    step(3.0);
    EXPECT_EQ(FlowerTimeData::tickCount(), before + 3);
    level->removeFromParent();
    step(0.02);
    SettingLayer::releaseInstance();
    FlowerTimeData::resetToLocalTime();
}

}  // namespace
