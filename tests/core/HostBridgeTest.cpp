/*
 * Checks what passes between the game and its host: message codes, links, statistics and the
 * readiness of videos and the offerwall. The fixture's host records each call that reaches it, and
 * the tests compare that record with what should have been let through. The gates read stored
 * settings, the profile's level and global flags, so these are set before the call under test.
 */
#include "core/HostBridge.h"

#include "CoreFixture.h"
#include "core/SettingsHelpers.h"
#include "engine/base/Log.h"

namespace {

using core_test::CoreTest;
using HostBridge = CoreTest;

// The gate for every code 0..31 and a few beyond, with and without ads removed, before and
// after advertisements are allowed.
TEST_F(HostBridge, TheMessageGateTable) {
    struct Case { int noAd; int maxLevel; };
    // Ads count as removed at exactly 100, which is why 99 is tried as well. Levels 5 and 3 lie on
    // either side of the "above 4" condition for code 3.
    for (const Case c : {Case{0, 5}, Case{100, 5}, Case{0, 3}, Case{100, 3}, Case{99, 5}}) {
        FormatoDefaultInt("no_ad", c.noAd);
        profile().setAcharLevelId(c.maxLevel);
        for (int code : {-1, 0, 1, 2, 3, 7, 8, 9, 10, 20, 21, 22, 23, 30, 31, 32, 35, 201, 20001, 40005}) {
            host->clear();
            // Code 3 can raise this flag, and it would stay raised for the codes after it if it
            // were not lowered each time.
            g_bShowOurBigAd = false;
            LareiraMesseageToAndroid(code);
            const bool removed = c.noAd == 100;
            bool sent = true;
            if (code == 9 || code == 20 || code == 22 || code == 31)
                sent = !removed;
            if (code == 3)
                sent = c.maxLevel > 4 && !removed;
            // The game's own ad depends on the level alone. With no_ad 100 and level 3, code 3 is
            // not sent and yet the flag goes up; with no_ad 100 and level 5, neither happens.
            const bool ownAd = code == 3 && c.maxLevel <= 4;
            EXPECT_EQ(host->messages(), sent ? std::vector<int>{code} : std::vector<int>{})
                << "code " << code << " no_ad " << c.noAd << " maxLevel " << c.maxLevel;
            EXPECT_EQ(g_bShowOurBigAd.load(), ownAd) << "code " << code;
        }
    }
}

TEST_F(HostBridge, VideosAndTheOfferwallWaitForLevelFive) {
    g_bVideoReady = true;
    g_bOfferwallReady = true;
    // Both ready flags are already up, so at level 4 the level is the one thing that can hold
    // these back.
    profile().setAcharLevelId(4);
    EXPECT_FALSE(canShowImpossivel());
    EXPECT_FALSE(isEsfregarReady());
    EXPECT_FALSE(ToaleteOfferwallReady());
    profile().setAcharLevelId(5);
    EXPECT_TRUE(canShowImpossivel(123));
    EXPECT_TRUE(isEsfregarReady());
    EXPECT_TRUE(ToaleteOfferwallReady());
    // At level 5 the flag still counts: a video that is not ready keeps the answer false.
    g_bVideoReady = false;
    EXPECT_FALSE(isEsfregarReady());
}

TEST_F(HostBridge, OutgoingCallsReachTheHost) {
    EXPECT_EQ(GetValueEvitarAndroid(2), -1);  // a host that cannot answer
    host->setValue(2, 1);
    EXPECT_EQ(GetValueEvitarAndroid(2), 1);
    setCurrentLevel(12);
    onEvent("test_lv", "1i");
    // Null strings arrive at the host as empty ones, as the expected record shows.
    onEvent(nullptr, nullptr);
    sendStatistics("coins_store_dialog_open");
    openURL("https://example.org/game");
    // These three calls add no line to the record expected below.
    openGoodMudanca();
    openPortodoGamesIOS();
    PontuacaoShareIOS();
    EXPECT_EQ(host->lines(), (std::vector<std::string>{
                                 "value 2 -> -1", "value 2 -> 1", "level 12",
                                 "event \"test_lv\" \"1i\"", "event \"\" \"\"",
                                 "statistics \"coins_store_dialog_open\"",
                                 "url \"https://example.org/game\""}));
}

// Links come from the server: only web pages and the store's pages reach the host.
TEST_F(HostBridge, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* link;
        bool opened;
    };
    for (const Case& c : {Case{"http://games.example/a", true}, Case{"HTTPS://games.example/a", true},
                          Case{"market://details?id=org.example", true}, Case{"javascript:alert(1)", false},
                          Case{"file:///data/data/profile/settings.db", false}, Case{"data:text/html,x", false},
                          Case{"intent://scan#Intent;end", false}, Case{"content://x", false},
                          Case{"https://", false}, Case{"", false}, Case{" https://games.example", false},
                          Case{"https:/games.example", false}}) {
        host->clear();
        qe::LogCapture log;
        openURL(c.link);
        EXPECT_EQ(host->lines().size(), c.opened ? 1u : 0u) << c.link;
        EXPECT_EQ(log.contains("link refused"), !c.opened) << c.link;
    }
    openURL(nullptr);
    EXPECT_TRUE(host->lines().empty());
}

TEST_F(HostBridge, AProgressStatisticGoesOutOnceInTheLifeOfTheProfile) {
    IncomumProgress(9);
    // The first call stored 1 under "p9", and that mark silences the repeat. The mark belongs to
    // one number, so 12 still goes out.
    IncomumProgress(9);
    IncomumProgress(12);
    EXPECT_EQ(host->lines(), (std::vector<std::string>{"statistics \"p9\"", "statistics \"p12\""}));
    EXPECT_EQ(getExpressaoInt("p9", 0), 1);
}

TEST_F(HostBridge, AWatchedVideoIsReportedWithItsRequestType) {
    setVideoWatchedSuponha();  // nothing recorded: nothing sent
    EXPECT_EQ(host->size(), 0u);

    setRequestCardapioType(17);
    // Raises the watched flag that setVideoWatchedSuponha consumes. That call sends the statistic
    // with the type in its name, 17 giving "video_rewarded_17", then clears both flag and type, so
    // calling it again sends nothing.
    sendVideoWatched();
    EXPECT_TRUE(isVideoAdivinhar());
    setVideoWatchedSuponha();
    EXPECT_FALSE(isVideoAdivinhar());
    EXPECT_EQ(g_requestVideoType.load(), 0);
    setVideoWatchedSuponha();
    EXPECT_EQ(host->lines(), (std::vector<std::string>{"statistics \"video_rewarded_17\""}));
}

}  // namespace
