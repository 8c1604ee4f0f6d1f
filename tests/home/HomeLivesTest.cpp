/*
 * Checks how lives refill, run unlimited and are bought, first as plain arithmetic and then
 * through the home screen. The LivesRules tests pass explicit times to the functions. The
 * HomeLives tests write livesNum, maxLivesNum, oldTime and lives_type, build the home scene, which
 * applies them at once, and compare the saved values with what the HUD shows. Time has two parts
 * here: clock->advanceSeconds moves the time by which lives are counted, and step runs the scene
 * so that it takes notice. A test that builds several homes removes the old one and runs a frame
 * before the next.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/LivesRules.h"

namespace {

using namespace home_test;

// The number of lives grows by the elapsed time divided by 1800, rounded down, and stops at the
// maximum. In "from one", 5500 s hold three whole periods and 100 s more, so 1 life becomes 4 and
// the 100 s are dropped. A negative count starts from 0, which is why -3 lives and one period give
// 1.
TEST(LivesRules, RefillCountsWholePeriodsAndDropsTheRest) {
    struct Case {
        const char* name;
        int lives, max, elapsed;
        int lives_after, elapsed_after;  // elapsed since the returned oldTime
        bool full;
    };
    const int now = 500000;
    for (const Case c : {
             Case{"part of a period", 3, 5, 1799, 3, 1799, false},
             Case{"one period", 3, 5, 1800, 4, 0, false},
             Case{"two periods and some", 2, 5, 3700, 4, 0, false},
             Case{"from none", 0, 5, 1900, 1, 0, false},
             Case{"from one", 1, 5, 5500, 4, 0, false},
             Case{"one below full", 3, 5, 3599, 4, 0, false},
             Case{"exactly full", 3, 5, 3600, 5, 3600, true},
             Case{"the last life", 4, 5, 1800, 5, 1800, true},
             Case{"to the maximum", 2, 5, 99999, 5, 99999, true},
             Case{"full stays full", 5, 5, 99999, 5, 99999, true},
             Case{"above the maximum", 9, 5, 10, 5, 10, true},
             Case{"below zero", -3, 5, 1800, 1, 0, false},
             Case{"clock turned back", 2, 5, -600, 2, 0, false},
         }) {
        const LivesRefill r = refillLives(c.lives, c.max, now - c.elapsed, now);
        EXPECT_EQ(r.lives, c.lives_after) << c.name;
        // Three outcomes for the returned oldTime: it stays when no period has passed (1799
        // remains 1799), moves to now when lives were added short of the maximum, and stays when
        // the result is full, as 99999 does. A time in the future, elapsed -600, is also pulled to
        // now, otherwise the player would wait longer than one period.
        EXPECT_EQ(now - r.oldTime, c.elapsed_after) << c.name;
        EXPECT_EQ(r.full, c.full) << c.name;
        // With 1799 s gone, one second is left; straight after a refill it is the whole 1800.
        EXPECT_EQ(r.secondsToNext, c.full ? 0 : kLifeRefillSeconds - c.elapsed_after) << c.name;
    }
}

TEST(LivesRules, UnlimitedTypesAreTwoToFive) {
    for (int type : {-1, 0, 1, 6, 7})
        EXPECT_FALSE(isUnlimitedLives(type)) << type;
    for (int type : {2, 3, 4, 5})
        EXPECT_TRUE(isUnlimitedLives(type)) << type;
    // The second argument is a number of two-hour packs and counts for type 4 alone: 3 packs give
    // 3 * 7200 = 21600, while type 3 has its 21600 with none.
    EXPECT_EQ(unlimitedLivesSeconds(0, 3), 0);
    EXPECT_EQ(unlimitedLivesSeconds(4, 0), 0);
    EXPECT_EQ(unlimitedLivesSeconds(4, 1), 7200);
    EXPECT_EQ(unlimitedLivesSeconds(2, 0), 86400);
    EXPECT_EQ(unlimitedLivesSeconds(3, 0), 21600);
    EXPECT_EQ(unlimitedLivesSeconds(4, 3), 21600);
    EXPECT_EQ(unlimitedLivesSeconds(5, 0), 43200);
    EXPECT_EQ(unlimitedLivesLeft(3, 0, 1000, 900), 21600);  // a clock turned back shows no more than the period
    EXPECT_EQ(unlimitedLivesLeft(3, 0, 1000, 1000 + 21600 + 5), 0);
    // The end belongs to the expired side: at exactly 21600 s nothing is left, one second earlier
    // 1 is.
    EXPECT_EQ(unlimitedLivesLeft(3, 0, 1000, 1000 + 21600), 0);
    EXPECT_EQ(unlimitedLivesLeft(3, 0, 1000, 1000 + 21599), 1);
}

class HomeLives : public HomeTest {
protected:
    // Call it before buildHome, because building the scene already refills lives from these
    // values. elapsed is how long ago the current period began.
    void setLives(int lives, int max, int elapsed, int type = 0) {
        set("livesNum", lives);
        set("maxLivesNum", max);
        set("oldTime", now() - elapsed);
        set("lives_type", type);
    }
    qe::Node* hud(TopicMapWaikikiLayer* home, const char* name) {
        return qe::findNode(qe::findNode(home->homePage(), "node_1/top_left_ui"), name);
    }
    std::string hudText(TopicMapWaikikiLayer* home, const char* name) {
        return static_cast<qe::ui::Label*>(hud(home, name))->text();
    }
    // Leaves the home scene as Play does and builds the next one, as after a restart.
    TopicMapWaikikiLayer* restart(TopicMapWaikikiLayer* home) {
        // The frame between removal and building lets the old scene go, so that two homes don't
        // work on the same profile.
        home->removeFromParent();
        frames(1);
        return buildHome();
    }
};

// The 100 s over two periods are lost: the clock restarts at the tick that gives the lives.
TEST_F(HomeLives, RefillFollowsTheClockAndDropsWhatIsLeftOfAPeriod) {
    setLives(2, 5, 3700);
    TopicMapWaikikiLayer* home = buildHome();
    EXPECT_EQ(get("livesNum"), 4);
    EXPECT_EQ(get("oldTime"), now());
    EXPECT_EQ(hudText(home, "total_lives_num"), "4");
    EXPECT_EQ(hudText(home, "get_lives_time"), "30:00");
    EXPECT_TRUE(hud(home, "get_lives_time")->isVisible());
    EXPECT_FALSE(hud(home, "tx_full_lives")->isVisible());

    // 1700 of the 1800 s are gone, which leaves 100 s, shown as 01:40. The step adds nothing to
    // this, since scene time and the clock are separate.
    clock->advanceSeconds(1700);
    step(1.1);
    EXPECT_EQ(get("livesNum"), 4);
    EXPECT_EQ(hudText(home, "get_lives_time"), "01:40");
    clock->advanceSeconds(100);
    step(1.1);
    EXPECT_EQ(get("livesNum"), 5);
    EXPECT_FALSE(hud(home, "get_lives_time")->isVisible());
    EXPECT_TRUE(hud(home, "tx_full_lives")->isVisible());
    // Once lives are full, oldTime must stand still; the 5000 s that follow would otherwise show
    // up as a changed value.
    const int stopped = get("oldTime");
    clock->advanceSeconds(5000);
    step(1.1);
    EXPECT_EQ(get("livesNum"), 5);  // never above the maximum
    EXPECT_EQ(get("oldTime"), stopped);
}

TEST_F(HomeLives, ARestartCountsFromTheLastRefill) {
    setLives(1, 5, 1000);
    TopicMapWaikikiLayer* home = buildHome();
    EXPECT_EQ(get("livesNum"), 1);
    clock->advanceSeconds(900);  // 1900 s in: one life, the period starts again
    home = restart(home);
    EXPECT_EQ(get("livesNum"), 2);
    EXPECT_EQ(hudText(home, "get_lives_time"), "30:00");
    // This tells a dropped remainder from a kept one: had the 100 s of the 1900 been carried over,
    // 1799 more would already give a life. The restart must also leave oldTime alone, or the
    // single second that follows could not complete the period.
    clock->advanceSeconds(1799);
    home = restart(home);
    EXPECT_EQ(get("livesNum"), 2);
    clock->advanceSeconds(1);
    restart(home);
    EXPECT_EQ(get("livesNum"), 3);
}

// After a loss with one life less, half an hour later on the home screen the life is back.
TEST_F(HomeLives, ALifeLostFromFullComesBackHalfAnHourLater) {
    set("levelId", 5);  // leaving with lives opens the pre-level dialog and stays home
    for (int backType : {2, 5}) {
        // oldTime is 40000 s old while lives are full. If that age still counted after the loss,
        // the missing life would return on arrival, so the first check below expects 4.
        setLives(5, 5, 40000);
        TopicMapWaikikiLayer* home = buildHome();
        home->stopSchedule();  // Play leaves the home screen
        home->removeFromParent();
        frames(1);
        clock->advanceSeconds(120);  // the level, which takes a life
        set("livesNum", 4);
        gameBackType = backType;
        home = buildHome();
        step(2.0);
        EXPECT_EQ(get("livesNum"), 4) << backType;
        clock->advanceSeconds(1800);
        step(2.0);
        EXPECT_EQ(get("livesNum"), 5) << backType;
        home->removeFromParent();
        frames(1);
    }
}

TEST_F(HomeLives, UnlimitedLivesEndAfterTheirPeriod) {
    struct Case {
        int type, twoHourPacks, seconds;
    };
    for (const Case c : {Case{2, 0, 86400}, Case{3, 0, 21600}, Case{4, 3, 21600}, Case{5, 0, 43200}}) {
        set("add2HRTimes", c.twoHourPacks);
        // Starts the period so that 3725 s remain, which is 1 h 2 min 5 s. Unlimited time is shown
        // with hours, unlike the 30:00 of a normal refill.
        setLives(2, 5, c.seconds - 3725, c.type);
        TopicMapWaikikiLayer* home = buildHome();
        EXPECT_TRUE(hud(home, "img_one_day_lives")->isVisible()) << c.type;
        EXPECT_FALSE(hud(home, "total_lives_num")->isVisible()) << c.type;
        EXPECT_EQ(hudText(home, "get_lives_time"), "01:02:05") << c.type;
        EXPECT_FLOAT_EQ(hud(home, "get_lives_time")->scale(), 0.93f);

        // Lands exactly on the end of the period. The type goes back to 0, the 2 lives become the
        // full 5, and oldTime moves to now, so the long unlimited period isn't counted as refill
        // time.
        clock->advanceSeconds(3725);
        step(1.1);
        EXPECT_EQ(get("lives_type"), 0) << c.type;
        EXPECT_EQ(get("livesNum"), 5) << c.type;
        EXPECT_EQ(get("oldTime"), now()) << c.type;
        EXPECT_FALSE(hud(home, "img_one_day_lives")->isVisible()) << c.type;
        EXPECT_TRUE(hud(home, "tx_full_lives")->isVisible()) << c.type;
        home->removeFromParent();
        frames(1);
    }
}

TEST_F(HomeLives, OtherLivesTypesAreNormalLives) {
    // Type 6 lies outside 2 to 5, so its 1800 s count as one normal period and 2 lives become 3.
    setLives(2, 5, 1800, 6);
    TopicMapWaikikiLayer* home = buildHome();
    EXPECT_EQ(get("livesNum"), 3);
    EXPECT_FALSE(hud(home, "img_one_day_lives")->isVisible());
}

// The rows fix the prices through the coins left: 120 - 21 = 99 for a refill, 199 for a slot, 300
// - 1 = 299 for a day. A slot raises both the maximum and the lives by one. A refill bought while
// type 3 runs leaves the type in place and starts its period anew.
TEST_F(HomeLives, BuyingLivesPaysFirstAndGrantsTheOffer) {
    struct Case {
        const char* name;
        BuyLivesType offer;
        int coins, lives, max, type;
        int coinsAfter, livesAfter, maxAfter, typeAfter;
        bool clockRestarts;
        std::vector<std::string> stats;
    };
    for (const Case& c : {
             Case{"refill", BUY_LIVES_REFILL, 120, 2, 5, 0, 21, 5, 5, 0, false, {"buy_lives1_buy"}},
             Case{"one more slot", BUY_LIVES_EXTRA_SLOT, 199, 5, 5, 0, 0, 6, 6, 0, false, {"buy_lives2_buy"}},
             Case{"a day unlimited", BUY_LIVES_UNLIMITED_DAY, 300, 1, 5, 0, 1, 5, 5, 2, true, {}},
             Case{"refill while six hours run", BUY_LIVES_REFILL, 99, 5, 5, 3, 0, 5, 5, 3, true, {}},
             Case{"too few coins", BUY_LIVES_REFILL, 98, 2, 5, 0, 98, 2, 5, 0, false, {"coins_store_dialog_open"}},
         }) {
        set("goldCount", c.coins);
        setLives(c.lives, c.max, 600, c.type);
        const int oldTime = get("oldTime");
        TopicMapWaikikiLayer* home = buildHome();
        // Drops what building the scene reported, so the statistics below come from the purchase
        // alone.
        host->clear();
        // Separates the moment of building from the moment of buying: an oldTime set by the build
        // would be 10 s behind now().
        clock->advanceSeconds(10);
        home->btnBuyLive(c.offer);
        EXPECT_EQ(get("goldCount"), c.coinsAfter) << c.name;
        EXPECT_EQ(home->shownGold(), c.coinsAfter) << c.name;
        EXPECT_EQ(get("livesNum"), c.livesAfter) << c.name;
        EXPECT_EQ(get("maxLivesNum"), c.maxAfter) << c.name;
        EXPECT_EQ(get("lives_type"), c.typeAfter) << c.name;
        EXPECT_EQ(get("oldTime"), c.clockRestarts ? now() : oldTime) << c.name;
        EXPECT_EQ(statistics(), c.stats) << c.name;
        const bool shopOpen = home->storeCoinsLayer() && home->storeCoinsLayer()->isVisible();
        // 99 is the lowest price in the table, and the other rows can pay for their offers, so
        // only the row with 98 coins opens the coin store.
        EXPECT_EQ(shopOpen, c.coins < 99) << c.name;
        home->removeFromParent();
        frames(1);
    }
}

TEST_F(HomeLives, ThePlusOpensTheBuyLivesDialogOverTheHome) {
    TopicMapWaikikiLayer* home = buildHome();
    home->setInputLocked(true);
    home->onBtnSoLivesNervoso(nullptr, TouchEventType::Ended);
    EXPECT_EQ(home->buyLivesLayer(), nullptr);
    home->setInputLocked(false);

    home->onBtnSoLivesNervoso(nullptr, TouchEventType::Ended);
    GameMonkeyLaterLayer* dialog = home->buyLivesLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), home);
    EXPECT_EQ(dialog->localZ(), 3);
    EXPECT_EQ(dialog->owner(), home);
    EXPECT_TRUE(dialog->isShown());
    // One click for two taps: the tap under the input lock made no sound either.
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});

    home->closeRazoavelBondosoLivesLayer();
    EXPECT_EQ(home->buyLivesLayer(), nullptr);
    // Closing detaches the dialog without destroying it. The pointer stays usable, and the next
    // opening returns the same object.
    EXPECT_EQ(dialog->parent(), nullptr);
    home->closeRazoavelBondosoLivesLayer();  // nothing open: nothing
    home->showGameApesarApesarLayer();
    EXPECT_EQ(home->buyLivesLayer(), dialog);
}

}  // namespace
