#pragma once
// Shared by the settings dialog's files: its settings keys, timeline frames and sounds.

namespace settings_keys {
inline constexpr const char* kSound = "sound";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kMainMusic = "bg1_mp3";
inline constexpr const char* kRedDotCount = "red_dotNum1";
inline constexpr int kRedDotStart = 3;
}  // namespace settings_keys

namespace dialog_frames {
inline constexpr int kRest = 0;
inline constexpr int kOpenEnd = 55;
inline constexpr int kIdleEnd = 115;
inline constexpr int kCloseStart = 160;
inline constexpr int kCloseEnd = 180;
}  // namespace dialog_frames

namespace dialog_sounds {
inline constexpr const char* kClick = "pc_exp_maravilha";
inline constexpr const char* kMainMusicFile = "bg1.mp3";
inline constexpr const char* kOtherMusicFile = "eff_user.mp3";
}  // namespace dialog_sounds
