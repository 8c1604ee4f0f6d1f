#pragma once
// The nodes the home screen's coin features keep: the bought-pack dialog, the free-coins page,
// the free-collect pop-up and the piggy-bank button.

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"

namespace qe {
class Node;
class Skeleton;
class Sprite;
namespace ui {
class AtlasLabel;
class Button;
class Label;
class LoadingBar;
}  // namespace ui
}  // namespace qe

// The bought-pack dialog "hnb_chic_mutex.csb" while it is open.
struct HomeBonusDialog {
    qe::Node* root = nullptr;
    qe::Ref<qe::Timeline> timeline;
    qe::ui::Button* ok = nullptr;
    qe::ui::Label* okText = nullptr;
    qe::ui::Label* purchase = nullptr;
    qe::Node* menu = nullptr;
    qe::Node* imgGold = nullptr;
    qe::Node* imgLife = nullptr;
    qe::Node* menu7 = nullptr;
    std::array<qe::ui::Label*, 7> nums{};
    // A gift pack is shown (OK then offers the extra coins).
    bool showsGiftPack = false;
    // The grant changed the coins: OK refreshes the counters from the profile.
    bool refreshOnOk = false;
};

// One card of the free-coins page.
struct HomeFreeCoinsItem {
    qe::Node* item = nullptr;
    qe::ui::Button* button = nullptr;
    qe::ui::Label* go = nullptr;
};

// The free-coins page "hnb_chic_common.csb" while it exists; active is the node of the screen
// shape in use.
struct HomeFreeCoinsPage {
    qe::Node* active = nullptr;
    qe::Ref<qe::Timeline> timeline;
    qe::Node* bg = nullptr;
    qe::ui::Button* close = nullptr;
    qe::ui::Label* gold = nullptr;
    std::array<HomeFreeCoinsItem, 4> items{};
    // The egg can (item 1).
    qe::ui::Label* eggTime = nullptr;
    qe::ui::Label* eggCount = nullptr;
    qe::Node* eggIcon = nullptr;
    qe::Node* eggSpark = nullptr;
    qe::Skeleton* eggRedDot = nullptr;
    qe::Skeleton* can = nullptr;
    qe::Skeleton* fullCan = nullptr;
    // The coin drop (item 2) and the first video card (item 3).
    qe::Node* dropDot = nullptr;
    qe::ui::AtlasLabel* dropDotNum = nullptr;
    qe::ui::LoadingBar* videoBar = nullptr;
    qe::Node* videoColor = nullptr;
};

// The free-collect pop-up "hnb_chic_she.csb" while it exists.
struct HomeFreeCollect {
    qe::Node* root = nullptr;
    qe::Ref<qe::Timeline> timeline;
    qe::ui::Button* collect = nullptr;
    qe::ui::Button* close = nullptr;
    qe::ui::Label* collectText = nullptr;
    qe::ui::Label* title = nullptr;
    qe::ui::Label* coinsNum = nullptr;
    qe::Node* coins = nullptr;
    qe::Node* coins2 = nullptr;
    qe::Node* coins3 = nullptr;
    qe::Node* limit = nullptr;
    qe::ui::Label* limitText = nullptr;
};

// The piggy-bank button of the home page and the free-coins button beside it.
struct HomeSideButtons {
    qe::ui::Button* piggy = nullptr;
    qe::Node* piggyGold = nullptr;
    qe::ui::Label* piggyGoldNum = nullptr;
    qe::Node* piggyFull = nullptr;
    qe::Skeleton* piggyIcon = nullptr;
    qe::Skeleton* piggyRedDot = nullptr;
    qe::Node* freeCoins = nullptr;
    qe::Ref<qe::Timeline> freeCoinsTimeline;
    qe::ui::Button* freeCoinsButton = nullptr;
    qe::ui::Label* freeCoinsTime = nullptr;
    qe::Skeleton* freeCoinsTabDot = nullptr;
    qe::Node* freeCoinsTabPanel = nullptr;
    qe::ui::Label* freeCoinsTabTime = nullptr;
};
