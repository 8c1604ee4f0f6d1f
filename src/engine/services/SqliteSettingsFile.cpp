#include "engine/services/SqliteSettingsFile.h"

#include <sqlite3.h>

#include "engine/services/Files.h"

namespace qe {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

constexpr int kKindInt = 0;
constexpr int kKindBool = 1;
constexpr int kLockWaitMs = 2000;

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    // Steps once and resets, so the statement never holds a transaction open.
    int run() {
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement, keeping the first column of its first row; SQLITE_OK when it completed.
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

// Only these say the file itself is bad; anything else (locks, I/O, permissions, space) is
// the file's surroundings and passes.
bool isDamage(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The file as an SQLite URI that reads it as it stands, with no journal or index beside it.
std::string immutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?immutable=1";
}

// An empty view may carry no pointer, which SQLite would bind as NULL rather than "".
void bindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

} // namespace

struct SqliteSettingsFile::Statements {
    Statement upsert, erase, begin, commit, rollback, syncFull, syncNormal;
};

SqliteSettingsFile::SqliteSettingsFile() = default;

SqliteSettingsFile::~SqliteSettingsFile() { close(); }

std::string SqliteSettingsFile::error(int code) const {
    std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (int os = db_ ? sqlite3_system_errno(db_) : 0; os != 0) text += " (errno " + std::to_string(os) + ")";
    return text;
}

SqliteSettingsFile::OpenResult SqliteSettingsFile::open(const std::string& path) {
    int code = SQLITE_OK;
    OpenResult result = attempt(path, Access::Shared, code);
    const int primary = code & 0xFF;
    if (result.state != Opened::Unreadable ||
        (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY))
        return result;
    // What cannot be made may be the shared-memory index or the journal beside the file (a
    // full disk, a read-only folder): the file is then read by a connection that needs less,
    // which lets it go at once; the writes wait and are retried through a new open.
    for (Access access : {Access::Alone, Access::ReadOnly, Access::Immutable}) {
        // Reading the file alone would miss what a journal beside it still holds.
        if (access == Access::Immutable && Files::isFile(path + "-wal") && !Files::isEmptyFile(path + "-wal"))
            break;
        int alsoCode = SQLITE_OK;
        OpenResult other = attempt(path, access, alsoCode);
        close();
        if (other.state == Opened::Ready || other.state == Opened::ReadOnly) {
            other.state = Opened::ReadOnly;
            other.why = result.why;
            return other;
        }
    }
    return result;
}

SqliteSettingsFile::OpenResult SqliteSettingsFile::attempt(const std::string& path, Access access, int& code) {
    close();
    OpenResult result;
    auto fail = [&](Opened state, const char* step, int rc) {
        code = rc;
        result.state = state;
        result.why = std::string(step) + ": " + error(rc);
        result.entries.clear();
        close();
        return result;
    };
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path;
    switch (access) {
    case Access::Shared: break;
    case Access::Alone: flags = SQLITE_OPEN_READWRITE; break;
    case Access::ReadOnly: flags = SQLITE_OPEN_READONLY; break;
    case Access::Immutable:
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = immutableUri(path);
        break;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(Opened::Unreadable, "open", rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kLockWaitMs);
    if (access == Access::Alone && (rc = execCollect(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr)) != SQLITE_OK)
        return fail(Opened::Unreadable, "open", rc);

    // An empty file with no journal beside it holds nothing to check or read.
    if (Files::isEmptyFile(path) && !Files::isFile(path + "-wal")) {
        result.state = prepareWrites(true, result.why);
        return result;
    }
    // Reading first: what is in the file is known before anything is written to it.
    std::string check;
    rc = execCollect(db_, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(isDamage(rc) ? Opened::Damaged : Opened::Unreadable, "check", rc);
    if (check != "ok") {
        result.state = Opened::Damaged;
        result.why = "check: " + check;
        close();
        return result;
    }
    std::string tables;
    rc = execCollect(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", &tables);
    if (rc != SQLITE_OK) return fail(isDamage(rc) ? Opened::Damaged : Opened::Unreadable, "schema", rc);
    if (tables != "0") {
        sqlite3_stmt* list = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &list, nullptr);
        if (rc != SQLITE_OK) return fail(rc == SQLITE_ERROR || isDamage(rc) ? Opened::Damaged : Opened::Unreadable,
                                         "schema", rc);
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            SettingEntry e;
            const unsigned char* key = sqlite3_column_text(list, 0);
            e.key.assign(key ? reinterpret_cast<const char*>(key) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
            e.kind = sqlite3_column_int(list, 1) == kKindBool ? SettingEntry::Kind::Bool : SettingEntry::Kind::Int;
            e.value = sqlite3_column_int(list, 2);
            result.entries.push_back(std::move(e));
        }
        sqlite3_finalize(list);
        if (rc != SQLITE_DONE) return fail(isDamage(rc) ? Opened::Damaged : Opened::Unreadable, "read", rc);
    }
    result.state = prepareWrites(false, result.why);
    return result;
}

SqliteSettingsFile::Opened SqliteSettingsFile::prepareWrites(bool fresh, std::string& why) {
    writable_ = false;
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return Opened::ReadOnly;
    }
    int rc = SQLITE_OK;
    // A new file holds nothing yet, so its table is written without a journal: a crash meanwhile
    // leaves at worst a damaged file, set aside at the next start with nothing lost.
    if (fresh && ((rc = execCollect(db_, "PRAGMA journal_mode=OFF", nullptr)) != SQLITE_OK ||
                  (rc = execCollect(db_, "PRAGMA synchronous=OFF", nullptr)) != SQLITE_OK ||
                  (rc = execCollect(db_, kSchema, nullptr)) != SQLITE_OK)) {
        why = "set-up: " + error(rc);
        return Opened::ReadOnly;
    }
    std::string mode;
    rc = execCollect(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        why = "journal: " + error(rc);
        return Opened::ReadOnly;
    }
    if (mode != "wal") {
        why = "journal: WAL not available";
        return Opened::ReadOnly;
    }
    if ((!fresh && (rc = execCollect(db_, kSchema, nullptr)) != SQLITE_OK) ||
        (rc = execCollect(db_, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) {
        why = "set-up: " + error(rc);
        return Opened::ReadOnly;
    }
    stmts_ = std::make_unique<Statements>();
    if ((rc = stmts_->upsert.prepare(db_, "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value")) ||
        (rc = stmts_->erase.prepare(db_, "DELETE FROM settings WHERE key = ?1")) ||
        (rc = stmts_->begin.prepare(db_, "BEGIN IMMEDIATE")) || (rc = stmts_->commit.prepare(db_, "COMMIT")) ||
        (rc = stmts_->rollback.prepare(db_, "ROLLBACK")) ||
        (rc = stmts_->syncFull.prepare(db_, "PRAGMA synchronous=FULL")) ||
        (rc = stmts_->syncNormal.prepare(db_, "PRAGMA synchronous=NORMAL"))) {
        why = "statements: " + error(rc);
        stmts_.reset();
        return Opened::ReadOnly;
    }
    writable_ = true;
    return Opened::Ready;
}

bool SqliteSettingsFile::write(const SettingChanges& changes, bool durable, std::string& why) {
    if (!writable_) {
        why = "not open for writing";
        return false;
    }
    Statements& s = *stmts_;
    if (durable) s.syncFull.run();
    int rc = s.begin.run();
    for (auto it = changes.begin(); rc == SQLITE_DONE && it != changes.end(); ++it) {
        const auto& [key, slot] = *it;
        Statement& st = slot ? s.upsert : s.erase;
        bindKey(st.get(), key);
        if (slot) {
            sqlite3_bind_int(st.get(), 2, slot->kind == SettingEntry::Kind::Bool ? kKindBool : kKindInt);
            sqlite3_bind_int(st.get(), 3, slot->value);
        }
        rc = st.run();
    }
    if (rc == SQLITE_DONE) rc = s.commit.run();
    if (rc != SQLITE_DONE) {
        why = error(rc);
        if (!sqlite3_get_autocommit(db_)) s.rollback.run();
    }
    if (durable) s.syncNormal.run();
    return rc == SQLITE_DONE;
}

void SqliteSettingsFile::waitForLocks(bool wait) {
    if (db_) sqlite3_busy_timeout(db_, wait ? kLockWaitMs : 0);
}

void SqliteSettingsFile::checkpoint() {
    if (db_ && writable_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqliteSettingsFile::close() {
    stmts_.reset();
    writable_ = false;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

} // namespace qe
