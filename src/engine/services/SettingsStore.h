#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

// How hard a write insists on reaching the disk. Every write is committed at once; a Durable
// write (money, purchases, pending credits) is also synced to the disk before it returns.
enum class Durability { Normal, Durable };

// A stored setting as listed by SettingsStore::entries().
struct SettingEntry {
    enum class Kind { Int, Bool };
    std::string key;
    Kind kind = Kind::Int;
    int value = 0;  // bools as 0/1

    bool operator==(const SettingEntry&) const = default;
};

// Int and bool settings by string key. A key never written reads as the caller's default.
// Ints and bools share one key space: a key holds the kind of its last write. Reading an int
// key as a bool gives value != 0; reading a bool key as an int gives 0 or 1.
// All members are thread-safe.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(std::string_view key, int fallback) = 0;
    virtual bool getBool(std::string_view key, bool fallback) = 0;
    // False when the write could not be stored (it is logged by the store).
    virtual bool setInt(std::string_view key, int value, Durability durability = Durability::Normal) = 0;
    virtual bool setBool(std::string_view key, bool value, Durability durability = Durability::Normal) = 0;

    virtual bool contains(std::string_view key) = 0;
    virtual bool remove(std::string_view key) = 0;
    // Every stored setting, sorted by key.
    virtual std::vector<SettingEntry> entries() = 0;

    // Makes every write so far durable.
    virtual void flush() = 0;
    // Flushes and releases the backing store; later calls act on an empty, unsaved store.
    virtual void close() = 0;
};

// The process-wide store the game's profile reads. Starts as an in-memory store.
// Replace it only while no other thread uses the store.
SettingsStore& settings();
std::shared_ptr<SettingsStore> currentSettings();
void setCurrentSettings(std::shared_ptr<SettingsStore> store);  // nullptr installs a fresh memory store

// "key=value" lines, one per entry, bools as 0/1 (for dumps).
std::string describeSettings(SettingsStore& store);

} // namespace qe
