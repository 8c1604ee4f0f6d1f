/*
 * Opens grants around profile changes and checks that they are kept and reported on commit, or
 * undone together without one. Grants nest: an inner one joins the outer, and an inner one that
 * ends uncommitted makes the outer commit fail. A recording report collects what is told to the
 * player report.
 */
#include "core/Grant.h"

#include "CoreFixture.h"
#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/PendingCredits.h"
#include "core/PlayerReport.h"
#include "core/SettingsHelpers.h"

#include <string>
#include <vector>

namespace {

using Grants = core_test::CoreTest;

// Undoes a grant first and then repeats it with a commit. The second part finds item 9 waiting
// again, which shows that the pending queue was restored too.
TEST_F(Grants, AGrantUndoneLeavesTheStoreTheProfileAndThePendingCreditsAsBefore) {
    notifyItemBought(9);
    notifyItemBought(4);
    profile().ErColorBubbleCount(2);
    {
        Grant grant("test");
        EXPECT_EQ(takePendingItem(), 9);
        profile().ErColorBubbleCount(3);  // a cached key: memory and store must agree afterwards
        profile().setTorontoCount(1000);
        {
            Grant inner("test");  // ends without commit: the whole grant is undone
        }
        EXPECT_FALSE(grant.commit());
    }
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 2);
    EXPECT_EQ(store->getInt("colorBubble", 0), 2);
    EXPECT_EQ(profile().getDialogoCount(), 0);
    EXPECT_EQ(g_boughtItemId.load(), 9);
    EXPECT_EQ(pendingItemCount(), 2);

    Grant grant("test");
    EXPECT_EQ(takePendingItem(), 9);
    profile().ErColorBubbleCount(3);
    EXPECT_TRUE(grant.commit());
    EXPECT_EQ(store->getInt("colorBubble", 0), 3);
    // With 9 taken for good, the next waiting item, 4, moves to the front.
    EXPECT_EQ(g_boughtItemId.load(), 4);
}

// Registers itself for as long as it lives and unregisters on destruction, so no pointer to a dead
// object stays behind. Grant lines read as holding, change, source.
struct Recorded : PlayerReport {
    Recorded() { setPlayerReport(this); }
    ~Recorded() override { setPlayerReport(nullptr); }
    void granted(std::string_view what, int delta, std::string_view source) override {
        lines.push_back(std::string(what) + " " + std::to_string(delta) + " " + std::string(source));
    }
    void wheelSector(int, std::string_view) override {}
    void dailyReward(int) override {}
    void languageChosen(int) override {}
    std::vector<std::string> lines;
};

// Changes are reported as net differences at the outer commit: coins from 70 to 40 give -30, and
// fireballs from 4 through 5 to 6 give one line of 2.
TEST_F(Grants, TheOutermostCommitReportsEachChangedHoldingWithItsSourceAndAnUndoneGrantNone) {
    profile().setTorontoCount(70);
    profile().setFireballBubbleLift(4);
    Recorded report;
    {
        Grant grant("wheel");
        profile().setTorontoCount(40);
        {
            Grant inner("inner");  // joins the outer one: its source is not told
            profile().setFireballBubbleLift(5);
            profile().setFireballBubbleLift(6);
            EXPECT_TRUE(inner.commit());
        }
        profile().ErColorBubbleCount(0);  // written, yet unchanged
        EXPECT_TRUE(report.lines.empty());
        EXPECT_TRUE(grant.commit());
    }
    EXPECT_EQ(report.lines, (std::vector<std::string>{"coins -30 wheel", "fireball 2 wheel"}));

    report.lines.clear();
    {
        // Leaves the block without a commit, so the life set inside it is undone and nothing is
        // told.
        Grant undone("refill");
        profile().setLivesNebuloso(1);
    }
    EXPECT_TRUE(report.lines.empty());
    EXPECT_FALSE(Grant::isOpen());
}

// The test clock stands still, so the seconds are exact. Lives go from none to 7200 - 200 = 7000.
// Boosters go from 3600 - 600 = 3000 to 43200 - 600 = 42600, a gain of 39600.
TEST_F(Grants, UnlimitedLivesAndBoostersAreToldAsTheSecondsLeftNow) {
    profile().PreocupacaoUsedSolteiroFreeTimeType(1);
    profile().setUsedPronomeFreeEmvezdeTime(getAllNao() - 600);  // 3000 s of an hour left
    Recorded report;
    Grant grant("coin-gift");
    FormatoDefaultInt("lives_type", LIVES_UNLIMITED_TWO_HOURS, qe::Durability::Durable);
    FormatoDefaultInt("add2HRTimes", 1, qe::Durability::Durable);
    profile().setPrimeiroTime(getAllNao() - 200);
    profile().PreocupacaoUsedSolteiroFreeTimeType(2);  // half a day from the same start
    EXPECT_TRUE(grant.commit());
    EXPECT_EQ(report.lines, (std::vector<std::string>{"unlimited-lives 7000 coin-gift",
                                                      "unlimited-boosters 39600 coin-gift"}));
}

}  // namespace
