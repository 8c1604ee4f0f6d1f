#pragma once

#include <atomic>

#include "engine/services/CachedSettingsStore.h"

namespace qe {

// Settings kept in memory only, for tests.
class MemorySettingsStore final : public CachedSettingsStore {
public:
    bool setInt(std::string_view key, int value, Durability durability = Durability::Normal) override;
    bool setBool(std::string_view key, bool value, Durability durability = Durability::Normal) override;

    // Number of Durable writes so far (lets tests check which writes asked for a sync).
    int durableWrites() const { return durableWrites_.load(); }

protected:
    bool persist(const SettingChanges&, bool) override { return true; }

private:
    std::atomic<int> durableWrites_{0};
};

} // namespace qe
