#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/CachedSettingsStore.h"

struct sqlite3;

namespace qe {

// One connection to a settings file: opening with the diagnosis of what is wrong with it,
// reading every setting, and writing a group of changes in one transaction. Not thread-safe
// (the store serialises its calls).
class SqliteSettingsFile {
public:
    enum class Opened {
        Ready,       // read, and writable
        ReadOnly,    // read, but writes fail for now (read-only, full disk, locked, no WAL)
        Damaged,     // not a database, fails its integrity check or holds a foreign table
        Unreadable,  // could not be read (locked, I/O error, missing folder): nothing known
    };
    struct OpenResult {
        Opened state = Opened::Unreadable;
        std::string why;                    // what failed, for the log
        std::vector<SettingEntry> entries;  // Ready and ReadOnly
    };

    SqliteSettingsFile();
    ~SqliteSettingsFile();
    SqliteSettingsFile(const SqliteSettingsFile&) = delete;
    SqliteSettingsFile& operator=(const SqliteSettingsFile&) = delete;

    OpenResult open(const std::string& path);
    bool isOpen() const { return db_ != nullptr; }
    bool isWritable() const { return writable_; }

    // Writes the changes in one transaction (synced fully when durable). False, with why,
    // when nothing was written.
    bool write(const SettingChanges& changes, bool durable, std::string& why);
    // Whether a write waits for another connection's lock (up to two seconds) or fails at once.
    void waitForLocks(bool wait);
    // Moves the journal into the file.
    void checkpoint();
    void close();

private:
    struct Statements;
    enum class Access {
        Shared,     // the normal connection: read and write, beside other connections
        Alone,      // holding the file to itself, so that no shared-memory index is needed
        ReadOnly,   // reading only, through the journal and index that stand beside the file
        Immutable,  // reading the file alone, for a folder where nothing can be created
    };
    OpenResult attempt(const std::string& path, Access access, int& code);
    // fresh: the file was empty at this open; nothing in it to check or read.
    Opened prepareWrites(bool fresh, std::string& why);
    std::string error(int code) const;

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    bool writable_ = false;
};

} // namespace qe
