/*
 * Keeps the player profile as an array of ints, one per entry of QUILLORA_PROFILE_KEYS. That one
 * table is expanded several times, into slot numbers, key descriptions and the getters and
 * setters, so all of them share its order. Reads go through readSlot and writes through writeSlot,
 * which turn a slot into a call on the settings helpers.
 */
#include "core/UserData.h"

#include <string>

#include "core/SettingsHelpers.h"
#include "engine/base/Log.h"

namespace {

// Each key becomes an enumerator whose value is its place in the table, and so its index in both
// kKeys and cache_.
enum class Slot : int {
#define QP_SLOT(key, ...) key,
    QUILLORA_PROFILE_KEYS(QP_SLOT)
#undef QP_SLOT
};

constexpr int slot(Slot s) { return static_cast<int>(s); }

#define QP_IS_BOOL_int false
#define QP_IS_BOOL_bool true
#define QP_DURABLE_NORMAL false
#define QP_DURABLE_DURABLE true
// The key's own token is turned into the stored name, so renaming a table entry also changes where
// its value is kept.
#define QP_INFO(key, type, def, dur, ...) {#key, QP_IS_BOOL_##type, static_cast<int>(def), QP_DURABLE_##dur},
constexpr UserData::KeyInfo kKeys[] = {QUILLORA_PROFILE_KEYS(QP_INFO)};
#undef QP_INFO
#undef QP_IS_BOOL_int
#undef QP_IS_BOOL_bool
#undef QP_DURABLE_NORMAL
#undef QP_DURABLE_DURABLE

static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == UserData::kCachedKeyCount);

}  // namespace

UserData* UserData::getInstance() {
    static UserData* const instance = new UserData();
    return instance;
}

UserData::UserData() { reload(); }

void UserData::reload() {
    for (std::size_t i = 0; i < kCachedKeyCount; ++i)
        cache_[i] = readSlot(static_cast<int>(i));
}

const UserData::KeyInfo* UserData::cachedKeys(std::size_t* count) {
    if (count != nullptr)
        *count = kCachedKeyCount;
    return kKeys;
}

int UserData::readSlot(int i) const {
    const KeyInfo& k = kKeys[i];
    if (k.isBool)
        return getDefaultAtuacao(k.key, k.fallback);
    const int value = getExpressaoInt(k.key, k.fallback);
    // Both level keys are limited to the table: 900 becomes 839 and -3 becomes 0. The write goes
    // straight to the store because this method is const; its callers put the result in the cache.
    if ((i == slot(Slot::levelId) || i == slot(Slot::maxLevelId)) && (value < 0 || value > kLastLevel)) {
        // A level the table does not hold would start a board with no content.
        const int nearest = value < 0 ? 0 : kLastLevel;
        qe::log("settings: " + std::string(k.key) + " " + std::to_string(value) + " lies outside the levels 0 to " +
                std::to_string(kLastLevel) + "; level " + std::to_string(nearest) + " is used");
        FormatoDefaultInt(k.key, nearest);
        return nearest;
    }
    return value;
}

void UserData::writeSlot(int i, int value) {
    const KeyInfo& k = kKeys[i];
    const auto durability = k.durable ? qe::Durability::Durable : qe::Durability::Normal;
    if (k.isBool) {
        cache_[i] = value != 0 ? 1 : 0;
        OutroDefaultBool(k.key, value != 0, durability);
    } else {
        cache_[i] = value;
        FormatoDefaultInt(k.key, value, durability);
    }
}

#define QP_GET_CACHED(key, getter) \
    int UserData::getter() { return cache_[slot(Slot::key)]; }
// Reads the store again and refreshes the cache, whereas QP_GET_CACHED answers from the cache
// alone.
#define QP_GET_STORE(key, getter) \
    int UserData::getter() { return cache_[slot(Slot::key)] = readSlot(slot(Slot::key)); }
// CUSTOM and NONE expand to nothing: a CUSTOM accessor is written by hand, a NONE one does not
// exist.
#define QP_GET_CUSTOM(key, getter)
#define QP_GET_NONE(key, getter)
#define QP_SET_SET(key, type, setter) \
    void UserData::setter(type value) { writeSlot(slot(Slot::key), static_cast<int>(value)); }
#define QP_SET_CUSTOM(key, type, setter)
#define QP_SET_NONE(key, type, setter)
#define QP_DEFINE(key, type, def, dur, gk, getter, sk, setter) \
    QP_GET_##gk(key, getter) QP_SET_##sk(key, type, setter)
QUILLORA_PROFILE_KEYS(QP_DEFINE)
#undef QP_DEFINE

int UserData::getBoxCapitalTimes() {
    // The reference makes the limit stick in the cache; the store keeps its larger value until the
    // next write.
    int& cached = cache_[slot(Slot::box_open_times)];
    if (cached >= kMaxBoxOpenTimes)
        cached = kMaxBoxOpenTimes;
    return cached;
}

void UserData::setBoxOpenRiso(int value) {
    writeSlot(slot(Slot::box_open_times), value < kMaxBoxOpenTimes ? value : kMaxBoxOpenTimes);
}
