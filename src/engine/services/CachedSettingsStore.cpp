/*
 * Settings live in a map guarded by one mutex, and reads are answered from memory alone. A write
 * outside a transaction updates the map and goes straight to persist(); inside one it waits in a
 * pending set that only the owning thread sees. The outermost commit() moves that set into the map
 * and hands it to persist() as one group. Writes and transactions of other threads sleep on a
 * condition variable until the open one ends, which keeps groups whole and in commit order.
 */
#include "engine/services/CachedSettingsStore.h"

namespace qe {

using Kind = SettingEntry::Kind;

void CachedSettingsStore::loadValues(const std::vector<SettingEntry>& entries) {
    values_.clear();
    for (const SettingEntry& e : entries) values_.insert_or_assign(e.key, SettingSlot{e.kind, e.value});
}

bool CachedSettingsStore::ownsTransaction() const {
    return depth_ > 0 && owner_ == std::this_thread::get_id();
}

std::optional<SettingSlot> CachedSettingsStore::lookup(std::string_view key) const {
    // A pending entry wins even when it is empty: a key removed in this transaction reads as
    // absent for its owner, while other threads still get the old value.
    if (ownsTransaction())
        if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    return std::nullopt;
}

int CachedSettingsStore::getInt(std::string_view key, int fallback) {
    std::lock_guard lock(mutex_);
    auto slot = lookup(key);
    return slot ? slot->value : fallback;
}

bool CachedSettingsStore::getBool(std::string_view key, bool fallback) {
    std::lock_guard lock(mutex_);
    auto slot = lookup(key);
    return slot ? slot->value != 0 : fallback;
}

bool CachedSettingsStore::contains(std::string_view key) {
    std::lock_guard lock(mutex_);
    return lookup(key).has_value();
}

std::vector<SettingEntry> CachedSettingsStore::entries() {
    std::lock_guard lock(mutex_);
    // The views point at keys inside values_ and pending_, which cannot change while the mutex is
    // held; the map also puts the result in key order.
    std::map<std::string_view, SettingSlot> merged;
    for (const auto& [key, slot] : values_) merged.emplace(key, slot);
    if (ownsTransaction())
        for (const auto& [key, slot] : pending_) {
            if (slot) merged.insert_or_assign(key, *slot);
            else merged.erase(key);
        }
    std::vector<SettingEntry> out;
    out.reserve(merged.size());
    for (const auto& [key, slot] : merged) out.push_back({std::string(key), slot.kind, slot.value});
    return out;
}

bool CachedSettingsStore::write(std::string_view key, std::optional<SettingSlot> slot, Durability durability) {
    notifySettingsWrite(key, durability);
    std::unique_lock lock(mutex_);
    const bool durable = durability == Durability::Durable;
    if (ownsTransaction()) {
        pending_.insert_or_assign(std::string(key), slot);
        durable_ = durable_ || durable;
        return true;
    }
    // Another thread's transaction must end first, or this write would land in the middle of its
    // group.
    idle_.wait(lock, [this] { return depth_ == 0; });
    if (slot) values_.insert_or_assign(std::string(key), *slot);
    else if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    SettingChanges change;
    change.emplace(std::string(key), slot);
    return persist(change, durable);
}

bool CachedSettingsStore::setInt(std::string_view key, int value, Durability durability) {
    return write(key, SettingSlot{Kind::Int, value}, durability);
}

bool CachedSettingsStore::setBool(std::string_view key, bool value, Durability durability) {
    return write(key, SettingSlot{Kind::Bool, value ? 1 : 0}, durability);
}

bool CachedSettingsStore::remove(std::string_view key) { return write(key, std::nullopt, Durability::Normal); }

void CachedSettingsStore::begin() {
    std::unique_lock lock(mutex_);
    if (ownsTransaction()) {
        // Nested levels only count; they share one pending set.
        ++depth_;
        return;
    }
    idle_.wait(lock, [this] { return depth_ == 0; });
    owner_ = std::this_thread::get_id();
    depth_ = 1;
    doomed_ = false;
    durable_ = false;
    pending_.clear();
}

// The callers hold the mutex. All waiters are woken because writers, begin() and close() wait on
// the same condition, and each rechecks depth_.
void CachedSettingsStore::endTransaction() {
    pending_.clear();
    depth_ = 0;
    owner_ = {};
    idle_.notify_all();
}

bool CachedSettingsStore::commit() {
    std::lock_guard lock(mutex_);
    if (!ownsTransaction()) return false;
    // An inner commit applies nothing. After begin, begin, rollback, commit the depth goes 1, 2,
    // 1, 0, and the doomed flag makes that last commit drop everything and return false.
    if (--depth_ > 0) return !doomed_;
    const bool committed = !doomed_;
    if (committed && !pending_.empty()) {
        for (const auto& [key, slot] : pending_) {
            if (slot) values_.insert_or_assign(key, *slot);
            else values_.erase(key);
        }
        // Kept in memory whatever the backing answers: a backing that cannot write now keeps
        // the whole group and writes it together later.
        persist(pending_, durable_);
    }
    endTransaction();
    return committed;
}

void CachedSettingsStore::rollback() {
    std::lock_guard lock(mutex_);
    if (!ownsTransaction()) return;
    doomed_ = true;
    if (--depth_ == 0) endTransaction();
}

bool CachedSettingsStore::inTransaction() {
    std::lock_guard lock(mutex_);
    return ownsTransaction();
}

// Writes pending in an open transaction are not included; they reach persist() only at the
// outermost commit.
void CachedSettingsStore::flush() {
    std::lock_guard lock(mutex_);
    flushBacking();
}

void CachedSettingsStore::close() {
    std::unique_lock lock(mutex_);
    // A transaction of this thread that is still open is dropped, as a crash would drop it;
    // another thread's is waited for.
    if (ownsTransaction()) endTransaction();
    idle_.wait(lock, [this] { return depth_ == 0; });
    closeBacking();
    values_.clear();
}

} // namespace qe
