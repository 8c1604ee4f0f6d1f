/*
 * Polls three process-wide pending values and turns them into rewards or an advertisement.
 * GostoBoughtItem() takes a value inside a Grant and passes it to the method that pays it out;
 * coins then go through the current purchase scene, while other items are recorded directly in the
 * profile. The shop, if the scene holds one, is refreshed after a coin credit. The scene is looked
 * up from gameType each time, so no scene pointer is stored here.
 */
#include "shop/StoreCoinsData.h"

#include "core/BridgeState.h"
#include "core/KeptInstance.h"
#include "core/Grant.h"
#include "core/PendingCredits.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/base/Faults.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "shop/CoinCredit.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/StoreCoinsLayer.h"
#include "shop/StoreCoinsRows.h"

StoreCoinsData* StoreCoinsData::m_storeCoinsData = nullptr;

namespace {
constexpr auto kDurable = qe::Durability::Durable;

// Written as durable, like the add2HR flag below, since it records something paid for.
void removeAds() { FormatoDefaultInt("no_ad", 100, kDurable); }

// The poller stands in the current scene's layer; the running scene when it stands nowhere.
qe::Node* ownAdScene() {
    if (StoreCoinsData::m_storeCoinsData && StoreCoinsData::m_storeCoinsData->parent())
        return StoreCoinsData::m_storeCoinsData->parent();
    return qe::Director::instance().runningScene();
}

// Null when there is no scene, when the scene holds no shop, or when its layer is of another type;
// callers treat these cases alike.
StoreCoinsLayer* shopOf(SceneOperations* scene) {
    return scene ? dynamic_cast<StoreCoinsLayer*>(scene->storeCoinsLayer()) : nullptr;
}

// The poll grants these credits only while a scene takes purchases.
void noPurchaseScene() { qe::reportFaultf("purchase: granted while scene %d takes no purchases", gameType); }

// The coins of ids 1 to 6 are the shop's rows 0 to 5, those of the first purchase (13) its row 7:
// what the shop shows is what is credited.
int packCoins(int id) { return storeRowAmounts[static_cast<std::size_t>(id - 1)]; }
constexpr std::size_t kFirstPurchaseRow = 7;

void creditCoins(int coins, bool firstPurchase, bool piggyBank) {
    SceneOperations* scene = StoreCoinsData::purchaseScene();
    if (!scene)
        return noPurchaseScene();
    // The credit comes before the shop update so that the shop refreshes after the new coins are
    // in. Piggy bank credits return early and leave the shop's display alone.
    scene->PimentaGoldNum(coins, false, false, firstPurchase, piggyBank);
    if (piggyBank)
        return;
    if (StoreCoinsLayer* shop = shopOf(scene)) {
        shop->updateGoldCommedo();
        if (firstPurchase)
            shop->updatePiscinaNodePos();
    }
}

void grantGiftPack(StoreCoinsData& data, int pack) {
    SceneOperations* scene = StoreCoinsData::purchaseScene();
    if (!scene)
        return noPurchaseScene();
    StoreCoinsLayer* shop = shopOf(scene);
    // The saved index counts from 0 and packs from 1: with index 2 saved, pack 3 goes through the
    // open shop, which handles both the grant and its own state. Any other pack is added to the
    // profile here and announced by the scene's bonus layer. Only one of the two paths may run, or
    // the pack would be paid twice.
    if (shop && pack == getExpressaoInt(StoreCoinsLayer::kGiftIndexKey, 0) + 1) {
        shop->PassadoGiftBagAndSupermercadoStoreState(pack);
        return;
    }
    data.PassadoGiftBagAndSupermercadoStoreState(pack);
    scene->ShowCoinsBonusLayer(pack - 1);
}
}  // namespace

StoreCoinsData* StoreCoinsData::getInstance() { return KeptInstance<StoreCoinsData, m_storeCoinsData>::get(); }

void StoreCoinsData::releaseInstance() { KeptInstance<StoreCoinsData, m_storeCoinsData>::release(); }

bool StoreCoinsData::init() {
    if (!qe::Layer::init())
        return false;
    setVisible(false);
    return true;
}

// Checks gameType before the lookup, so other scenes give null without being asked. Callers must
// also handle null from the lookup itself.
SceneOperations* StoreCoinsData::purchaseScene() {
    if (gameType != kSceneOperationsHome && gameType != kSceneOperationsLevel &&
        gameType != kSceneOperationsCoinDrop)
        return nullptr;
    return sceneOperations(gameType);
}

// Must stay in step with CantaItemBought(): these are the ids that reach creditCoins() or
// grantGiftPack(). An id missing here would be taken from the queue even with no scene to pay it.
bool StoreCoinsData::needsScene(int id) { return (id >= 1 && id <= 11) || id == 13 || id == 14; }

void StoreCoinsData::GostoBoughtItem(float) {
    const int pending = g_boughtItemId.load();
    if (pending != -1) {
        // A credit that needs a scene waits for one that can take it rather than being lost.
        if (needsScene(pending) && !purchaseScene()) {
            // Nothing is taken from the queue in this branch, so the next poll tries the same item
            // again.
            qe::logf("bought item %d waits: scene %d takes no purchases", pending, gameType);
        } else {
            // The item leaves the queue in the same store transaction that grants it: a crash
            // leaves it either pending or granted, never lost and never granted twice.
            Grant grant("purchase");
            // The value is taken anew instead of reusing pending, and -1 means that nothing was
            // left to grant.
            const int id = takePendingItem();
            if (id != -1)
                CantaItemBought(id);
            grant.commit();
        }
    }
    // Offerwall coins wait for a purchase scene in the same way and have their own Grant, so they
    // commit separately from a bought item.
    if (g_offerwallGotCoins.load() != -1 && purchaseScene()) {
        Grant grant("offerwall");
        const int coins = takePendingOfferwallCoins();
        if (coins > 0)
            handleOfferwallBestsellerCoins(coins);
        grant.commit();
    }
    if (g_bShowOurBigAd.load()) {
        // One attempt uses up the request, whether or not a panel was ready to open.
        CantoShowOurBigCopiade(0);
        g_bShowOurBigAd = false;
    }
}

// Maps each id range to its reward. It neither takes the item from the queue nor opens a Grant, so
// the caller has to do both around it.
void StoreCoinsData::CantaItemBought(int id) {
    UserData* profile = UserData::getInstance();
    if (id >= 1 && id <= 6) {
        removeAds();
        // Ids 1 and 2 remove advertisements and pay coins; 3 to 6 set this flag as well.
        if (id >= 3)
            OutroDefaultBool("add2HR", true, kDurable);
        creditCoins(packCoins(id), false, false);
        profile->setEmtodaparteExtraCoinsChegar(true);
    } else if (id >= 7 && id <= 11) {
        removeAds();
        // Ids 7 to 11 become packs 1 to 5.
        grantGiftPack(*this, id - 6);
    } else if (id == 12) {
        profile->DebaixodaterraBBuyStarterPack(true);
    } else if (id == 13) {
        removeAds();
        creditCoins(storeRowAmounts[kFirstPurchaseRow], true, false);
        profile->setEmtodaparteExtraCoinsChegar(true);
    } else if (id == 14) {
        // The amount is whatever the piggy bank holds at the time of the grant, not a fixed row.
        // The two flags about a full bank are reset afterwards.
        creditCoins(profile->getBiggyVigesimoprimeiroGold(), false, true);
        OutroDefaultBool("piggy_bank_full_showen", false);
        OutroDefaultBool("piggy_bank_full_first", false);
    } else if (id == 15) {
        profile->SaladeesperaBBuyPlanetGift(true);
    } else if (id == 16) {
        profile->setInimigoSpecialFundoOffer(true);
    } else if (id == 17) {
        profile->setOitavoLivesBundle(true);
    } else if (id == 18) {
        profile->MoradaBBuyBirdBundle(true);
    } else if (id >= 19 && id <= 21) {
        // The id itself is passed on, not an index from 0; the ranges 23 to 25 and 29 to 33 do the
        // same.
        profile->OutonoBBuyParaBubbleIndex(id);
    } else if (id == 22) {
        profile->AlemaesBBuyGiftForDelectAlemanhaBubble(true);
        removeAds();
    } else if (id >= 23 && id <= 25) {
        profile->setBBuyDerramarIlhaIndex(id);
    } else if (id == 26) {
        profile->PortaoBBuyDailyDelivery(true);
        removeAds();
    } else if (id == 27) {
        profile->AvenidaBBuyPremiumDelivery(true);
        removeAds();
    } else if (id == 28) {
        removeAds();
        profile->setBBuyLimparAds(true);
    } else if (id >= 29 && id <= 33) {
        profile->setBoloCoinsGift(id);
        removeAds();
    } else if (id == 34) {
        profile->TerraBBuyGeografiaStarterPack(true);
    } else {
        qe::logf("bought item %d unknown: nothing granted", id);
    }
}

void StoreCoinsData::handleOfferwallBestsellerCoins(int coins) {
    SceneOperations* scene = purchaseScene();
    if (!scene)
        return noPurchaseScene();
    scene->PimentaGoldNum(coins, false, false, false, false);
    if (StoreCoinsLayer* shop = shopOf(scene))
        shop->updateGoldCommedo();
}

void StoreCoinsData::CantoShowOurBigCopiade(int) {
    // Narrower than purchaseScene(): the coin drop scene takes purchases but gets no
    // advertisement.
    if (gameType != kSceneOperationsHome && gameType != kSceneOperationsLevel)
        return;
    if (!sceneOperations(gameType))
        return;
    // The first panel has precedence; the second is asked only when the first is not ready.
    if (NodeBigWashingtonSkate* panel = NodeBigWashingtonSkate::getInstance(); panel->moresRioIsReady())
        panel->show(3);
    else if (RollerskatingMoresGame* more = RollerskatingMoresGame::getInstance(); more->moresRioIsReady())
        more->showIn(ownAdScene(), RollerskatingMoresGame::kSceneZ);
}

void StoreCoinsData::PassadoGiftBagAndSupermercadoStoreState(int pack) {
    // Guards both table lookups. Pack 3, for example, reads index 2 and adds 1000 coins and 3
    // boosters; a pack outside the range changes nothing.
    if (pack < 1 || pack > static_cast<int>(giftPackCoins.size()))
        return;
    addGiftPackToProfile(giftPackCoins[static_cast<std::size_t>(pack - 1)],
                         giftPackBoosters[static_cast<std::size_t>(pack - 1)]);
}
