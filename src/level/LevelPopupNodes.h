#pragma once
// The nodes and state of the level scene's pop-ups: the bought-pack dialog, the no-video
// notice, the remove-ads offer and the free-coins pop-up. Each is built from its layout when it
// opens and forgotten when it is removed.

#include "level/BonusDialogNodes.h"

namespace qe {
class Node;
class Timeline;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qe

struct LevelBonusDialog : BonusDialogNodes {
    qe::Timeline* timeline = nullptr;
    bool giftPackShown = false;
    bool planetGiftShown = false;
    // Bumped at every opening, so that a closing removal that a later pack overtook keeps
    // the dialog it now shows.
    int shownCount = 0;
};

// A notice with one or two buttons (the no-video notice, the remove-ads offer).
struct LevelNotice {
    qe::Node* root = nullptr;
    qe::Timeline* timeline = nullptr;
    qe::ui::Button* close = nullptr;
    qe::ui::Button* buy = nullptr;
    bool open = false;
};

struct LevelFreeCoins {
    qe::Node* root = nullptr;
    qe::Timeline* timeline = nullptr;
    qe::ui::Button* collect = nullptr;
    qe::ui::Button* close = nullptr;
    qe::ui::Label* caption = nullptr;
    qe::ui::Label* amount = nullptr;
    bool open = false;
    // Watched videos not yet paid: each pays once, by its collect.
    int unpaid = 0;
    // Coins of one video.
    int coins = 0;
};
