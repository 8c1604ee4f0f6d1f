#include "engine/services/MemorySettingsStore.h"

namespace qe {

int MemorySettingsStore::getInt(std::string_view key, int fallback) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.value;
}

bool MemorySettingsStore::getBool(std::string_view key, bool fallback) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.value != 0;
}

bool MemorySettingsStore::setInt(std::string_view key, int value, Durability durability) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Slot{SettingEntry::Kind::Int, value});
    if (durability == Durability::Durable) ++durableWrites_;
    return true;
}

bool MemorySettingsStore::setBool(std::string_view key, bool value, Durability durability) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Slot{SettingEntry::Kind::Bool, value ? 1 : 0});
    if (durability == Durability::Durable) ++durableWrites_;
    return true;
}

bool MemorySettingsStore::contains(std::string_view key) {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool MemorySettingsStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

std::vector<SettingEntry> MemorySettingsStore::entries() {
    std::lock_guard lock(mutex_);
    std::vector<SettingEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) out.push_back({key, slot.kind, slot.value});
    return out;
}

void MemorySettingsStore::close() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

int MemorySettingsStore::durableWrites() const {
    std::lock_guard lock(mutex_);
    return durableWrites_;
}

} // namespace qe
