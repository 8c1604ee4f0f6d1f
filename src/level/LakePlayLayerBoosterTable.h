/*
 * Constant tables drive the booster bar, so its code can loop over boosters instead of repeating
 * itself for each one. kBoosters is indexed by BarBooster and supplies the node names, setting
 * keys and timelines used for lookup, taps and gifts. kGiftOrder lists the boosters that can be
 * marked free, and kGuides is searched by level id when the dialog has opened. The remaining
 * constants give slot positions, resource names and the frame ranges played on the timelines.
 */
#pragma once
// The pre-level booster bar's fixed facts: its seven boosters with their nodes, settings,
// statistics and timelines, its slots and the first-time guides.

#include "core/BoosterStock.h"
#include "engine/base/Geometry.h"
#include "level/LakePlayLayer.h"

namespace pre_level_bar {

// Null is allowed only in the fields that say so. Readers test useAlso and anti before using them,
// and a null free key reads as "not free".
struct BarBoosterInfo {
    ShowBuyToolType type;
    const char* node;       // the container under the panel and the button inside it
    StockBooster stock;
    const char* use;        // the use setting
    const char* useAlso;    // a second use setting written with it, or null
    const char* free;       // the free setting, or null
    const char* selectEvent;
    const char* timeline;
    const char* anti;       // the anti icon, or null
    const char* freeTag;
};

// The row order must match BarBooster, because the code reads kBoosters[b] directly, and the
// handler array in bindBoosterBar follows the same order. Too few rows would still compile and
// leave the last ones filled with nulls and zeros.
inline constexpr BarBoosterInfo kBoosters[LakePlayLayer::kBarBoosters] = {
    {BUY_TOOL_SUPER_SIGHT, "btn_super_sight", StockBooster::SuperSight, "bUseSight", nullptr, nullptr,
     "game_target_booster1_taped", "hnb_coff_infinite.csb", nullptr, "free_tag_sight"},
    {BUY_TOOL_SUPER_SWAP, "btn_super_swap", StockBooster::SuperSwap, "bUseSwap", nullptr, "btn_super_swap_free",
     "game_target_booster2_taped", "hnb_coff_knapsack.csb", nullptr, "free_tag_swap"},
    {BUY_TOOL_ANTI_BADBOON, "btn_badboon", StockBooster::BadBoon, "bUseBadBoon", nullptr, "btn_badboon_free",
     "game_target_booster3_taped", "hnb_firm_defer.csb", "props_anti_badboon", "free_tag_badboon"},
    {BUY_TOOL_ANTI_DEATH, "btn_death", StockBooster::Death, "bUseDeath", nullptr, "btn_death_free",
     "game_target_booster4_taped", "hnb_firm_quality.csb", "props_anti_death", "free_tag_death"},
    {BUY_TOOL_ANTI_DARK_POWERS, "btn_dark_powers", StockBooster::DarkPowers, "bUseDarkPowers", nullptr,
     "btn_dark_powers_free", "game_target_booster5_taped", "hnb_firm_intersection.csb", "props_anti_dark_powers",
     "free_tag_dark_powers"},
    {BUY_TOOL_PLAY_ADD_BUBBLES, "btn_add_bubble", StockBooster::PlayAddBubbles, "bUsePlayAddBubble", "bAdd3Bubble",
     "btn_add_bubble_free", "game_target_booster5_taped", "hnb_firm_activate.csb", "props_anti_add_bubble",
     "free_tag_add_bubble"},
    {BUY_TOOL_PLAY_LIGHTNING, "btn_lightning", StockBooster::Lightning, "bUseLightning", nullptr,
     "btn_lightning_free", "game_lightning_booster_taped", "hnb_firm_matrix.csb", "props_anti_lightning",
     "free_tag_lightning"},
};

// The gift boosters, in the order the mystery reward draws from.
inline constexpr LakePlayLayer::BarBooster kGiftOrder[] = {
    LakePlayLayer::kBarSwap,     LakePlayLayer::kBarBadBoon,    LakePlayLayer::kBarDeath,
    LakePlayLayer::kBarDarkPowers, LakePlayLayer::kBarAddBubbles, LakePlayLayer::kBarLightning,
};

// Positions from left to right on one line. placeBoosterSlots puts the swap in slot 0 and chooses
// boosters for slots 1 and 2.
inline constexpr qe::Vec2 kSlots[] = {{-207.54f, -123.78f}, {-69.21f, -123.78f}, {72.31f, -123.78f}};

inline constexpr const char* kMysteryTimeline = "hnb_firm_expression.csb";
inline constexpr const char* kMysteryVideoTimeline = "hnb_coff_token.csb";
inline constexpr const char* kGuideLayout = "hnb_coff_minimum.csb";
inline constexpr const char* kGuideSkeleton = "spine/guide.skel";
inline constexpr const char* kGuideAtlas = "spine/guide.atlas";
inline constexpr const char* kFingerSkeleton = "spine/finger/finger.skel";
inline constexpr const char* kFingerAtlas = "spine/finger/finger.atlas";
inline constexpr const char* kSelectSound = "pc_vaz_arcondicionado";

// Frames of the looping part of a button's timeline. Until the dialog has opened, the buttons are
// held at frame 0.
inline constexpr int kButtonLoopStart = 65;
inline constexpr int kButtonLoopEnd = 203;
inline constexpr int kVideoLoopEnd = 60;
inline constexpr int kGuideOpenEnd = 65;
// The 20 frames played after the presented booster is taken. tapBooster waits a third of a second
// before removing the layer, which covers them at 60 frames a second.
inline constexpr int kGuideTakenStart = 180;
inline constexpr int kGuideTakenEnd = 200;

// One row per guide. The booster named here needs a free key in kBoosters, since tapping it during
// the guide writes that key.
struct FirstTimeGuide {
    int levelId;
    LakePlayLayer::BarBooster booster;
    bool needsNotFree;  // the booster's free setting must be off
    const char* shownKey;
    // In the dialog's own coordinates, because the finger is added to the dialog and not to the
    // guide layer.
    qe::Vec2 finger;
    int text;
};
// Level ids must be unique: the search ends at the first matching row, even when that row's guide
// is not shown.
inline constexpr FirstTimeGuide kGuides[] = {
    {16, LakePlayLayer::kBarSwap, false, "bShowSwapGuide", {154.46f, 480.f}, 462},
    {19, LakePlayLayer::kBarLightning, true, "bShowLightningGuide", {292.79f, 480.f}, 463},
    {23, LakePlayLayer::kBarAddBubbles, true, "bSaltadorAdd3BubblesGuide", {434.31f, 480.f}, 398},
    {71, LakePlayLayer::kBarBadBoon, true, "bShowBadBoonGuide", {292.79f, 480.f}, 464},
    {91, LakePlayLayer::kBarDeath, true, "bShowDeathGuide", {434.31f, 480.f}, 466},
    {161, LakePlayLayer::kBarDarkPowers, true, "bShowDarkPowersGuide", {434.31f, 480.f}, 465},
};

}  // namespace pre_level_bar
