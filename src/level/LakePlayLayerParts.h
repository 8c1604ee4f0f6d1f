#pragma once
// Shared by the pre-level dialog's files: its frames, files and fixed placements.

#include "engine/base/Geometry.h"

namespace pre_level {
inline constexpr int kOpenEnd = 65;
inline constexpr int kIdleEnd = 215;
inline constexpr int kCloseStart = 262;
inline constexpr int kCloseEnd = 284;
inline constexpr int kRowLoopEnd = 63;
inline constexpr double kAfterOpen = 1.0 / 3.0;
inline constexpr double kAfterClose = 1.0 / 3.0;

// The video row from this level index on; the level box up to this one; the decoration from
// the one after.
inline constexpr int kVideoRowAbove = 19;
inline constexpr int kLevelBoxUpTo = 9;
inline constexpr int kMaskDecorationAbove = 11;

inline constexpr const char* kVideoBadgeSkeleton = "spine/ADvideo.skel";
inline constexpr const char* kVideoBadgeAtlas = "spine/ADvideo.atlas";
inline constexpr const char* kSkullSkeleton = "spine/skull/skull.skel";
inline constexpr const char* kSkullAtlas = "spine/skull/skull.atlas";
inline constexpr const char* kOfferSkeleton = "spine/special_limited_offer/special_limited_offer.skel";
inline constexpr const char* kOfferAtlas = "spine/special_limited_offer/special_limited_offer.atlas";

// The left skull and its button: low beside the plain play button, higher over the video row.
inline constexpr qe::Vec2 kLeftSkullButtonLow{-270.f, -257.98f};
inline constexpr qe::Vec2 kLeftSkullButtonHigh{-270.f, 100.02f};
inline constexpr qe::Vec2 kLeftSkullLow{35.f, -367.f};
inline constexpr qe::Vec2 kLeftSkullHigh{35.f, -150.f};
inline constexpr float kLeftSkullLowScale = 1.34f;
inline constexpr float kLeftSkullHighScale = 0.85f;

// Video kinds of the two play videos, with their statistics and event values.
inline constexpr int kAddTwoVideoKind = 20;
inline constexpr int kFreeBoosterVideoKind = 22;
}  // namespace pre_level
