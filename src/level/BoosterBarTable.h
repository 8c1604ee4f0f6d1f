#pragma once
// The fixed facts of the in-level booster bar: each booster's button, kind and stock, the
// lanterns' buttons and prices, and the sizes of bought packs. A booster's price is the one of
// the purchase dialog (level/BoosterPrices).

#include "core/UserData.h"
#include "level/DivideLayerPaddle.h"
#include "level/LevelTypes.h"

namespace booster_bar {

struct BoosterInfo {
    const char* button;  // under "bottom_ui"
    ShowBuyToolType kind;
    int (UserData::*stock)();
    void (UserData::*setStock)(int);
    bool timed;            // on for the rest of the level once used (sight, swap, the anti boosters)
    const char* useEvent;  // statistics event of its first use in a level
};

const BoosterInfo& booster(DivideLayerPaddle::Booster b);

// The stock, and the stock written back (never below 0).
int stockOf(DivideLayerPaddle::Booster b);
void setStockOf(DivideLayerPaddle::Booster b, int stock);

// The colour bubble costs 60 coins, 90 from profile version 5 on.
int colourPrice(int version);
int boosterPrice(DivideLayerPaddle::Booster b, int version);

struct LanternInfo {
    const char* outer;     // the node under "lantern_tool", and its button's name
    const char* layout;    // its layout and timeline
    const char* pole;
    const char* spirit;    // skeleton path without the extension
    qe::Vec2 spiritAt;
    bool mirrored;
    ShowBuyToolType kind;
    const char* usedEvent;
};

const LanternInfo& lantern(int colour);
// Coins by colour and profile version: red, green and blue 39, 50, 80, 100; yellow 39, 50, 60.
int lanternPrice(int colour, int version);

// Boosters in a bought pack: pack 1 holds 10, pack 2 holds 3, pack 3 holds 1; others none.
int packAmount(int pack);

}  // namespace booster_bar
