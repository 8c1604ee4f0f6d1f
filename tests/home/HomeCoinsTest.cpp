/*
 * Coin credits are checked in two places that may differ for a while: the stored goldCount, which
 * changes at once, and the number on the home's gold label, which may roll or wait for flying
 * coins. PimentaGoldNum makes the plain credits and, through its flags, the toast, the
 * first-purchase gift and the credit without a toast. It also reads the stored add2HR flag to
 * grant unlimited lives. Several tests loop over cases and call freshScene() between them, which
 * replaces the scene but keeps the store, so each case writes its own starting values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "core/LivesRules.h"
#include "core/TextSetter.h"
#include "engine/node/Sprite.h"

namespace {

using namespace home_test;

class HomeCoins : public HomeTest {
protected:
    TopicMapWaikikiLayer* home(int coins, int lives = 5, int livesType = 0) { return homeWith(coins, lives, livesType); }
    static qe::ui::Label* goldLabel(TopicMapWaikikiLayer* h) {
        return qe::nodeAt<qe::ui::Label>(h->homePage(), "node_1/top_right_ui/gold_num");
    }
    static int shownCoins(TopicMapWaikikiLayer* h) { return goldLabel(h)->textAsInt(); }
};

TEST_F(HomeCoins, ThePlainCreditCapsTheSumAndRewritesTheCounters) {
    struct Case {
        const char* name;
        int coins, amount, total;
        float scale;
    };
    // The amount is signed, and zero just rewrites the counter. In the last case 999999990 + 100
    // would pass the limit and is held at 999999999. The label shrinks with its length, to 0.8 at
    // eight digits and 0.7 at nine.
    for (const Case c : {Case{"refresh only", 700, 0, 700, 1.f}, Case{"credit", 700, 50, 750, 1.f},
                         Case{"payment", 700, -30, 670, 1.f}, Case{"eight digits", 9999990, 20, 10000010, 0.8f},
                         Case{"capped", 999999990, 100, 999999999, 0.7f}}) {
        TopicMapWaikikiLayer* h = home(c.coins);
        h->EsquiStoreCoinsLayer();
        h->PimentaGoldNum(c.amount);
        EXPECT_EQ(get("goldCount"), c.total) << c.name;
        EXPECT_EQ(shownCoins(h), c.total) << c.name;
        EXPECT_FLOAT_EQ(goldLabel(h)->scaleX(), c.scale) << c.name;
        EXPECT_EQ(effects().back(), "pc_edu_retransmissao.ogg") << c.name;
        freshScene();
    }
}

TEST_F(HomeCoins, TheToastShowsTheCoinsAndHoldsTouchesForThreeSeconds) {
    TopicMapWaikikiLayer* h = home(100);
    h->PimentaGoldNum(250, false, false, false, false);
    qe::Node* toast = h->coinToastRoot();
    qe::Node* panel = h->coinToast().panel();
    EXPECT_EQ(get("goldCount"), 350);
    EXPECT_EQ(shownCoins(h), 350);
    EXPECT_EQ(toast->parent(), h);
    EXPECT_EQ(toast->localZ(), 100);
    // The mask lies one step below the toast at 100, covering the home but not the toast.
    EXPECT_EQ(h->coinToastMask()->localZ(), 99);
    EXPECT_EQ(text(toast, "add_gold_panel/add_mub"), "250");
    step(0.8);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->positionY(), 1190.f);
    EXPECT_TRUE(h->coinToast().catcher()->isVisible());
    tapNode(h->playButton());  // the toast holds the screen
    EXPECT_FALSE(h->playLayer() && h->playLayer()->isOpen());
    // This brings the total to 3.2 s, past the three seconds for which touches are held.
    step(2.4);
    EXPECT_FALSE(h->coinToast().catcher()->isVisible());
    EXPECT_FALSE(h->coinToastMask()->isVisible());
    EXPECT_FALSE(panel->isVisible());

    // The bought pack's OK credits without the toast.
    freshScene();
    h = home(100);
    h->PimentaGoldNum(0, true, false, false, false);
    step(0.5);
    EXPECT_FALSE(h->coinToast().panel()->isVisible());
}

// Each large coin pack adds two hours of unlimited lives to a running two-hour period; one
// that has ended (or none) starts again from now rather than from a start long past.
TEST_F(HomeCoins, TwoHourLivesGrowARunningPeriodOrStartOneNow) {
    struct Case {
        const char* name;
        int livesType, packs, startedAgo;
        int packsAfter;
        bool restarted;
    };
    // The running period began 3000 s ago with two packs; a third makes 21600 s, and the start
    // stays, so 18600 s remain. In the last case two packs covered 14400 s, already over after
    // 20000 s, so the count returns to 1 and the start moves to now.
    for (const Case c : {Case{"first pack", 0, 0, 5000, 1, true}, Case{"running period", 4, 2, 3000, 3, false},
                         Case{"period over", 0, 2, 20000, 1, true}}) {
        set("add2HRTimes", c.packs);
        // homeWith() writes its own oldTime, so the case's start has to be set after the home is
        // built.
        TopicMapWaikikiLayer* h = home(0, 5, c.livesType);
        set("oldTime", now() - c.startedAgo);
        OutroDefaultBool("add2HR", true);
        h->PimentaGoldNum(1000, false, false, false, false);
        EXPECT_EQ(get("add2HRTimes"), c.packsAfter) << c.name;
        EXPECT_EQ(get("lives_type"), LIVES_UNLIMITED_TWO_HOURS) << c.name;
        EXPECT_EQ(get("oldTime"), c.restarted ? now() : now() - c.startedAgo) << c.name;
        EXPECT_FALSE(getDefaultAtuacao("add2HR", 1)) << c.name;
        step(1.1);
        // The shortest case has one fresh pack, 7200 s less the tick just run, so anything above
        // 7000 shows that the tick did not end the period.
        EXPECT_GT(TopicMapWaikikiLayer::usedPintorSec, 7000) << c.name;  // still unlimited a tick later  // still unlimited a tick later
        EXPECT_TRUE(qe::findNode(h->coinToastRoot(), "live_2_hr")->isVisible()) << c.name;
        freshScene();
    }
}

TEST_F(HomeCoins, TheFirstPurchaseAddsBubblesAndFiveLives) {
    struct Case {
        const char* name;
        int livesType, lives;
    };
    // Five lives are added to four: normal lives stop at the full 5, while unlimited lives keep
    // the whole sum of 9. The toast says 5 either way.
    for (const Case c : {Case{"normal lives", 0, 5}, Case{"unlimited lives", 2, 9}}) {
        set("colorBubble", 1);
        TopicMapWaikikiLayer* h = home(0, 4, c.livesType);
        h->PimentaGoldNum(125, false, false, true, false);
        EXPECT_EQ(get("livesNum"), c.lives) << c.name;
        EXPECT_EQ(get("colorBubble"), 3) << c.name;
        EXPECT_EQ(get("goldCount"), 125) << c.name;
        EXPECT_EQ(text(h->coinToastRoot(), "add_live_mub"), "5") << c.name;
        if (c.livesType == 0) {
            EXPECT_TRUE(qe::findNode(h->homePage(), "node_1/top_left_ui/tx_full_lives")->isVisible()) << c.name;
        }
        freshScene();
    }
}

TEST_F(HomeCoins, TheCounterRollsTowardsTheTotalInShrinkingSteps) {
    TopicMapWaikikiLayer* h = home(1100);
    // The label is set by hand to lag behind the stored total, and the roll is then called
    // directly, one step per call.
    goldLabel(h)->setText("1000");
    std::vector<int> up;
    for (int i = 0; i < 4; ++i) {
        h->runChangeWinFrustrado(0.f);
        up.push_back(shownCoins(h));
    }
    // Each step is a fifth of what is left, rounded down: 100 gives 20, 80 gives 16, 64 gives 12
    // and 52 gives 10.
    EXPECT_EQ(up, (std::vector<int>{1020, 1036, 1048, 1058}));
    // Near the end a fifth rounds down to zero, so the roll needs a smallest step to arrive, and
    // it must stop exactly on the total.
    for (int i = 0; i < 40; ++i)
        h->runChangeWinFrustrado(0.f);
    EXPECT_EQ(shownCoins(h), 1100);

    freshScene();
    h = home(1000);
    goldLabel(h)->setText("1100");
    std::vector<int> down;
    for (int i = 0; i < 3; ++i) {
        h->FraseChangeGoldSubtract(0.f);
        down.push_back(shownCoins(h));
    }
    // Counting down takes a tenth of the rest: 100 gives 10, 90 gives 9 and 81 gives 8.
    EXPECT_EQ(down, (std::vector<int>{1090, 1081, 1073}));
    for (int i = 0; i < 60; ++i)
        h->FraseChangeGoldSubtract(0.f);
    EXPECT_EQ(shownCoins(h), 1000);
}

TEST_F(HomeCoins, FlyingCoinsAreCreditedAtOnceAndHoldTheScreenTwoSeconds) {
    TopicMapWaikikiLayer* h = home(40);
    // The pop-up is opened first so that its close and collect buttons exist and can be seen to
    // lock with the screen.
    h->MistuFreeCollectLayer();
    h->collectGoldTrilho({300, 700}, {30.26f, 1247.58f}, 10);
    EXPECT_EQ(get("goldCount"), 50);
    EXPECT_EQ(shownCoins(h), 40);  // the counter waits for the coins
    EXPECT_TRUE(h->inputLocked());
    EXPECT_FALSE(h->freeCollect().close->isEnabled());
    EXPECT_FALSE(h->freeCollect().collect->isEnabled());
    // The checks at 1.9 s and 2.1 s enclose the two-second hold.
    step(1.9);
    EXPECT_TRUE(h->inputLocked());
    step(0.2);
    EXPECT_FALSE(h->inputLocked());
    EXPECT_EQ(shownCoins(h), 50);
    EXPECT_TRUE(h->freeCollect().close->isVisible());
    EXPECT_TRUE(h->freeCollect().close->isEnabled());
    EXPECT_TRUE(h->freeCollect().collect->isEnabled());
    int landed = 0;
    for (const std::string& e : effects())
        landed += e == "pc_rec_rua.ogg";
    // Twelve landing sounds for a credit of 10: the number of coins that fly is not the amount
    // paid.
    EXPECT_EQ(landed, 12);
}

}  // namespace
