// The store's surroundings failing: a read-only file, a full disk, another process's lock, a
// crash in the middle of a transaction. A healthy file is never moved aside or overwritten;
// only a damaged one is.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;
using qe::Durability;
using qe::SqliteSettingsStore;
using qe::test::ChildOptions;
using qe::test::Failures;

// Looks for the ".corrupt-" part that the store puts in the name of a damaged file it sets aside.
// The time that follows it varies, so a search for part of the name is enough.
bool anythingMovedAside(const std::string& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// The profile that the tests start from and look for afterwards: goldCount 55, hasRun true and
// twenty star counts of 3. The store is destroyed on return, so the file is closed before a test
// changes its mode, locks it or fills the disk around it.
void writeProfile(const std::string& file) {
    SqliteSettingsStore store(file);
    store.setInt("goldCount", 55, Durability::Durable);
    store.setBool("hasRun", true);
    for (int i = 0; i < 20; ++i) store.setInt("level_" + std::to_string(i) + "_starCount_", 3);
}

// Long keys make the writes take up room quickly: longKey(199) has 304 characters, so 200 such
// keys need about 60 kB before any overhead.
std::string longKey(int i) { return "k" + std::string(300, 'x') + std::to_string(i); }

TEST(StoreOnAFullDisk, KeepsItsDataRunsOnFromMemoryAndCatchesUpWhenSpaceReturns) {
    qe::test::TempDir dir;
    const std::string mnt = dir / "mnt";
    fs::create_directory(mnt);
    // The child gets a file system of its own at mnt, limited to 256 KiB so that it is filled at
    // once. Its checks are collected as text and returned, because a gtest failure recorded in a
    // child process would not reach this one; an empty text means that all held.
    auto result = qe::test::runInChild({mnt, 256 * 1024, false}, [&] {
        Failures f;
        const std::string file = mnt + "/settings.db";
        writeProfile(file);
        {
            std::ofstream filler(mnt + "/filler", std::ios::binary);
            const std::string block(4096, 'f');
            // Flushing after each block makes a refused write show at once instead of staying in
            // the stream's buffer. The loop ends when the disk takes no more.
            while (filler.write(block.data(), block.size()) && filler.flush()) {}
        }
        qe::LogCapture log;
        {
            SqliteSettingsStore store(file);  // a launch on the full disk
            f.expect(store.getInt("goldCount", 0) == 55, "the data was not read on a full disk");
            f.expect(store.isPersistent(), "the file was given up");
            bool refused = false;
            // The first few writes may still find room, so one refusal among the 200 is enough.
            // The |= operator does not short-circuit, so setInt still runs after the first refusal
            // and all 200 keys are set.
            for (int i = 0; i < 200; ++i) refused |= !store.setInt(longKey(i), i);
            store.setInt("goldCount", 60, Durability::Durable);
            f.expect(refused, "no write failed: the disk was not full");
            // A false result from setInt means that the value is not in the file yet, not that it
            // was dropped: reads must already return the new values.
            f.expect(store.getInt("goldCount", 0) == 60 && store.getInt(longKey(199), 0) == 199,
                     "the changes are not kept in memory");
            f.expect(store.unsavedChanges() > 0, "nothing waits to be written");
            f.expect(log.contains("cannot write " + file), "the failure was not logged");
            f.expect(!anythingMovedAside(mnt), "a healthy file was moved aside");

            fs::remove(mnt + "/filler");
            // There is no flush here on purpose: ordinary writes alone must bring the waiting
            // changes to the file. The loop stops as soon as nothing waits, and 130 writes is the
            // most it allows for that.
            for (int i = 0; i < 130 && store.unsavedChanges() > 0; ++i) store.setInt("enter_times", i);
            f.expect(store.unsavedChanges() == 0, "later writes did not catch up");
            f.expect(log.contains("is written again"), "the recovery was not logged");
        }
        // The first store is gone by now, so these values can come only from the file.
        SqliteSettingsStore reopened(file);
        f.expect(reopened.getInt("goldCount", 0) == 60, "the credit did not reach the file");
        // The value of longKey(0) is 0, so the default has to be something else; with a default of
        // 0 a lost key would look like a stored one.
        f.expect(reopened.getInt(longKey(0), -1) == 0 && reopened.getInt(longKey(199), -1) == 199,
                 "writes made while the disk was full were lost");
        f.expect(reopened.getInt("level_7_starCount_", 0) == 3, "old data was lost");
        return f.text();
    });
    // Without the small file system the body proved nothing, so the test is skipped rather than
    // passed or failed.
    if (!result.ran) GTEST_SKIP() << "no private tmpfs on this machine";
    EXPECT_EQ(result.failures, "");
}

TEST(StoreOnAReadOnlyFile, KeepsItsDataAndWritesOnceTheFileIsWritableAgain) {
    qe::test::TempDir dir;
    const std::string file = dir / "settings.db";
    writeProfile(file);
    // Permission bits do not hold back root, so the child has to run without such privileges for
    // the modes below to have an effect.
    auto result = qe::test::runInChild({"", 0, true}, [&] {
        Failures f;
        ::chmod(file.c_str(), 0444);
        qe::LogCapture log;
        {
            SqliteSettingsStore store(file);
            f.expect(store.getInt("goldCount", 0) == 55, "the data was not read");
            // The same contract as on a full disk: the call reports that the file was not written,
            // while the next read already gives 60.
            f.expect(!store.setInt("goldCount", 60, Durability::Durable), "a write to a read-only file succeeded");
            f.expect(store.getInt("goldCount", 0) == 60, "the change is not kept in memory");
            f.expect(log.contains("cannot write " + file + " (the file is read-only)"), "not logged");
            f.expect(!anythingMovedAside(dir.path()), "a read-only file was moved aside");
            // SQLite gives its -wal and -shm files the mode of the main file, so all three have to
            // be made writable again. The result of chmod is ignored because a side file may not
            // exist.
            for (const char* part : {"", "-wal", "-shm"}) ::chmod((file + part).c_str(), 0644);
            // The value is not set again: flush has to write the 60 that has been waiting since
            // the refused call.
            store.flush();
            f.expect(store.allSaved(), "the change was not written once the file was writable");
        }
        f.expect(SqliteSettingsStore(file).getInt("goldCount", 0) == 60, "the change did not reach the file");
        return f.text();
    });
    if (!result.ran) GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_EQ(result.failures, "");
}

// A profile folder where nothing can be created (no journal, no index) with a readable file:
// the stored values are read, the changes of the run wait, and they are kept once the folder
// is writable again, or reported as lost at close.
TEST(StoreInAReadOnlyFolder, ReadsTheStoredValuesAndSaysWhatItCouldNotKeep) {
    qe::test::TempDir dir;
    const std::string file = dir / "settings.db";
    writeProfile(file);
    auto result = qe::test::runInChild({"", 0, true}, [&] {
        Failures f;
        // Lists the folder itself, so that a journal, an index or a file moved aside would show up
        // as an extra name.
        const auto folderHolds = [&] {
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
            return names;
        };
        // With the folder at 0555 no side file can be created, whatever the mode of the database.
        // Both modes must therefore give the same results, and the suffix in each message tells
        // which round failed.
        for (mode_t fileMode : {0644, 0444}) {
            const std::string mode = fileMode == 0644 ? " (file writable)" : " (file read-only)";
            ::chmod(file.c_str(), fileMode);
            ::chmod(dir.path().c_str(), 0555);
            qe::LogCapture log;
            {
                SqliteSettingsStore store(file);
                f.expect(store.getInt("goldCount", 0) == 55 && store.getInt("level_7_starCount_", 0) == 3 &&
                             store.getBool("hasRun", false),
                         "the stored values were not read" + mode);
                f.expect(store.isPersistent(), "the file was given up" + mode);
                f.expect(!store.setInt("goldCount", 60, Durability::Durable), "a write succeeded" + mode);
                f.expect(store.getInt("goldCount", 0) == 60, "the change is not kept in memory" + mode);
                f.expect(log.contains("cannot write " + file), "not logged" + mode);
                f.expect(folderHolds() == std::vector<std::string>{"settings.db"}, "the folder changed" + mode);
                // The folder is still closed to writes, so this last chance to save fails too. One
                // key was changed, hence the count of 1 in the log.
                store.close();
                f.expect(!store.allSaved(), "the lost change is not reported" + mode);
                f.expect(log.contains("1 changes could not be written to " + file), "the loss is not logged" + mode);
            }
            ::chmod(dir.path().c_str(), 0755);
            ::chmod(file.c_str(), 0644);
            // The modes are restored before this check so that a fresh store can open the file
            // normally. Finding 55 proves that the lost 60 left no trace, and gives the next round
            // the same starting point.
            f.expect(SqliteSettingsStore(file).getInt("goldCount", 0) == 55, "the file changed" + mode);
        }
        ::chmod(dir.path().c_str(), 0555);
        {
            qe::LogCapture log;
            SqliteSettingsStore store(file);
            // This time the folder becomes writable while the store is still open. The store began
            // without being able to write, and flush must still get the waiting 70 into the file.
            store.setInt("goldCount", 70, Durability::Durable);
            ::chmod(dir.path().c_str(), 0755);
            store.flush();
            f.expect(store.allSaved(), "the change was not written once the folder was writable");
        }
        f.expect(SqliteSettingsStore(file).getInt("goldCount", 0) == 70, "the change did not reach the file");
        return f.text();
    });
    ::chmod(dir.path().c_str(), 0755);
    if (!result.ran) GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_EQ(result.failures, "");
}

// Another process holding the file's lock: a writer's lock (readers may still read) or an
// exclusive one (nobody else may read).
class LockHolder {
public:
    // Starts a child that takes the lock and waits. Two pipes join the processes: the child
    // reports over the first whether it has the lock, and the parent tells it over the second to
    // let go. The constructor returns only after the report, so a test never races with the
    // locking. If a pipe cannot be made, held() stays false and release() does nothing.
    LockHolder(const std::string& file, bool exclusive) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        // Empties the stdio buffers so that the child does not inherit unwritten output.
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
            // is what shuts them out. The inserted row, read back later as other = 7, shows that
            // the other process's work survives.
            const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                          "INSERT INTO settings VALUES('other', 0, 7)"
                                        : "BEGIN IMMEDIATE; INSERT INTO settings VALUES('other', 0, 7)";
            // Reports 'y' only if the whole sequence succeeded, the insert included. The child
            // then blocks with its transaction open until the parent writes a byte, and commits
            // after that.
            char byte = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(release[0], &byte, 1);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        // Starts as 'n' so that a read that brings nothing counts as a lock not held.
        char byte = 'n';
        (void)!::read(ready[0], &byte, 1);
        held_ = byte == 'y';
        release_ = release[1];
        ::close(ready[0]);
        ::close(ready[1]);
        ::close(release[0]);
    }
    ~LockHolder() { release(); }
    bool held() const { return held_; }
    // Waits for the child to exit, so on return its row is committed and its lock is gone.
    // Clearing pid_ makes a second call do nothing, which lets the destructor follow an explicit
    // release.
    void release() {
        if (pid_ <= 0) return;
        (void)!::write(release_, "x", 1);
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int release_ = -1;
    bool held_ = false;
};

TEST(StoreLockedByAnotherProcess, AWritersLockDelaysTheWritesButLosesNothing) {
    qe::test::TempDir dir;
    const std::string file = dir / "settings.db";
    writeProfile(file);
    LockHolder other(file, false);
    // Without the lock the checks below would say nothing, so the test stops here.
    ASSERT_TRUE(other.held());
    qe::LogCapture log;
    SqliteSettingsStore store(file);
    // A writer's lock does not keep readers out of a WAL database, so the store loads the profile
    // and only its own write has to wait.
    EXPECT_EQ(store.getInt("goldCount", 0), 55);
    EXPECT_FALSE(store.setInt("goldCount", 60, Durability::Durable));
    EXPECT_EQ(store.getInt("goldCount", 0), 60);
    EXPECT_TRUE(log.contains("database is locked"));
    other.release();
    store.flush();
    EXPECT_TRUE(store.allSaved());
    store.close();
    // Both changes must be there: the store adds its waiting key to what the other process
    // committed and does not put back the state it had loaded.
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("goldCount", 0), 60);
    EXPECT_EQ(reopened.getInt("other", 0), 7);  // the other process's write stands too
    EXPECT_FALSE(anythingMovedAside(dir.path()));
}

TEST(StoreLockedByAnotherProcess, AnExclusiveLockLeavesTheFileAsItIs) {
    qe::test::TempDir dir;
    const std::string file = dir / "settings.db";
    writeProfile(file);
    LockHolder other(file, true);
    ASSERT_TRUE(other.held());
    qe::LogCapture log;
    {
        SqliteSettingsStore store(file);
        // Unlike with a writer's lock, the stored values cannot be read. The store cannot know
        // what it would be overwriting, so it gives up the file for its whole life.
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(log.contains("leaving the file as it is"));
        // What this run writes on top of defaults must never replace the profile later.
        store.setInt("goldCount", 0);
        other.release();
        // The lock is gone and the file could be written now, yet flush must leave it alone: the 0
        // set above started from defaults and would wipe out the stored 55.
        store.flush();
        EXPECT_FALSE(store.allSaved());
    }
    EXPECT_TRUE(log.contains("kept in memory only"));
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("goldCount", 0), 55);
    EXPECT_EQ(reopened.getInt("other", 0), 7);
    EXPECT_FALSE(anythingMovedAside(dir.path()));
}

TEST(StoreFiles, AnEmptyFileIsANewStoreUnlessAJournalStandsBesideIt) {
    qe::test::TempDir dir;
    const std::string file = dir / "settings.db";
    ASSERT_TRUE(qe::Files::writeFile(file, ""));
    {
        SqliteSettingsStore store(file);
        // SQLite treats a file of zero length as a new database, so there is nothing to move
        // aside.
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_TRUE(store.setInt("goldCount", 5));
    }
    EXPECT_EQ(SqliteSettingsStore(file).getInt("goldCount", 0), 5);

    fs::remove(file);
    ASSERT_TRUE(qe::Files::writeFile(file, ""));
    // A journal beside an empty main file means that there was data once, so the pair counts as
    // damaged.
    ASSERT_TRUE(qe::Files::writeFile(file + "-wal", "journal frames"));
    qe::LogCapture log;
    SqliteSettingsStore store(file);
    ASSERT_FALSE(store.movedAsidePath().empty());
    // Both files move together, and the journal keeps its "-wal" ending after the new name, so the
    // pair still belongs together.
    EXPECT_EQ(qe::Files::readWholeFile(store.movedAsidePath()), "");
    EXPECT_EQ(qe::Files::readWholeFile(store.movedAsidePath() + "-wal"), "journal frames");
    EXPECT_TRUE(log.contains("an empty file beside a journal"));
    EXPECT_TRUE(store.setInt("goldCount", 6));
    EXPECT_EQ(SqliteSettingsStore(file).getInt("goldCount", 0), 6);
}

TEST(StoreFilesDeathTest, ACrashInsideATransactionLeavesTheFileAsBefore) {
    // The "threadsafe" style would run the test again from its start in a new process, with
    // another temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the folder
    qe::test::TempDir dir;
    const std::string file = dir / "settings.db";
    {
        // The scope closes the store before the fork below, since a SQLite connection must not be
        // carried into a child process.
        SqliteSettingsStore store(file);
        store.setInt("goldCount", 55);
        store.setInt("bought_item_0", 3);
    }
    // The child leaves through _exit, so no destructor runs and nothing is rolled back or closed
    // in an orderly way. Exit code 3 shows that it got past the writes.
    EXPECT_EXIT(
        {
            SqliteSettingsStore store(file);
            store.begin();
            store.remove("bought_item_0");
            store.setInt("goldCount", 1055, Durability::Durable);
            ::_exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    {
        SqliteSettingsStore store(file);
        // Asking for durability inside a transaction does not save that one write early: both the
        // credit and the removal are gone, not just one of them.
        EXPECT_EQ(store.getInt("goldCount", 0), 55);
        EXPECT_EQ(store.getInt("bought_item_0", -1), 3);
    }
    // The same steps with a commit before the exit. The commit alone must be enough to keep both
    // changes, as the store is again never closed.
    EXPECT_EXIT(
        {
            SqliteSettingsStore store(file);
            store.begin();
            store.remove("bought_item_0");
            store.setInt("goldCount", 1055, Durability::Durable);
            store.commit();
            ::_exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.getInt("goldCount", 0), 1055);
    EXPECT_FALSE(store.contains("bought_item_0"));
}

} // namespace
