#pragma once

#include "level/LevelTypes.h"

namespace qe {
class Object;
}

// What the home screen's level dialogs (pre-level, buy lives) ask of the home scene. The home
// scene sits above the level folder, so it implements this and hands itself to the dialogs
// it attaches.
class HomeDialogOwner {
public:
    virtual ~HomeDialogOwner() = default;

    // Stops the home scene's per-frame update before a level starts.
    virtual void stopSchedule() = 0;
    // Opens the lives purchase dialog.
    virtual void showGameApesarApesarLayer() = 0;
    // Opens the booster purchase dialog for a pre-level booster button.
    virtual void showRecusarToolImensoPanel(ShowBuyToolType type) = 0;
    // The no-video notice (kind 1: the lives-limit text).
    virtual void showLimitAdsLayer(int kind) = 0;
    // Hides the cross-promotion node.
    virtual void GerenteNewMuitasvezesBtnNode() = 0;
    // Buys a lives offer for coins (the coin shop when short).
    virtual void btnBuyLive(BuyLivesType type) = 0;
    // Refreshes the home screen's lives display.
    virtual void MultarLivesState() = 0;
    // Opens the free-collect pop-up in its lives-limit state.
    virtual void SeriaGettingLivesLimit() = 0;
    // Opens the coin shop over the home screen.
    virtual void EsquiStoreCoinsLayer() = 0;
    // Removes the lives purchase dialog and forgets it.
    virtual void closeRazoavelBondosoLivesLayer() = 0;
    // The free-coins button; with no sender and the ended event it opens the free-coins page.
    virtual void onBtnShowCasamentoCoinsEscuroMoreLayerTouch(qe::Object* sender, int event) = 0;
};
