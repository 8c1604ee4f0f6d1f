/*
 * Tests the settings stores at two levels. The typed tests run the same expectations on the memory
 * store and on the SQLite store: defaults, shared keys, ordering, threads and transactions. The
 * SqliteStore tests then look at the file itself: what survives a reopen, what counts as damage,
 * and what happens when no file can be used. They often open a second store on the same path,
 * because only that shows what has reached the file. The last test covers the store that the whole
 * process uses.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SqliteSettingsStore.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using qe::Durability;
using qe::SettingEntry;

// The behaviour every backend shares.
template <class Store>
class AnyStore : public ::testing::Test {
protected:
    // The SQLite store needs a path and gets one inside the fixture's folder; the other backend is
    // built without arguments. A test's store is a local variable, so it is destroyed before the
    // folder is removed.
    std::shared_ptr<qe::SettingsStore> make() {
        if constexpr (std::is_same_v<Store, qe::SqliteSettingsStore>)
            return std::make_shared<qe::SqliteSettingsStore>(dir / "settings.db");
        else
            return std::make_shared<Store>();
    }
    qe::test::TempDir dir;
};

using Backends = ::testing::Types<qe::MemorySettingsStore, qe::SqliteSettingsStore>;
// Each TYPED_TEST below runs once per backend. The fixture is a template, which is why its members
// have to be reached through this->.
TYPED_TEST_SUITE(AnyStore, Backends);

TYPED_TEST(AnyStore, ValuesByKeyWithTheCallersDefault) {
    auto store = this->make();
    EXPECT_EQ(store->getInt("enter_times", 0), 0);
    // The same missing key is read with two defaults, and contains() is asked afterwards: reading
    // must not store the default.
    EXPECT_EQ(store->getInt("enter_times", -1), -1);
    EXPECT_TRUE(store->getBool("show_load_bg_2", true));
    EXPECT_FALSE(store->contains("enter_times"));

    EXPECT_TRUE(store->setInt("enter_times", 3));
    // The smallest int. It is written as a subtraction because 2147483648 does not fit in an int,
    // so -2147483648 would not be an int literal expression.
    EXPECT_TRUE(store->setInt("goldCount", -2147483647 - 1, Durability::Durable));
    EXPECT_TRUE(store->setBool("hasRun", true));
    EXPECT_TRUE(store->setBool("music", false));
    EXPECT_EQ(store->getInt("enter_times", 0), 3);
    EXPECT_EQ(store->getInt("goldCount", 0), -2147483647 - 1);
    EXPECT_TRUE(store->getBool("hasRun", false));
    // The default is the opposite of the stored value, so a store that lost the key would fail
    // here.
    EXPECT_FALSE(store->getBool("music", true));

    EXPECT_TRUE(store->setInt("enter_times", 4));  // overwrite
    EXPECT_EQ(store->getInt("enter_times", 0), 4);
}

TYPED_TEST(AnyStore, IntsAndBoolsShareOneKeySpace) {
    auto store = this->make();
    store->setInt("n", 7);
    EXPECT_TRUE(store->getBool("n", false));  // an int reads as bool: value != 0
    store->setInt("z", 0);
    EXPECT_FALSE(store->getBool("z", true));
    store->setBool("b", true);
    EXPECT_EQ(store->getInt("b", 9), 1);  // a bool reads as int: 0 or 1
    store->setBool("n", false);           // the last write decides the kind
    EXPECT_EQ(store->getInt("n", 9), 0);
}

TYPED_TEST(AnyStore, EntriesAreSortedWithTheirKind) {
    auto store = this->make();
    store->setInt("versions", 12);
    store->setBool("hasRun", true);
    store->setInt("level_3_starCount_", 2);
    store->setInt("gone", 1);
    store->remove("gone");
    // Sorted by key, not by time of writing: "versions" was set first and comes last. The removed
    // key leaves no entry behind, and a bool is listed as 1 with its own kind.
    EXPECT_EQ(store->entries(), (std::vector<SettingEntry>{
                                    {"hasRun", SettingEntry::Kind::Bool, 1},
                                    {"level_3_starCount_", SettingEntry::Kind::Int, 2},
                                    {"versions", SettingEntry::Kind::Int, 12},
                                }));
    EXPECT_EQ(qe::describeSettings(*store), "hasRun=1\nlevel_3_starCount_=2\nversions=12\n");
}

TYPED_TEST(AnyStore, KeysAreDataNeverCode) {
    auto store = this->make();
    // Quotes, a placeholder, an empty key, a key with a zero byte inside and one outside ASCII.
    // The explicit length 7 keeps the part after the zero byte, which a plain C string would cut
    // off.
    const std::string odd[] = {"a'; DROP TABLE settings; --", "\"", "?1", "", std::string("nul\0key", 7), "ключ"};
    int i = 0;
    // The keys get the values 1 to 6. If two of them were stored as one key, a value below would
    // be wrong and the entry count would be less than six.
    for (const auto& key : odd) store->setInt(key, ++i);
    i = 0;
    for (const auto& key : odd) EXPECT_EQ(store->getInt(key, 0), ++i) << key;
    EXPECT_EQ(store->entries().size(), std::size(odd));
    // A default string_view has a null data pointer. SQLite binds a null pointer as NULL, which
    // equals nothing, so the store has to turn it into empty text to find value 4 of the fourth
    // key.
    EXPECT_EQ(store->getInt(std::string_view(), 0), 4);  // the empty key, however it is spelled
}

TYPED_TEST(AnyStore, ASecondThreadMayWriteWhileTheMainThreadDoes) {
    auto store = this->make();
    std::thread other([&] {
        for (int i = 0; i < 200; ++i) store->setInt("game_bought_item", i, Durability::Normal);
    });
    for (int i = 0; i < 200; ++i) {
        store->setInt("key_" + std::to_string(i % 10), i);
        store->getInt("game_bought_item", -1);
    }
    other.join();
    // Each thread writes its own keys, so the results are fixed: the last round has i = 199, and
    // 199 % 10 = 9 puts that value under key_9.
    EXPECT_EQ(store->getInt("game_bought_item", -1), 199);
    EXPECT_EQ(store->getInt("key_9", 0), 199);
}

TYPED_TEST(AnyStore, ATransactionCommitsAllItsWritesOrNone) {
    auto store = this->make();
    store->setInt("goldCount", 55);
    store->setInt("bought_item_0", 3);
    store->begin();
    store->remove("bought_item_0");
    store->setInt("goldCount", 1055, Durability::Durable);
    EXPECT_TRUE(store->inTransaction());
    EXPECT_EQ(store->getInt("goldCount", 0), 1055);  // the owner reads its own writes
    EXPECT_FALSE(store->contains("bought_item_0"));
    store->rollback();
    EXPECT_FALSE(store->inTransaction());
    EXPECT_EQ(store->getInt("goldCount", 0), 55);
    EXPECT_EQ(store->getInt("bought_item_0", -1), 3);

    // Nested: the inner commit joins the outer one; an inner rollback undoes the whole.
    store->begin();
    store->remove("bought_item_0");
    store->begin();
    store->setInt("goldCount", 1055);
    // The inner commit succeeds but makes nothing final: the transaction stays open until the
    // outer commit.
    EXPECT_TRUE(store->commit());
    EXPECT_TRUE(store->inTransaction());
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->getInt("goldCount", 0), 1055);
    EXPECT_FALSE(store->contains("bought_item_0"));

    {
        qe::SettingsTransaction outer(store);
        store->setInt("goldCount", 1);
        { qe::SettingsTransaction inner(store); }  // ends without commit
        // The inner guard was destroyed without a commit, which undoes the outer transaction too.
        // The outer commit must report that, and goldCount stays 1055 instead of becoming 1.
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(store->getInt("goldCount", 0), 1055);
    EXPECT_FALSE(store->commit());  // none open
}

TYPED_TEST(AnyStore, OtherThreadsSeeOnlyCommittedValuesAndTheirWritesWait) {
    auto store = this->make();
    store->setInt("offerwall_got_coins", 10);
    store->begin();
    store->setInt("offerwall_got_coins", -1);
    store->setInt("goldCount", 10);
    int seen = 0;
    std::atomic<bool> wrote{false};
    // The main thread owns the open transaction. The other thread's read must return the committed
    // 10 and not the -1, and must not wait, while its write has to wait.
    std::thread host([&] {
        seen = store->getInt("offerwall_got_coins", 0);
        store->setInt("offerwall_got_coins", 25);  // waits for the commit below
        wrote = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(wrote.load());
    EXPECT_TRUE(store->commit());
    // The plain int may be read only after the join, which makes the thread's write to it visible
    // here.
    host.join();
    EXPECT_EQ(seen, 10);
    // The waiting write is applied after the -1 has been committed, so 25 is the final value and
    // neither the commit nor the write is lost.
    EXPECT_EQ(store->getInt("offerwall_got_coins", 0), 25);  // after the transaction, not lost in it
    EXPECT_EQ(store->getInt("goldCount", 0), 10);
}

class SqliteStore : public ::testing::Test {
protected:
    std::string file() const { return dir / "settings.db"; }
    qe::test::TempDir dir;
};

TEST_F(SqliteStore, WritesSurviveAReopenWithoutAFlush) {
    {
        qe::SqliteSettingsStore store(file());
        ASSERT_TRUE(store.isPersistent());
        store.setInt("levelId", 41);
        store.setInt("game_bought_item", 7, Durability::Durable);
        store.setBool("hasRun", true);
        // No flush or close: a process killed here has committed every write.
        qe::SqliteSettingsStore second(file());
        EXPECT_EQ(second.getInt("levelId", 0), 41);
        EXPECT_EQ(second.getInt("game_bought_item", -1), 7);
        EXPECT_TRUE(second.getBool("hasRun", false));
    }
    qe::SqliteSettingsStore reopened(file());
    EXPECT_EQ(reopened.getInt("levelId", 0), 41);
}

TEST_F(SqliteStore, UsesOneFileInWalMode) {
    { qe::SqliteSettingsStore store(file()); store.setInt("a", 1); }
    // Asks through a plain connection. WAL mode is recorded in the database file, so the answer
    // shows what the store left there and not a setting of this connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SqliteStore, CorruptFileIsMovedAsideAndTheStoreStartsOnDefaults) {
    const std::string garbage = "this is not a database, just text that happens to be here";
    ASSERT_TRUE(qe::Files::writeFile(file(), garbage));
    // The name of the file set aside ends in the current second, so a fixed clock makes it
    // predictable. The clock source is shared by the process and is reset at the end of the test.
    auto clock = std::make_shared<qe::ManualClockSource>();
    clock->setSeconds(1700000000);
    qe::Clock::setSource(clock);
    qe::LogCapture log;
    {
        qe::SqliteSettingsStore store(file());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.movedAsidePath(), file() + ".corrupt-1700000000");
        EXPECT_EQ(store.getInt("levelId", -5), -5);
        store.setInt("levelId", 2);
    }
    EXPECT_TRUE(log.contains("settings.db is damaged (check: file is not a database); moved it aside"))
        << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(qe::Files::readWholeFile(file() + ".corrupt-1700000000"), garbage);  // kept, untouched
    EXPECT_EQ(qe::SqliteSettingsStore(file()).getInt("levelId", 0), 2);            // the new file works

    // A second bad file in the same second does not overwrite the first one kept aside.
    ASSERT_TRUE(qe::Files::writeFile(file(), garbage + "2"));
    qe::SqliteSettingsStore again(file());
    EXPECT_EQ(again.movedAsidePath(), file() + ".corrupt-1700000000-1");
    EXPECT_EQ(qe::Files::readWholeFile(file() + ".corrupt-1700000000"), garbage);
    qe::Clock::setSource(nullptr);
}

TEST_F(SqliteStore, DamagedPagesAreDetectedAtOpen) {
    {
        // 300 entries make the file grow past its first 4096 bytes, so there are pages to damage
        // behind the header.
        qe::SqliteSettingsStore store(file());
        for (int i = 0; i < 300; ++i) store.setInt("key_" + std::to_string(i), i);
    }  // closed: everything checkpointed into the main file
    auto bytes = *qe::Files::readWholeFile(file());
    ASSERT_GT(bytes.size(), 4096u);
    // Changes every seventh byte from offset 4112 on. The start of the file still looks like a
    // proper database, so the damage is found only if the store checks the contents when it opens
    // the file.
    for (std::size_t i = 4096 + 16; i < bytes.size(); i += 7) bytes[i] = '\x5A';  // header intact
    ASSERT_TRUE(qe::Files::writeFile(file(), bytes));
    qe::LogCapture log;
    qe::SqliteSettingsStore store(file());
    EXPECT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(store.getInt("key_5", -1), -1);
    // What is set aside must equal the damaged bytes exactly: no repair may be tried on the only
    // copy.
    EXPECT_EQ(qe::Files::readWholeFile(store.movedAsidePath()), bytes);
}

TEST_F(SqliteStore, ForeignTableShapeCountsAsABadFile) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // This is a sound database whose settings table lacks the store's columns. It is treated like
    // damage: the file is moved aside whole, and a new one takes its place.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    qe::LogCapture log;
    qe::SqliteSettingsStore store(file());
    EXPECT_FALSE(store.movedAsidePath().empty());
    EXPECT_TRUE(store.setInt("a", 1));
    EXPECT_EQ(store.getInt("a", 0), 1);
}

TEST_F(SqliteStore, NoUsableFileKeepsSettingsInMemory) {
    qe::LogCapture log;
    // The store does not create the missing folder. It runs from memory and reports each write as
    // not saved, while reads still return it.
    qe::SqliteSettingsStore store(dir / "missing-folder/settings.db");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(log.contains("keeping settings in memory"));
    EXPECT_FALSE(store.setInt("levelId", 3));  // kept, but not in a file
    EXPECT_EQ(store.getInt("levelId", 0), 3);
    EXPECT_FALSE(store.allSaved());
    EXPECT_FALSE(fs::exists(dir / "missing-folder"));

    // A folder where the file should be is not moved away either.
    ASSERT_TRUE(qe::Files::makeDirectories(dir / "taken.db"));
    qe::SqliteSettingsStore blocked(dir / "taken.db");
    EXPECT_FALSE(blocked.isPersistent());
    EXPECT_TRUE(blocked.movedAsidePath().empty());
    EXPECT_TRUE(fs::is_directory(dir / "taken.db"));
}

TEST_F(SqliteStore, CloseFlushesAndLaterCallsTouchNoFile) {
    qe::SqliteSettingsStore store(file());
    store.setInt("a", 1);
    store.flush();
    store.close();
    EXPECT_FALSE(store.isPersistent());
    // After close the value 1 is still in the file, but the store no longer answers from it and
    // returns the default.
    EXPECT_EQ(store.getInt("a", 0), 0);
    store.setInt("a", 5);
    // The log file may be absent or empty; either way no changes are left outside the main file.
    // The 5 set after close must not turn up in the check that follows.
    EXPECT_FALSE(fs::exists(file() + "-wal") && fs::file_size(file() + "-wal") > 0);
    EXPECT_EQ(qe::SqliteSettingsStore(file()).getInt("a", 0), 1);
}

TEST(CurrentSettings, IsReplaceableAndStartsInMemory) {
    auto mine = std::make_shared<qe::MemorySettingsStore>();
    qe::setCurrentSettings(mine);
    qe::settings().setInt("levelId", 9, Durability::Durable);
    EXPECT_EQ(mine->getInt("levelId", 0), 9);
    EXPECT_EQ(mine->durableWrites(), 1);
    // A null pointer does not leave the process without settings: another store takes over, and it
    // knows nothing of the 9 written to the first.
    qe::setCurrentSettings(nullptr);
    EXPECT_NE(qe::currentSettings(), mine);
    EXPECT_EQ(qe::settings().getInt("levelId", 0), 0);
}

} // namespace
