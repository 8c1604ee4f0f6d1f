#pragma once

#include <string>

#include "engine/services/CachedSettingsStore.h"
#include "engine/services/SqliteSettingsFile.h"

namespace qe {

// Settings in one SQLite file (WAL journal), read whole at open and kept in memory. Every
// write, and every transaction as a whole, is one committed SQLite transaction, synced at
// NORMAL level (safe against a crash of the process), or FULL when a Durable write is among
// it (safe against a power loss too). Keys are always bound as parameters.
//
// Only a file that is not a database, fails its integrity check or holds a foreign table is
// moved aside to "<file>.corrupt-<epoch seconds>" (its journal beside it), and the store
// starts empty in a new file; so is an empty file that has a journal beside it. A file that
// was read but cannot be written now (read-only, in a read-only folder, full disk, locked)
// keeps its data: the store runs on from memory and retries the writes later. A file that cannot be read at all is left
// as it is and this run keeps its settings in memory. Every such event is one log line
// beginning "settings: ".
class SqliteSettingsStore final : public CachedSettingsStore {
public:
    explicit SqliteSettingsStore(std::string path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::string& path() const { return path_; }
    // True while the settings go to the file (also while writes wait to be retried).
    bool isPersistent() const;
    // Where a bad file was moved at open, or "".
    const std::string& movedAsidePath() const { return movedAside_; }
    // Changes kept in memory that have not reached the file yet.
    std::size_t unsavedChanges() const;
    // False once a change was lost or is still waiting: after close(), false means some
    // settings of this run could not be kept.
    bool allSaved() const;

protected:
    bool persist(const SettingChanges& changes, bool durable) override;
    void flushBacking() override;
    void closeBacking() override;

private:
    enum class State {
        Writing,     // the file is up to date
        Behind,      // the file was read; some changes wait to be written
        MemoryOnly,  // the file could not be used; it is left alone
        Closed,
    };

    void openAtStart();
    bool moveAside();
    bool writeUnsaved();
    void fallBehind(const std::string& why);

    std::string path_;
    std::string movedAside_;
    SqliteSettingsFile file_;
    State state_ = State::MemoryOnly;
    SettingChanges unsaved_;
    bool unsavedDurable_ = false;
    bool lost_ = false;
    std::string lastFailure_;
    int retryEvery_ = 1;  // writes between two attempts while behind, doubling up to a cap
    int untilRetry_ = 0;
};

} // namespace qe
