#include "engine/services/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"

namespace qe {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

constexpr int kKindInt = 0;
constexpr int kKindBool = 1;

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* get() const { return stmt_; }
    // Resets on scope exit so the statement never holds a read transaction open.
    struct Use {
        sqlite3_stmt* s;
        ~Use() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    };

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement that yields at most single-column rows; collects the first column.
int execCollect(sqlite3* db, const char* sql, std::string* firstRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstRow) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstRow = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An empty view may carry no pointer, which SQLite would bind as NULL rather than "".
void bindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool isBusy(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace

struct SqliteSettingsStore::Statements {
    Statement select, upsert, erase, list, syncFull, syncNormal;
};

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    std::lock_guard lock(mutex_);
    std::string why;
    OpenResult result = openFile(why);
    if (result == OpenResult::BadFile) {
        closeFile();
        if (!moveAside()) {
            logf("settings: %s is unusable (%s) and cannot be moved aside; keeping settings in "
                 "memory for this run", path_.c_str(), why.c_str());
            return;
        }
        logf("settings: %s is unusable (%s); moved it to %s and starting on defaults",
             path_.c_str(), why.c_str(), movedAside_.c_str());
        result = openFile(why);
    }
    if (result != OpenResult::Ok) {
        closeFile();
        logf("settings: cannot use %s (%s); keeping settings in memory for this run",
             path_.c_str(), why.c_str());
    }
}

SqliteSettingsStore::~SqliteSettingsStore() { close(); }

SqliteSettingsStore::OpenResult SqliteSettingsStore::openFile(std::string& why) {
    bool existed = Files::isFile(path_);
    auto fail = [&](int rc, const char* step) {
        why = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // A locked file belongs to someone else right now; it is not damaged. A missing file
        // that cannot be created points at the folder, not at a file to move aside.
        if (isBusy(rc) || !existed) return OpenResult::Unavailable;
        return OpenResult::BadFile;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                      SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "open");

    std::string mode;
    rc = execCollect(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, "journal");
    if (mode != "wal") {
        why = "journal: WAL not available";
        return existed ? OpenResult::BadFile : OpenResult::Unavailable;
    }
    std::string check;
    rc = execCollect(db_, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, "check");
    if (check != "ok") {
        why = "check: " + check;
        return OpenResult::BadFile;
    }
    rc = execCollect(db_, kSchema, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    rc = execCollect(db_, "PRAGMA synchronous=NORMAL", nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");

    stmts_ = std::make_unique<Statements>();
    bool prepared =
        stmts_->select.prepare(db_, "SELECT kind, value FROM settings WHERE key = ?1") &&
        stmts_->upsert.prepare(db_, "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
        stmts_->erase.prepare(db_, "DELETE FROM settings WHERE key = ?1") &&
        stmts_->list.prepare(db_, "SELECT key, kind, value FROM settings ORDER BY key") &&
        stmts_->syncFull.prepare(db_, "PRAGMA synchronous=FULL") &&
        stmts_->syncNormal.prepare(db_, "PRAGMA synchronous=NORMAL");
    if (!prepared) {
        // The table exists but not in our shape.
        why = std::string("schema: ") + sqlite3_errmsg(db_);
        return OpenResult::BadFile;
    }
    return OpenResult::Ok;
}

void SqliteSettingsStore::closeFile() {
    stmts_.reset();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteSettingsStore::moveAside() {
    std::string base = path_ + ".corrupt-" + std::to_string(Clock::now().epochSeconds());
    std::string target = base;
    for (int n = 1; Files::isFile(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
    // Keep the journal with its database so the pair can still be examined; the shared-memory
    // index is rebuilt from them and must not be applied to the new file.
    std::string wal = path_ + "-wal";
    if (Files::isFile(wal)) std::rename(wal.c_str(), (target + "-wal").c_str());
    ::unlink((path_ + "-shm").c_str());
    movedAside_ = target;
    return true;
}

void SqliteSettingsStore::noteFailure(const char* what, int code) {
    if (failing_) return;  // one line per run of failures, not one per write
    failing_ = true;
    logf("settings: %s failed in %s: %s", what, path_.c_str(), sqlite3_errstr(code));
}

bool SqliteSettingsStore::isPersistent() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

bool SqliteSettingsStore::readSlot(std::string_view key, SettingEntry::Kind& kind, int& value) {
    sqlite3_stmt* s = stmts_->select.get();
    Statement::Use use{s};
    bindKey(s, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        kind = sqlite3_column_int(s, 0) == kKindBool ? SettingEntry::Kind::Bool : SettingEntry::Kind::Int;
        value = sqlite3_column_int(s, 1);
        return true;
    }
    if (rc != SQLITE_DONE) noteFailure("read", rc);
    return false;
}

int SqliteSettingsStore::getInt(std::string_view key, int fallback) {
    std::lock_guard lock(mutex_);
    if (!db_) return memory_.getInt(key, fallback);
    SettingEntry::Kind kind;
    int value;
    return readSlot(key, kind, value) ? value : fallback;
}

bool SqliteSettingsStore::getBool(std::string_view key, bool fallback) {
    std::lock_guard lock(mutex_);
    if (!db_) return memory_.getBool(key, fallback);
    SettingEntry::Kind kind;
    int value;
    return readSlot(key, kind, value) ? value != 0 : fallback;
}

bool SqliteSettingsStore::write(std::string_view key, SettingEntry::Kind kind, int value,
                                Durability durability) {
    bool durable = durability == Durability::Durable;
    if (durable) {
        Statement::Use use{stmts_->syncFull.get()};
        sqlite3_step(use.s);
    }
    int rc;
    {
        sqlite3_stmt* s = stmts_->upsert.get();
        Statement::Use use{s};
        bindKey(s, key);
        sqlite3_bind_int(s, 2, kind == SettingEntry::Kind::Bool ? kKindBool : kKindInt);
        sqlite3_bind_int(s, 3, value);
        rc = sqlite3_step(s);
    }
    if (durable) {
        Statement::Use use{stmts_->syncNormal.get()};
        sqlite3_step(use.s);
    }
    if (rc != SQLITE_DONE) {
        noteFailure("write", rc);
        return false;
    }
    failing_ = false;
    return true;
}

bool SqliteSettingsStore::setInt(std::string_view key, int value, Durability durability) {
    std::lock_guard lock(mutex_);
    if (!db_) return memory_.setInt(key, value, durability);
    return write(key, SettingEntry::Kind::Int, value, durability);
}

bool SqliteSettingsStore::setBool(std::string_view key, bool value, Durability durability) {
    std::lock_guard lock(mutex_);
    if (!db_) return memory_.setBool(key, value, durability);
    return write(key, SettingEntry::Kind::Bool, value ? 1 : 0, durability);
}

bool SqliteSettingsStore::contains(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return memory_.contains(key);
    SettingEntry::Kind kind;
    int value;
    return readSlot(key, kind, value);
}

bool SqliteSettingsStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return memory_.remove(key);
    sqlite3_stmt* s = stmts_->erase.get();
    Statement::Use use{s};
    bindKey(s, key);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        noteFailure("remove", rc);
        return false;
    }
    return true;
}

std::vector<SettingEntry> SqliteSettingsStore::entries() {
    std::lock_guard lock(mutex_);
    if (!db_) return memory_.entries();
    std::vector<SettingEntry> out;
    sqlite3_stmt* s = stmts_->list.get();
    Statement::Use use{s};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(s, 0);
        int bytes = sqlite3_column_bytes(s, 0);
        SettingEntry e;
        e.key.assign(reinterpret_cast<const char*>(key), static_cast<std::size_t>(bytes));
        e.kind = sqlite3_column_int(s, 1) == kKindBool ? SettingEntry::Kind::Bool : SettingEntry::Kind::Int;
        e.value = sqlite3_column_int(s, 2);
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) noteFailure("list", rc);
    return out;
}

void SqliteSettingsStore::flush() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && !isBusy(rc)) noteFailure("flush", rc);
}

void SqliteSettingsStore::close() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    closeFile();
    memory_.close();
}

} // namespace qe
