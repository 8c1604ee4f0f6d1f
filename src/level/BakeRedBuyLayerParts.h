/*
 * Describes, as constant data, what the purchase dialog shows for each booster type. Code that has
 * a ShowBuyToolType calls entryOf for its row in kBoosters and reads the node name, texts, boxes
 * and opening event there; buy also uses a missing row as a reason to refuse. The dialog's arrays
 * have fixed sizes, 15 booster nodes and 4 spirits, equal to the row counts here, so a row added
 * to either table calls for a larger array in BakeRedBuyLayer.
 */
#pragma once
// Shared by the booster purchase dialog's files: its booster nodes and their texts, frames
// and statistics.

#include "level/LevelTypes.h"

namespace booster_buy {

inline constexpr int kOpenEnd = 40;
inline constexpr int kIdleEnd = 105;
// The closing stretch of the timeline, frames 182 to 204, played once without looping.
inline constexpr int kCloseStart = 182;
inline constexpr int kCloseEnd = 204;
// Seconds from the start of the closing frames until the layer is hidden. It isn't derived from
// the frame range, so a longer closing stretch needs a longer delay or its end is cut off.
inline constexpr double kCloseDelay = 1.0 / 3.0;
inline constexpr const char* kSuccessSound = "pc_est_metal";

// Both sides default to 0, which is what a row with {} for a box gets.
struct Box {
    float width = 0;
    float height = 0;
};

struct BoosterEntry {
    ShowBuyToolType type;
    const char* node;
    int titleText;
    int introText;
    Box titleBox;
    // Left at 0 by 0 in all rows but the one of BUY_TOOL_ADD_BUBBLES, which sets 410 by 35.
    Box introBox;
    const char* openEvent;  // statistics when the dialog opens for it
};

// The fifteen booster nodes, in the dialog's order.
inline constexpr BoosterEntry kBoosters[] = {
    {BUY_TOOL_COLOR_BUBBLE, "booster_color_bubble", 96, 97, {350, 45}, {}, "bottom_color_dialog_open"},
    {BUY_TOOL_SUPER_SIGHT, "booster_super_sight", 90, 91, {350, 54}, {}, "bottom_super_sight_dialog_open"},
    {BUY_TOOL_SUPER_SWAP, "booster_super_swap", 92, 93, {350, 50}, {}, "bottom_super_swap_dialog_open"},
    {BUY_TOOL_ANTI_BADBOON, "booster_anti_badboon", 108, 109, {350, 45}, {}, "bottom_badboon_dialog_open"},
    {BUY_TOOL_ANTI_DEATH, "booster_anti_death", 106, 107, {350, 50}, {}, "bottom_death_dialog_open"},
    {BUY_TOOL_PARROT_BUBBLE, "booster_parrot_bubble", 94, 95, {350, 45}, {}, "bottom_parrot_dialog_open"},
    {BUY_TOOL_RED_LANTERN, "booster_red_lantern", 98, 99, {350, 46}, {}, "bottom_red_lantern_dialog_open"},
    {BUY_TOOL_GREEN_LANTERN, "booster_green_lantern", 100, 101, {350, 46}, {}, "bottom_green_lantern_dialog_open"},
    {BUY_TOOL_YELLOW_LANTERN, "booster_yellow_lantern", 104, 105, {350, 46}, {}, "bottom_yellow_lantern_dialog_open"},
    {BUY_TOOL_BLUE_LANTERN, "booster_blue_lantern", 102, 103, {350, 40}, {}, "bottom_blue_lantern_dialog_open"},
    {BUY_TOOL_ADD_BUBBLES, "booster_add_bubble", 110, 111, {350, 40}, {410, 35}, "bottom_add_lantern_dialog_open"},
    {BUY_TOOL_ANTI_DARK_POWERS, "booster_anti_dark_powers", 226, 227, {380, 35}, {}, "bottom_dark_powers_dialog_open"},
    {BUY_TOOL_DELETE_FIVE_BUBBLES, "booster_delect_five_bubble", 373, 374, {350, 50}, {},
     "bottom_add_lantern_dialog_open"},
    {BUY_TOOL_PLAY_ADD_BUBBLES, "booster_play_add_bubble", 375, 376, {350, 50}, {},
     "bottom_add_play_add_bubble_dialog_open"},
    {BUY_TOOL_PLAY_LIGHTNING, "booster_play_lightning", 377, 378, {350, 40}, {},
     "bottom_add_play_lightning_dialog_open"},
};

// The entry of a type, or -1 (the sparkling blast and the fireball have none).
constexpr int entryOf(ShowBuyToolType type) {
    // Compares the type field row by row, so the rows needn't follow the enum's values:
    // BUY_TOOL_RED_LANTERN gives 6 because it stands seventh. The bound comes from the array
    // itself and grows with it.
    for (int i = 0; i < static_cast<int>(sizeof kBoosters / sizeof kBoosters[0]); ++i)
        if (kBoosters[i].type == type) return i;
    return -1;
}

inline constexpr int kPriceFreeText = 61;
inline constexpr Box kPriceFreeBox{140, 50};
inline constexpr int kTitleText = 89;

// The lanterns' spirits, red, green, yellow, blue.
struct LanternSpirit {
    const char* skeleton;
    const char* atlas;
    float skeletonScale;
    float x, y;
    // Set for the red spirit alone.
    bool mirrored;
};
// The order is that of the lantern rows in kBoosters, 6 to 9, so a lantern's spirit is found at
// its row minus 6.
inline constexpr LanternSpirit kSpirits[] = {
    {"spine/panda_red/panda_red.skel", "spine/panda_red/panda_red.atlas", 1.0f, -385, -725, true},
    {"spine/panda_green/panda_green.skel", "spine/panda_green/panda_green.atlas", 1.0f, -385, -723, false},
    {"spine/panda_yellow/panda_yellow.skel", "spine/panda_yellow/panda_yellow.atlas", 1.0f, -373, -720, false},
    {"spine/panda_blue/panda_blue.skel", "spine/panda_blue/panda_blue.atlas", 1.05f, -373, -720, false},
};

}  // namespace booster_buy
