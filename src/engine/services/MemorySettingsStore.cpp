/*
 * Counts Durable writes, then leaves the storing to CachedSettingsStore and returns its result; a
 * write is counted before that result is known, so failed ones count too.
 */
#include "engine/services/MemorySettingsStore.h"

namespace qe {

bool MemorySettingsStore::setInt(std::string_view key, int value, Durability durability) {
    if (durability == Durability::Durable) ++durableWrites_;
    return CachedSettingsStore::setInt(key, value, durability);
}

bool MemorySettingsStore::setBool(std::string_view key, bool value, Durability durability) {
    if (durability == Durability::Durable) ++durableWrites_;
    return CachedSettingsStore::setBool(key, value, durability);
}

} // namespace qe
