#pragma once

#include <map>
#include <mutex>

#include "engine/services/SettingsStore.h"

namespace qe {

// Settings kept in memory only, for tests and as a fallback when no file can be used.
class MemorySettingsStore final : public SettingsStore {
public:
    int getInt(std::string_view key, int fallback) override;
    bool getBool(std::string_view key, bool fallback) override;
    bool setInt(std::string_view key, int value, Durability durability = Durability::Normal) override;
    bool setBool(std::string_view key, bool value, Durability durability = Durability::Normal) override;
    bool contains(std::string_view key) override;
    bool remove(std::string_view key) override;
    std::vector<SettingEntry> entries() override;
    void flush() override {}
    void close() override;

    // Number of Durable writes so far (lets tests check which writes asked for a sync).
    int durableWrites() const;

private:
    struct Slot {
        SettingEntry::Kind kind;
        int value;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Slot, std::less<>> values_;
    int durableWrites_ = 0;
};

} // namespace qe
