/*
 * Checks KEY=VALUE settings and writes them to a settings file. parseProfileSetting touches no
 * store, so bad input can be refused before anything is written. prepareProfile makes its store
 * the current one while it writes, because the UserData and first-run calls are handed no store,
 * then closes and detaches it. After it has written, no settings store is current, so the caller
 * has to install the one it needs.
 */
#include "ProfileSetup.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <string>

#include "core/GameApplication.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SqliteSettingsStore.h"
#include "dialogs/GameShoutLayer.h"

namespace sim {

std::optional<ProfileSetting> parseProfileSetting(std::string_view text, std::string& why) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        why = "--set takes KEY=VALUE";
        return std::nullopt;
    }
    ProfileSetting s;
    s.key = std::string(text.substr(0, eq));
    // The cast keeps isalnum defined for bytes above 127.
    for (char c : s.key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            why = "--set: a key is letters, digits and '_', not '" + s.key + "'";
            return std::nullopt;
        }
    const std::string_view value = text.substr(eq + 1);
    if (value == "true" || value == "false") {
        s.kind = ProfileSetting::Kind::Bool;
        s.value = value == "true";
    } else if (value == "now") {
        s.kind = ProfileSetting::Kind::Now;
    } else {
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), s.value);
        // The whole value must be a number: "12x" and one too large for s.value are refused.
        if (value.empty() || ec != std::errc() || p != value.data() + value.size()) {
            why = "--set " + s.key + ": the value is an integer, true, false or now, not '" + std::string(value) + "'";
            return std::nullopt;
        }
    }
    // A level the table does not hold would start a board with no content.
    struct LevelKey {
        const char* key;
        int lowest;
    };
    // These keys accept only integers, so true and now are refused too; passLevelId alone may be
    // -1.
    for (const LevelKey& k : {LevelKey{"levelId", 0}, LevelKey{"maxLevelId", 0}, LevelKey{"passLevelId", -1}}) {
        if (s.key != k.key) continue;
        if (s.kind != ProfileSetting::Kind::Int || s.value < k.lowest || s.value > UserData::kLastLevel) {
            why = "--set " + s.key + ": the value is a level from " + std::to_string(k.lowest) + " to " +
                  std::to_string(UserData::kLastLevel) + ", not '" + std::string(value) + "'";
            return std::nullopt;
        }
    }
    return s;
}

bool prepareProfile(const std::string& settingsFile, const std::vector<ProfileSetting>& settings,
                    std::optional<int> language) {
    // With nothing to write, the settings file is not even opened.
    if (settings.empty() && !language) return true;
    auto store = std::make_shared<qe::SqliteSettingsStore>(settingsFile);
    qe::setCurrentSettings(store);
    UserData::getInstance()->reload();
    bool ok = true;
    // Written before the given settings so that they win over its values; a language alone does
    // not bring it about.
    if (!settings.empty() && getDefaultAtuacao("hasRun", 0) == 0) GameApplication::writeFirstRunProfile();
    for (const ProfileSetting& s : settings) {
        switch (s.kind) {
        // The write stands left of && so that it is still tried after an earlier one failed.
        case ProfileSetting::Kind::Bool: ok = store->setBool(s.key, s.value != 0) && ok; break;
        case ProfileSetting::Kind::Int: ok = store->setInt(s.key, s.value) && ok; break;
        case ProfileSetting::Kind::Now: ok = store->setInt(s.key, getAllNao()) && ok; break;
        }
    }
    // Comes after the settings, so it replaces a languageType given there.
    if (language) {
        ok = store->setInt("languageType", *language) && ok;
        // The picker marks the row it last wrote; a language no row offers leaves it alone.
        for (int row = 0; row < static_cast<int>(GameShoutLayer::languageRowCodes.size()); ++row)
            if (GameShoutLayer::languageForRowTag(row) == *language) {
                ok = store->setInt("languageItemPos", row) && ok;
                break;
            }
    }
    store->close();
    // Detached before the reload, so UserData does not read from the closed store.
    qe::setCurrentSettings(nullptr);
    UserData::getInstance()->reload();
    return ok;
}

}  // namespace sim
