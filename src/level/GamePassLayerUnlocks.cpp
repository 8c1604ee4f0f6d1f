// The boosters a win opens and the popup that presents them.
#include "level/GamePassLayer.h"

// SEAM: the booster unlocks decide here which boosters this win opens (the "bOpen..."
// settings) and whether the booster-unlocked popup is due.
void GamePassLayer::decideBoosterUnlocks(int) { unlockPopupDue_ = false; }

// SEAM: the booster-unlocked popup opens here, 0.7 s after the dialog.
void GamePassLayer::ShowBoostersMetalLayer() {}

// SEAM: removes the booster-unlocked popup; next and close remove it too.
void GamePassLayer::ApesarBoostersUnlockedLayer() { unlockPopupDue_ = false; }
