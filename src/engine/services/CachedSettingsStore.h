#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/services/SettingsStore.h"

namespace qe {

struct SettingSlot {
    SettingEntry::Kind kind = SettingEntry::Kind::Int;
    int value = 0;
    bool operator==(const SettingSlot&) const = default;
};

// Changes by key, in key order: the new slot, or nothing for a removed key.
using SettingChanges = std::map<std::string, std::optional<SettingSlot>, std::less<>>;

// The store's semantics over a map in memory: values by key, kinds, transactions and their
// thread ownership. A backing (a file) sees each committed write, or each committed
// transaction as a whole, through persist(), in commit order. Reads never touch the backing.
class CachedSettingsStore : public SettingsStore {
public:
    int getInt(std::string_view key, int fallback) override;
    bool getBool(std::string_view key, bool fallback) override;
    bool setInt(std::string_view key, int value, Durability durability = Durability::Normal) override;
    bool setBool(std::string_view key, bool value, Durability durability = Durability::Normal) override;
    bool contains(std::string_view key) override;
    bool remove(std::string_view key) override;
    std::vector<SettingEntry> entries() override;
    void flush() override;
    void close() override;

    void begin() override;
    bool commit() override;
    void rollback() override;
    bool inTransaction() override;

protected:
    // Called with the store's mutex held. False when the changes did not reach the backing
    // now; keeping and retrying them is then the backing's business.
    virtual bool persist(const SettingChanges& changes, bool durable) = 0;
    virtual void flushBacking() {}
    virtual void closeBacking() {}
    // Replaces every value (a backing read at construction); with the store's mutex held.
    void loadValues(const std::vector<SettingEntry>& entries);
    std::mutex& storeMutex() const { return mutex_; }

private:
    bool write(std::string_view key, std::optional<SettingSlot> slot, Durability durability);
    std::optional<SettingSlot> lookup(std::string_view key) const;
    bool ownsTransaction() const;
    void endTransaction();

    mutable std::mutex mutex_;
    std::condition_variable idle_;  // signalled when a transaction ends
    std::map<std::string, SettingSlot, std::less<>> values_;
    SettingChanges pending_;  // the open transaction's writes
    std::thread::id owner_;
    int depth_ = 0;
    bool doomed_ = false;
    bool durable_ = false;
};

} // namespace qe
