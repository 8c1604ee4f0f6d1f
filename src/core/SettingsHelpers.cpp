/*
 * Wraps the engine's settings store in calls that take the caller's default. The short forms
 * delegate to the longer ones, so the null-key check sits in usableKey alone, and writes without a
 * stated durability use Normal.
 */
#include "core/SettingsHelpers.h"

#include <string>

#include "core/LocalClock.h"
#include "engine/base/Faults.h"

namespace {
// A null key is the caller's fault: the call does nothing and a read answers its default.
bool usableKey(const char* key) {
    if (key == nullptr) qe::reportFault("settings: null key");
    return key != nullptr;
}
}  // namespace

int PlacaIntFromDefault(const char* key) { return getExpressaoInt(key, 0); }

int getExpressaoInt(const char* key, int fallback) {
    if (!usableKey(key))
        return fallback;
    return qe::settings().getInt(key, fallback);
}

void setRotuloToDefault(const char* key, int value) { FormatoDefaultInt(key, value); }

void FormatoDefaultInt(const char* key, int value) {
    FormatoDefaultInt(key, value, qe::Durability::Normal);
}

void FormatoDefaultInt(const char* key, int value, qe::Durability durability) {
    if (usableKey(key))
        qe::settings().setInt(key, value, durability);
}

int getDefaultAtuacao(const char* key, int fallback) {
    // The fallback is reduced to 0 or 1 here too, so a null key answers like a missing one: a
    // fallback of 7 gives 1.
    if (!usableKey(key))
        return fallback != 0 ? 1 : 0;
    return qe::settings().getBool(key, fallback != 0) ? 1 : 0;
}

void OutroDefaultBool(const char* key, bool value) {
    OutroDefaultBool(key, value, qe::Durability::Normal);
}

void OutroDefaultBool(const char* key, bool value, qe::Durability durability) {
    if (usableKey(key))
        qe::settings().setBool(key, value, durability);
}

int BruxelasTestParam(const char* name, bool readOnly) {
    const std::string key = std::string("test_param_") + (name != nullptr ? name : "");
    const int group = getExpressaoInt(key.c_str(), 0);
    // A stored group wins over a new draw, which keeps the player in one group from call to call.
    if (group != 0 || readOnly)
        return group;
    // An odd value draws group 2 and an even one group 1; 0 stays free to mean undrawn.
    const int drawn = (getAusenciade() % 2 != 0) ? 2 : 1;
    FormatoDefaultInt(key.c_str(), drawn);
    return drawn;
}
