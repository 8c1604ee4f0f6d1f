/*
 * Moves the shared promotion block into a scene in a known state and starts the timer that drives
 * two shared icons.
 */
#include "shop/SceneServerTicks.h"

#include "engine/node/Node.h"
#include "shop/FlowerTimeData.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/SkiSettingFunnyGame.h"

void attachServerTicks(qe::Node* scene, int promotionBlockZ) {
    NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
    NewSpendGardenNode::bShowPincelparaescrita = -1;
    block->removeFromParent(false);
    block->stopRefresh();
    block->startRefresh();
    block->setVisible(false);
    block->setPosition(0, -480);
    block->setScale(1.0f);
    scene->addChild(block, promotionBlockZ);
    scene->schedule(
        [](float dt) {
            // The second icon counts calls, not dt, so the 1.0f interval makes its 60-call cycle
            // last about a minute.
            FlowerTimeData::getInstance()->updateIcon(0);
            SkiSettingFunnyGame::getInstance()->updateIcon(dt);
        },
        "server_tick", 1.0f);
}
