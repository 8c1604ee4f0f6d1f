#pragma once

#include "board/BubbleType.h"
#include "engine/base/Geometry.h"
#include "level/LevelTypes.h"

// What sets the panel's four lanterns apart, in the panel's order red, green, yellow, blue.
namespace lantern_table {

struct LanternLook {
    const char* node;        // the outer node and its button, of the same name
    const char* layout;      // the lantern's own layout, whose timeline is its swing
    const char* spirit;      // the panda skeleton in "lantern_ani"
    qe::Vec2 spiritAt;
    bool spiritMirrored;
    BubbleType shot;         // the lantern shot it puts on the ready bubble
    ShowBuyToolType kind;    // its kind in buy and use calls
    qe::Vec2 centre;         // on the screen, where charge particles fly to
    int stepIndex;           // its charge step in the property list's order red, blue, green, yellow
    const char* burstOne;    // the two bursts on the button
    const char* burstTwo;
    const char* firing;      // the particle that carries the charge to the launcher
    const char* buyStat;     // statistics of a bought lantern, in this order
    const char* boosterStat;
    const char* usedStat;
};

inline constexpr LanternLook kLanterns[4] = {
    {"red_lantern_tool", "hnb_coff_prevent.csb", "spine/panda_red/panda_red", {-2, 2}, true, BUBBLE_RED_LANTERN,
     BUY_TOOL_RED_LANTERN, {68, 284}, 0, "pt_siz_smtp.plist", "pt_qui_can.plist", "pt_act_course.plist",
     "booster_lantern_red_buy", "buy_booster_17", "booster_lantern_red_used"},
    {"green_lantern_tool", "hnb_coff_summerresort.csb", "spine/panda_green/panda_green", {0, 2}, false,
     BUBBLE_GREEN_LANTERN, BUY_TOOL_GREEN_LANTERN, {66, 466}, 2, "pt_moi_just.plist", "pt_nea_zero.plist",
     "pt_mag_micro.plist", "booster_lantern_green_buy", "buy_booster_16", "booster_lantern_green_used"},
    {"yellow_lantern_tool", "hnb_coff_target.csb", "spine/panda_yellow/panda_yellow", {-2, 2}, false,
     BUBBLE_YELLOW_LANTERN, BUY_TOOL_YELLOW_LANTERN, {656, 280}, 3, "pt_end_interface.plist", "pt_egg_boorbell.plist",
     "pt_def_usa.plist", "booster_lantern_yellow_buy", "buy_booster_19", "booster_lantern_yellow_used"},
    {"blue_lantern_tool", "hnb_firm_closed.csb", "spine/panda_blue/panda_blue", {0, 2}, false, BUBBLE_BLUE_LANTERN,
     BUY_TOOL_BLUE_LANTERN, {654, 464}, 1, "pt_nam_survey.plist", "pt_mat_pile.plist", "pt_pet_translate.plist",
     "booster_lantern_blue_buy", "buy_booster_18", "booster_lantern_blue_used"},
};

inline constexpr qe::Vec2 kLauncher{360, 270};

// The lantern of a lantern shot 106 to 109, or -1.
constexpr int lanternOfShot(BubbleType shot) {
    for (int i = 0; i < 4; ++i)
        if (kLanterns[i].shot == shot) return i;
    return -1;
}

}  // namespace lantern_table
