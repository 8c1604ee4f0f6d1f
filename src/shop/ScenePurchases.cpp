/*
 * Lets scenes host one process-wide poller and one shop, moving these nodes in rather than
 * building their own. The scene's timer looks the shop up afresh at each tick, so a scene that
 * holds none just skips the countdown.
 */
#include "shop/ScenePurchases.h"

#include "core/KeptInstance.h"
#include "core/SceneOperations.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

StoreCoinsData* adoptPurchasePoller(qe::Node* scene) {
    return moveInto(StoreCoinsData::getInstance(), scene, StoreCoinsData::kSceneZ);
}

void attachPurchasePoll(qe::Node* scene, float interval) {
    adoptPurchasePoller(scene);
    scene->schedule(
        [scene](float dt) {
            StoreCoinsData::getInstance()->GostoBoughtItem(dt);
            if (auto* ops = dynamic_cast<SceneOperations*>(scene))
                if (auto* shop = dynamic_cast<StoreCoinsLayer*>(ops->storeCoinsLayer()))
                    shop->updateTime(dt);
        },
        "purchase_poll", interval);
}

StoreCoinsLayer* openCoinShop(qe::Node* scene, StoreCoinsLayer* held, int z) {
    if (!held) {
        held = moveInto(StoreCoinsLayer::getInstance(), scene, z);
        held->setVisible(false);
        // Needed before show(), which plays the timeline loaded here and undoes the hiding. Later
        // calls skip this block and replay that timeline.
        held->InitActAction();
    }
    held->show();
    return held;
}

void creditSceneCoins(int coins, StoreCoinsLayer* held) {
    creditProfileCoins(coins);
    if (held)
        held->updateNodeAtrasado();
}
