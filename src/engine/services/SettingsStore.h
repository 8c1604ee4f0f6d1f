#pragma once

#include <functional>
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

    // Transactions: every write between begin() and the matching commit() reaches the backing
    // store together, in one atomic commit, or not at all. A transaction belongs to the thread
    // that began it: that thread reads its own uncommitted writes, other threads read the last
    // committed values and their writes wait until the transaction ends. begin() on the
    // owning thread nests: only the outermost commit() commits, and a rollback() at any depth
    // makes the outermost commit() roll back instead. commit() answers false when the
    // transaction was rolled back (or none was open).
    virtual void begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
    // True while the calling thread holds a transaction.
    virtual bool inTransaction() = 0;
};

// A scoped transaction on a store (the process-wide one by default): rolled back when it ends
// without commit(). Keeps the store alive while it is open.
class SettingsTransaction {
public:
    SettingsTransaction();
    explicit SettingsTransaction(std::shared_ptr<SettingsStore> store);
    ~SettingsTransaction();
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;

    // False when the transaction (or an enclosing one) was rolled back.
    bool commit();
    void rollback();
    bool isOpen() const { return open_; }
    SettingsStore& store() const { return *store_; }

private:
    std::shared_ptr<SettingsStore> store_;
    bool open_ = true;
};

// The process-wide store the game's profile reads. Starts as an in-memory store.
// Replace it only while no other thread uses the store.
SettingsStore& settings();
std::shared_ptr<SettingsStore> currentSettings();
void setCurrentSettings(std::shared_ptr<SettingsStore> store);  // nullptr installs a fresh memory store

// Told of every write and removal of a key in any store of this process, on the writing thread,
// before the store takes it: the key and the durability asked for. One observer (a checker of
// which code writes what), none by default; it must not call a store.
using SettingsWriteObserver = std::function<void(std::string_view key, Durability durability)>;
void setSettingsWriteObserver(SettingsWriteObserver observer);
void notifySettingsWrite(std::string_view key, Durability durability);

// "key=value" lines, one per entry, bools as 0/1 (for dumps).
std::string describeSettings(SettingsStore& store);

} // namespace qe
