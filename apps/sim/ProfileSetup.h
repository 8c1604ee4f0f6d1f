#pragma once
// What the simulator writes into the profile before the game launches: the language (--lang)
// and settings given with --set KEY=VALUE. On a fresh profile the game's first-run defaults
// are written first, so that the launch keeps the given values.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct ProfileSetting {
    enum class Kind { Int, Bool, Now };
    std::string key;
    Kind kind = Kind::Int;
    int value = 0;
};

// "KEY=VALUE": VALUE an integer, true or false, or now (the game clock's current seconds, as
// the profile's timers store them). Nothing, with the reason in why, for anything else.
std::optional<ProfileSetting> parseProfileSetting(std::string_view text, std::string& why);

// Writes into the profile's settings file; the clock the run uses must be installed. False
// when the file cannot be written.
bool prepareProfile(const std::string& settingsFile, const std::vector<ProfileSetting>& settings,
                    std::optional<int> language);

}  // namespace sim
