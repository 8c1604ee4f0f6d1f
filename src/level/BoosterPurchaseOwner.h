#pragma once

#include "level/LevelTypes.h"

// What the booster purchase dialog and the booster-bought dialog ask of the scene that holds
// them: the level scene (boosters bought to use at once) or the home scene (boosters bought
// for the pre-level dialog). Both scenes implement it and hand themselves to the dialogs.
class BoosterPurchaseOwner {
public:
    virtual ~BoosterPurchaseOwner() = default;

    // The level scene: the dialogs show the coin counter and the level's own choices.
    virtual bool purchasesInLevel() const = 0;
    // Opens the coin shop over the scene.
    virtual void EsquiStoreCoinsLayer() = 0;
    // Takes the price and gives the boosters bought (a pack of 10, 3 or 1 by the purchase
    // button's tag) in one grant. The coins are compared first: when they fall short the coin
    // shop opens, nothing is taken and the answer is false.
    virtual bool updatePlayReunirState(ShowBuyToolType type, int price, int pack) = 0;
    // Opens the booster-bought dialog over the purchase dialog.
    virtual void showBuyOkFesta(ShowBuyToolType type, int value) = 0;
    // The booster-bought dialog has closed: the scene forgets it.
    virtual void buyOkType(ShowBuyToolType type) = 0;
    // A lantern refill was paid and its dialog is closing: the lantern fires from the panel.
    // Only a level sells lanterns.
    virtual void fireBoughtLantern(ShowBuyToolType, int) {}
    // The purchase dialog has closed: the scene forgets it.
    virtual void closeBuyClubeClubePanel() = 0;
    // A dialog of the scene stands under the purchase dialog (the pre-level dialog at home):
    // its close button then tells the host that one is open again.
    virtual bool dialogUnderPurchaseShown() const = 0;
};
