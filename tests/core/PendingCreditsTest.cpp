/*
 * Checks how purchases and offerwall coins reported by the host wait until the game grants them. A
 * notification adds to a stored queue of items or a stored sum of coins, and globals show the poll
 * what to grant next. The poll reads a global, grants it and then resets, which removes just what
 * was shown. The tests cover repeats, overflow, restarts, concurrent host threads and the end of
 * the process, since a credit may be neither lost nor given twice.
 */
#include "core/PendingCredits.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "CoreFixture.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/services/TempDir.h"

// The exported natives, declared with the JNI types they are defined with.
struct JNIEnv_;
// Incomplete types are enough here, because the natives take pointers and the tests pass null.
class _jclass;
extern "C" {
void Java_org_tavro2dx_cpp_Game_sendVideoWatched(JNIEnv_*, _jclass*);
void Java_org_tavro2dx_cpp_Game_sendVideoStatus(JNIEnv_*, _jclass*, int);
void Java_org_tavro2dx_cpp_Game_notifyItemBought(JNIEnv_*, _jclass*, int);
void Java_org_tavro2dx_cpp_Game_sendOfferwallStatus(JNIEnv_*, _jclass*, int);
void Java_org_tavro2dx_cpp_Game_notifyOfferwallCoinsGot(JNIEnv_*, _jclass*, int);
void Java_org_tavro2dx_cpp_Game_sendCommand(JNIEnv_*, _jclass*, int);
void Java_org_tavro2dx_cpp_Game_notifyShowOurBigAd(JNIEnv_*, _jclass*);
}

namespace {

using core_test::CoreTest;
using core_test::useStore;

class PendingCredits : public CoreTest {
protected:
    // A process restart: the file store is closed and opened again, the profile and the
    // pending credits are reloaded from it.
    void restart() {
        // The old store is closed before the file is opened again, so the new one has to rely on
        // what reached the disk.
        if (file)
            file->close();
        file = std::make_shared<qe::SqliteSettingsStore>(dir / "settings.db");
        useStore(file);
    }
    // Declared before the store pointer, so this class lets go of its store before the folder is
    // destroyed.
    qe::test::TempDir dir;
    std::shared_ptr<qe::SqliteSettingsStore> file;
};

TEST_F(PendingCredits, TheNativesStoreFlagsAndValues) {
    Java_org_tavro2dx_cpp_Game_sendVideoStatus(nullptr, nullptr, 1);
    Java_org_tavro2dx_cpp_Game_sendOfferwallStatus(nullptr, nullptr, 1);
    Java_org_tavro2dx_cpp_Game_sendVideoWatched(nullptr, nullptr);
    Java_org_tavro2dx_cpp_Game_notifyShowOurBigAd(nullptr, nullptr);
    EXPECT_TRUE(g_bVideoReady && g_bOfferwallReady && g_bVideoWatched && g_bShowOurBigAd);
    Java_org_tavro2dx_cpp_Game_sendVideoStatus(nullptr, nullptr, 2);  // only 1 means ready
    Java_org_tavro2dx_cpp_Game_sendOfferwallStatus(nullptr, nullptr, 0);
    EXPECT_FALSE(g_bVideoReady || g_bOfferwallReady);

    Java_org_tavro2dx_cpp_Game_notifyItemBought(nullptr, nullptr, 7);
    Java_org_tavro2dx_cpp_Game_notifyOfferwallCoinsGot(nullptr, nullptr, 40);
    EXPECT_EQ(g_boughtItemId.load(), 7);
    EXPECT_EQ(g_offerwallGotCoins.load(), 40);
    EXPECT_EQ(getExpressaoInt("game_bought_item", -1), 7);
    EXPECT_EQ(getExpressaoInt("offerwall_got_coins", -1), 40);
    // Each of the two credits needs at least one durable write, so it is on disk before the poll
    // gets to it.
    EXPECT_GE(store->durableWrites(), 2);
    Java_org_tavro2dx_cpp_Game_sendCommand(nullptr, nullptr, 1);  // does nothing
    EXPECT_EQ(g_boughtItemId.load(), 7);
}

TEST_F(PendingCredits, EveryBoughtItemIsGrantedOnceInOrder) {
    EXPECT_EQ(g_boughtItemId.load(), -1);
    EXPECT_EQ(takePendingItem(), -1);
    // Items form a queue that keeps duplicates. After 7, 3, 7 the global shows the first one, and
    // it moves on only when that item is taken or reset.
    notifyItemBought(7);
    notifyItemBought(3);  // before the poll granted 7
    notifyItemBought(7);
    notifyItemBought(-1);  // "none" is no item
    EXPECT_EQ(pendingItemCount(), 3);
    EXPECT_EQ(g_boughtItemId.load(), 7);
    EXPECT_EQ(takePendingItem(), 7);
    EXPECT_EQ(g_boughtItemId.load(), 3);
    EXPECT_EQ(getExpressaoInt("game_bought_item", -1), 3);
    // Removes the front item alone, so the second 7 survives.
    resetBoughtItemSaladejantar();  // the poll's way: grant g_boughtItemId, then reset
    EXPECT_EQ(g_boughtItemId.load(), 7);
    EXPECT_EQ(takePendingItem(), 7);
    EXPECT_EQ(takePendingItem(), -1);
    // The default of 0 tells a stored -1 from a missing entry.
    EXPECT_EQ(getExpressaoInt("game_bought_item", 0), -1);
    resetBoughtItemSaladejantar();
    EXPECT_EQ(g_boughtItemId.load(), -1);
}

// The poll reads g_offerwallGotCoins, credits it and resets: coins notified in between must
// neither be dropped by that reset nor credited twice.
TEST_F(PendingCredits, OfferwallCoinsAddUpUntilCredited) {
    notifyOfferwallGotCoins(30);
    notifyOfferwallGotCoins(20);
    notifyOfferwallGotCoins(0);   // nothing to credit
    notifyOfferwallGotCoins(-5);
    EXPECT_EQ(getExpressaoInt("offerwall_got_coins", 0), 50);
    // The setting holds the sum, 30 + 20 = 50, while the global stays at the amount first shown.
    // The reset can thus subtract exactly what the poll credited.
    EXPECT_EQ(g_offerwallGotCoins.load(), 30);  // what the poll reads until its reset
    notifyOfferwallGotCoins(5);
    EXPECT_EQ(g_offerwallGotCoins.load(), 30);
    // 55 coins are pending and 30 were shown, so 25 remain and become the new amount shown.
    resetOfferwallOperarCoinsBarulhento();  // 30 credited
    EXPECT_EQ(g_offerwallGotCoins.load(), 25);
    EXPECT_EQ(getExpressaoInt("offerwall_got_coins", 0), 25);
    resetOfferwallOperarCoinsBarulhento();
    // Once 25 - 25 leaves nothing, both the global and the setting go to -1 instead of 0.
    EXPECT_EQ(g_offerwallGotCoins.load(), -1);
    EXPECT_EQ(getExpressaoInt("offerwall_got_coins", 0), -1);
    resetOfferwallOperarCoinsBarulhento();  // nothing pending: nothing happens
    EXPECT_EQ(g_offerwallGotCoins.load(), -1);

    notifyOfferwallGotCoins(40);
    notifyOfferwallGotCoins(2);
    EXPECT_EQ(takePendingOfferwallCoins(), 42);  // takes every pending coin at once
    EXPECT_EQ(takePendingOfferwallCoins(), -1);
    EXPECT_EQ(g_offerwallGotCoins.load(), -1);

    notifyOfferwallGotCoins(2147483000);
    // The sum would be 2147485000, beyond the largest int, so it is held at 2147483647.
    notifyOfferwallGotCoins(2000);
    EXPECT_EQ(getExpressaoInt("offerwall_got_coins", 0), 2147483647);  // saturates
    resetOfferwallOperarCoinsBarulhento();
    // The reset takes off the 2147483000 that was shown: 2147483647 - 2147483000 = 647.
    EXPECT_EQ(g_offerwallGotCoins.load(), 647);
}

TEST_F(PendingCredits, CreditsSurviveARestartAndAreGrantedOnce) {
    // Moves the test onto the file store first, so that the credits below are written to a file
    // that can be reopened.
    restart();
    notifyItemBought(7);
    notifyItemBought(9);
    notifyOfferwallGotCoins(25);
    restart();  // before the poll ran
    EXPECT_EQ(g_boughtItemId.load(), 7);
    EXPECT_EQ(pendingItemCount(), 2);
    EXPECT_EQ(g_offerwallGotCoins.load(), 25);
    EXPECT_EQ(takePendingItem(), 7);
    // Restarting right after a grant shows that the removal was stored too; otherwise 7 would come
    // back and be granted again.
    restart();
    EXPECT_EQ(g_boughtItemId.load(), 9);
    EXPECT_EQ(takePendingItem(), 9);
    EXPECT_EQ(takePendingOfferwallCoins(), 25);
    notifyItemBought(4);
    notifyOfferwallGotCoins(30);
    notifyOfferwallGotCoins(20);
    restart();
    EXPECT_EQ(takePendingItem(), 4);
    // Reloading shows the whole stored sum, not the 30 that was on view before the restart, so one
    // reset clears it.
    EXPECT_EQ(g_offerwallGotCoins.load(), 50);  // all of it, added up
    resetOfferwallOperarCoinsBarulhento();
    restart();
    EXPECT_EQ(g_boughtItemId.load(), -1);
    EXPECT_EQ(g_offerwallGotCoins.load(), -1);
    EXPECT_EQ(takePendingItem(), -1);
}

// A profile written when only one item could be pending keeps it.
TEST_F(PendingCredits, AStoreWithOnePendingItemIsRead) {
    // Writes the two single-value settings directly and nothing else, then loads them, which must
    // give a queue of one item.
    FormatoDefaultInt("game_bought_item", 12);
    FormatoDefaultInt("offerwall_got_coins", 60);
    initBoughtItemJuntese();
    EXPECT_EQ(g_boughtItemId.load(), 12);
    EXPECT_EQ(g_offerwallGotCoins.load(), 60);
    notifyItemBought(13);
    EXPECT_EQ(takePendingItem(), 12);
    // Reloading between the takes shows that 13 was stored behind the older item and not just kept
    // in memory.
    initBoughtItemJuntese();
    EXPECT_EQ(takePendingItem(), 13);
    initBoughtItemJuntese();
    EXPECT_EQ(g_boughtItemId.load(), -1);
}

TEST_F(PendingCredits, HostThreadsAndThePollLoseAndDoubleNothing) {
    constexpr int kThreads = 4;
    constexpr int kEach = 60;
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                // The thread number is id / 1000 and the position id % 1000. With 60 items a
                // thread, ids never collide and each one tells its origin.
                notifyItemBought(t * 1000 + i);
                notifyOfferwallGotCoins(1);
                sendVideoStatus(i % 2);
            }
        });
    }
    std::vector<int> granted;
    int coins = 0;
    // The purchase poll's way: read the pending value, grant it, then reset; inside a grant,
    // which the host threads' notifications wait for.
    auto poll = [&] {
        // Holds notifications back for the whole round, so both loops below see a queue and a sum
        // that other threads don't change.
        Grant grant("test");
        for (int id = g_boughtItemId.load(); id != -1; id = g_boughtItemId.load()) {
            granted.push_back(id);
            resetBoughtItemSaladejantar();
        }
        const int c = g_offerwallGotCoins.load();
        if (c != -1) {
            // Adds the very amount that the reset will subtract; reading the global a second time
            // could let the two differ.
            coins += c;
            resetOfferwallOperarCoinsBarulhento();
        }
        EXPECT_TRUE(grant.commit());
    };
    // Polls while the threads are still at work until half of the 240 items are granted, so that
    // notifications and grants really overlap. The threads send all 240 regardless, so this loop
    // ends.
    while (static_cast<int>(granted.size()) < kThreads * kEach / 2)
        poll();
    for (auto& h : hosts)
        h.join();
    // With the threads joined nothing new can arrive, so polling until both globals read -1
    // collects the rest.
    while (g_boughtItemId.load() != -1 || g_offerwallGotCoins.load() != -1)
        poll();
    ASSERT_EQ(static_cast<int>(granted.size()), kThreads * kEach);
    EXPECT_EQ(coins, kThreads * kEach);
    for (int t = 0; t < kThreads; ++t) {  // each host's items keep their order
        std::vector<int> mine;
        // Items of different threads may interleave, so order is checked within each thread, where
        // ids were sent in rising order.
        std::copy_if(granted.begin(), granted.end(), std::back_inserter(mine),
                     [t](int id) { return id / 1000 == t; });
        ASSERT_EQ(static_cast<int>(mine.size()), kEach);
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    }
}

TEST_F(PendingCredits, CommandZeroCommitsTheStoreBeforeItEnds) {
    restart();
    notifyItemBought(21);
    int status = -1;
    bool committed = false;
    // Replaces the real exit so that the test can go on. The second store opened inside it sees
    // what is on file at that very moment, which shows that the item was committed before the
    // exit.
    setProcessExit([&](int s) {
        status = s;
        qe::SqliteSettingsStore reopened(dir / "settings.db");
        committed = reopened.getInt("game_bought_item", -1) == 21;
    });
    sendCommand(0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(committed);
    file.reset();
}

// Here the process really ends, in a child process, so the exit is not replaced.
TEST(PendingCreditsDeathTest, CommandZeroEndsTheProcessWithStatusZero) {
    // The fast style forks without starting the program again, so the child works in the folder
    // made below. The threadsafe style would run the test from its beginning and make another one.
    GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the folder
    qe::test::TempDir dir;
    EXPECT_EXIT(
        {
            qe::setCurrentSettings(std::make_shared<qe::SqliteSettingsStore>(dir / "settings.db"));
            initBoughtItemJuntese();
            notifyItemBought(33);
            Java_org_tavro2dx_cpp_Game_sendCommand(nullptr, nullptr, 0);
        },
        testing::ExitedWithCode(0), "");
    // The parent shares no memory with the ended child, so the item can have come only through the
    // file.
    qe::SqliteSettingsStore reopened(dir / "settings.db");
    EXPECT_EQ(reopened.getInt("game_bought_item", -1), 33);
}

}  // namespace
