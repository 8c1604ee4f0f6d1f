#pragma once

#include "engine/base/Geometry.h"

// Fixed numbers of the board: grid, launcher, pools and timings shared by its files.
namespace board {

inline constexpr int kRows = 150;
inline constexpr int kCols = 12;
inline constexpr int kMinRowSpan = 10;       // 12 on a tall screen
inline constexpr float kRowHeight = 52.f;
inline constexpr float kColumnWidth = 60.f;
inline constexpr float kGuessColumnWidth = 62.f;
inline constexpr float kBoardTop = 636.f;    // + 56 on a tall screen
inline constexpr float kTallShift = 56.f;
inline constexpr float kBubbleRadius = 24.f;
inline constexpr float kContactDistance = 48.f;
inline constexpr float kShotStep = 24.f;
inline constexpr float kWallMargin = 24.f;
inline constexpr int kMarchLimit = 10000;  // aim-line steps; only a degenerate direction reaches it
inline constexpr float kShotTick = 0.014f;
inline constexpr float kFireballTick = 0.018f;

inline constexpr qe::Vec2 kLauncher{360.f, 270.f};
inline constexpr qe::Vec2 kWaitSlot[2] = {{544.f, 242.f}, {544.f, 182.f}};
// A loaded lantern's mark on the ready bubble: its drawing order and tag (red, green, yellow, blue).
inline constexpr int kLanternMarkTags[4] = {102, 100, 101, 103};
inline constexpr qe::Vec2 kShotCounter{492.f, 186.f};

inline constexpr int kScoreLabels = 400;
inline constexpr int kEffectSprites = 200;
inline constexpr int kQuestionMarks = 200;
inline constexpr int kAimDots = 100;
inline constexpr int kOrderRows = 200;
inline constexpr int kOrderColumns = 500;
inline constexpr int kPileSlots = 35;
inline constexpr int kMaxTarget = kPileSlots - 1;

inline constexpr const char* kShotTickKey = "shot_tick";

// Action tags.
inline constexpr int kEntryMoveTag = 100;
inline constexpr int kIntroTag = 101;

// Child tags on a bubble.
inline constexpr int kShadowTag = 299;
inline constexpr int kCannonFrontTag = 99;
inline constexpr int kMaskTag = 90;
inline constexpr int kSmokeHolderTag = 100;
inline constexpr int kQuestionMarkTag = 102;
inline constexpr int kQuestionMarkerTag = 103;
inline constexpr int kPandaPopTag = 52;
inline constexpr int kPandaBubbleTag = 521;
inline constexpr int kPandaShellTag = 522;
inline constexpr int kElfTag = 42;
inline constexpr int kDiceTag = 133;
inline constexpr int kLeafLeftTag = 190;
inline constexpr int kLeafRightTag = 191;
inline constexpr int kLeafParticleTag = 117;
inline constexpr int kSkyLanternSecondTag = 919;
inline constexpr int kCountdownShadowTag = 131;
inline constexpr int kCountdownParticleTag = 132;

struct Cell {
    int row = -1;
    int col = -1;
    constexpr bool operator==(const Cell&) const = default;
};

constexpr bool inGrid(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
constexpr bool inGrid(Cell c) { return inGrid(c.row, c.col); }

}  // namespace board
