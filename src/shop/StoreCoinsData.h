#pragma once
// Turns what the host left pending (a bought item, offerwall coins, a request for the game's
// own full-screen advertisement) into rewards. An invisible node that every scene adds to
// itself at drawing order 11; the scene's timer calls the poll.

#include <array>

#include "engine/node/Layer.h"

class SceneOperations;

// Gift packs 1 to 5.
inline constexpr std::array<int, 5> giftPackCoins{200, 600, 1000, 2500, 5000};
inline constexpr std::array<int, 5> giftPackBoosters{1, 1, 3, 5, 8};

class StoreCoinsData : public qe::Layer {
public:
    static constexpr int kSceneZ = 11;

    static StoreCoinsData* m_storeCoinsData;
    // Made on the first call and kept for the process.
    static StoreCoinsData* getInstance();
    // Drops the process's node (a new engine session starts from nothing).
    static void releaseInstance();
    bool init() override;
    std::string typeName() const override { return "StoreCoinsData"; }

    // The poll: one pending item, the pending offerwall coins, the advertisement request.
    void GostoBoughtItem(float unused);
    // Grants one bought item by its id; ids outside 1-34 grant nothing.
    void CantaItemBought(int id);
    void handleOfferwallBestsellerCoins(int coins);
    // Opens the own full-screen advertisement in the home or level scene when a panel is ready.
    static void CantoShowOurBigCopiade(int unused);
    // Adds gift pack 1-5 to the profile's coins and boosters.
    void PassadoGiftBagAndSupermercadoStoreState(int pack);

    // The scene that gameType names when it takes purchases (home, level, coin drop), or null.
    static SceneOperations* purchaseScene();
    // True when granting the id needs that scene (coin credits and gift packs).
    static bool needsScene(int id);
};
