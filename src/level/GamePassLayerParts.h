#pragma once
// Shared by the level-complete dialog's files: its files, sounds, frames and timings.

#include "engine/base/Geometry.h"

namespace level_pass {
inline constexpr const char* kVideoBadgeSkeleton = "spine/ADvideo.skel";
inline constexpr const char* kVideoBadgeAtlas = "spine/ADvideo.atlas";
inline constexpr const char* kVictorySkeleton = "spine/victory3/victory1.skel";
inline constexpr const char* kVictoryAtlas = "spine/victory3/victory1.atlas";
inline constexpr const char* kPiggySkeleton = "spine/piggybank/piggybank.skel";
inline constexpr const char* kPiggyAtlas = "spine/piggybank/piggybank.atlas";
inline constexpr const char* kFingerSkeleton = "spine/finger/finger.skel";
inline constexpr const char* kFingerAtlas = "spine/finger/finger.atlas";
inline constexpr const char* kCoinModel = "tea_macro.c3b";
inline constexpr const char* kStarParticle = "motion/pt_sql_ship.plist";

inline constexpr const char* kOpenSound = "pc_ime_recusar";
inline constexpr const char* kNextShownSound = "pc_dec_pegar";
inline constexpr const char* kTickSound = "pc_clu_clube";
inline constexpr const char* kCoinLandedSound = "pc_edu_retransmissao";
inline constexpr const char* kBankFullSound = "PiggyBankGold";
inline constexpr const char* kStarSounds[] = {"pc_flo_cairo", "pc_com_comecar", "pc_olh_praia"};

inline constexpr const char* kCounterKey = "pass_counter";
inline constexpr float kCounterInterval = 0.03f;
inline constexpr float kTickSoundInterval = 0.06f;
inline constexpr double kStartStepAt = 0.7;
inline constexpr double kPiggyAnimationAt = 0.6;

inline constexpr int kNextLoopEnd = 60;
inline constexpr int kRowOpenEnd = 40;
inline constexpr int kRowLoopEnd = 103;
inline constexpr int kPopupOpenEnd = 40;
inline constexpr int kPopupCloseStart = 182;
inline constexpr int kPopupCloseEnd = 204;

// The double-seeds row from the level after this one on; the close button from the level
// after this one won.
inline constexpr int kDoubleSeedsAbove = 10;
inline constexpr int kCloseHiddenUpTo = 9;
inline constexpr int kDoubleSeedsVideoKind = 25;

// Coins start under the three stars and land on the piggy bank; a full bank sends them on.
inline constexpr qe::Vec2 kCoinStarts[] = {{228.07f, 816.f}, {360.f, 847.f}, {490.f, 816.f}};
inline constexpr qe::Vec2 kCoinLanding{355.f, 755.f};
inline constexpr qe::Vec2 kCoinLandingControl{355.f, 855.f};
inline constexpr qe::Vec2 kCoinOverflow{227.71f, 147.14f};
inline constexpr qe::Vec2 kCoinOverflowControl1{355.f, 955.f};
inline constexpr qe::Vec2 kCoinOverflowControl2{227.71f, 247.14f};
inline constexpr double kCoinFlight = 0.8;
inline constexpr double kCoinOverflowFlight = 0.6;

inline constexpr qe::Vec2 kStarParticlePositions[] = {{-128.f, 207.f}, {0.f, 238.f}, {130.f, 209.f}};
inline constexpr qe::Vec2 kLateStarParticlePosition{-129.75f, 215.85f};
inline constexpr qe::Vec2 kFingerPosition{46.83f, -255.f};
}  // namespace level_pass
