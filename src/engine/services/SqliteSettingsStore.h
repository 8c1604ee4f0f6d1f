#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qe {

// Settings in one SQLite file (WAL journal). Every write is its own committed transaction,
// synced at NORMAL level (safe against a crash of the process), or FULL for Durable writes
// (safe against a power loss too). Keys are always bound as parameters.
//
// A file that cannot be read or is not a sound settings store is moved aside to
// "<file>.corrupt-<epoch seconds>" (its journal beside it as "...-wal"), logged, and the store
// starts empty in a new file. If no file can be used at all, the store keeps the settings in
// memory for this run and logs that.
class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(std::string path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int getInt(std::string_view key, int fallback) override;
    bool getBool(std::string_view key, bool fallback) override;
    bool setInt(std::string_view key, int value, Durability durability = Durability::Normal) override;
    bool setBool(std::string_view key, bool value, Durability durability = Durability::Normal) override;
    bool contains(std::string_view key) override;
    bool remove(std::string_view key) override;
    std::vector<SettingEntry> entries() override;
    void flush() override;
    void close() override;

    const std::string& path() const { return path_; }
    // True while the settings go to the file.
    bool isPersistent() const;
    // Where a bad file was moved at open, or "".
    const std::string& movedAsidePath() const { return movedAside_; }

private:
    enum class OpenResult { Ok, BadFile, Unavailable };
    struct Statements;

    OpenResult openFile(std::string& why);
    void closeFile();
    bool moveAside();
    bool write(std::string_view key, SettingEntry::Kind kind, int value, Durability durability);
    bool readSlot(std::string_view key, SettingEntry::Kind& kind, int& value);
    void noteFailure(const char* what, int code);

    std::string path_;
    std::string movedAside_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    MemorySettingsStore memory_;  // used whenever there is no file
    bool failing_ = false;
};

} // namespace qe
