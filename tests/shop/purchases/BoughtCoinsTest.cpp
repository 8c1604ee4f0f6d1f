// The grant of bought coins that every scene's `PimentaGoldNum` makes: one table, a row at each
// edge, the profile's counts starting apart so that a gift added to the wrong count shows.
#include "core/CoreFixture.h"

#include <string>
#include <utility>

#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "shop/BoughtCoins.h"

namespace {

using BoughtCoins = core_test::CoreTest;

constexpr int kNoPeriod = 1;  // "oldTime" far in the past: no two-hour period runs

TEST_F(BoughtCoins, TheWholeGrantIsMadeOnceAndToldBack) {
    // The state before a grant; a row names only the fields it changes. startedAgo is counted in
    // seconds back from now, so even the default of 1 tells an untouched "oldTime" from one
    // restarted at now.
    struct Start {
        int coins = 1234, lives = 3, livesType = 0, packs = 0, startedAgo = kNoPeriod, colour = 7, bank = 420,
            level = 12;
        bool add2HR = false;
    };
    // The expected state afterwards. coins is the amount really added, which falls below the
    // amount asked for at the cap: 999999990 plus 100 stops at 999999999, so 9 are added.
    struct Want {
        int total, coins, lives, colour, livesType, packs, bank;
        bool restarted;  // "oldTime" is now
        bool twoHours, bankClosed, starterUnlocked;
    };
    struct Case {
        const char* what;
        BoughtCoinsAsk ask;
        Start start;
        Want want;
    };
    const int far = 1000000;
    // The two-hour rows turn on whether a period still runs. Two packs started 3000 seconds ago
    // last 14400 seconds, so the grant makes them three and keeps the start; one pack started 7200
    // seconds ago is just over, so the count returns to 1 and the start becomes now. A first
    // purchase fills lives up to 5, but under unlimited lives adds five on top, 4 becoming 9. The
    // starter rows test the level after the current one: 29 opens 30, 28 does not open 29, and 269
    // is past the end.
    const Case cases[] = {
        {"plain", {150}, {}, {1384, 150, 3, 7, 0, 0, 420, false, false, false, false}},
        {"exactly full", {100}, {.coins = 999999899}, {999999999, 100, 3, 7, 0, 0, 420, false, false, false, false}},
        {"past the cap", {100}, {.coins = 999999990}, {999999999, 9, 3, 7, 0, 0, 420, false, false, false, false}},
        {"two hours, none before", {1000}, {.startedAgo = far, .add2HR = true},
         {2234, 1000, 3, 7, LIVES_UNLIMITED_TWO_HOURS, 1, 420, true, true, false, false}},
        {"two hours grow a running period", {1000}, {.livesType = 4, .packs = 2, .startedAgo = 3000, .add2HR = true},
         {2234, 1000, 3, 7, LIVES_UNLIMITED_TWO_HOURS, 3, 420, false, true, false, false}},
        {"two hours after a period exactly over", {1000},
         {.livesType = 4, .packs = 1, .startedAgo = 7200, .add2HR = true},
         {2234, 1000, 3, 7, LIVES_UNLIMITED_TWO_HOURS, 1, 420, true, true, false, false}},
        {"two hours replace other unlimited lives", {1000},
         {.livesType = 3, .packs = 2, .startedAgo = 100, .add2HR = true},
         {2234, 1000, 3, 7, LIVES_UNLIMITED_TWO_HOURS, 1, 420, true, true, false, false}},
        {"first purchase one short of full", {125, true}, {.lives = 4},
         {1359, 125, 5, 9, 0, 0, 420, false, false, false, false}},
        {"first purchase from none: exactly full", {125, true}, {.lives = 0},
         {1359, 125, 5, 9, 0, 0, 420, false, false, false, false}},
        {"first purchase over unlimited lives", {125, true}, {.lives = 4, .livesType = 2, .startedAgo = 100},
         {1359, 125, 9, 9, 2, 0, 420, false, false, false, false}},
        {"piggy bank before version 2", {420, false, true, false, 1}, {.add2HR = true},
         {1654, 420, 3, 7, 0, 0, 0, false, false, false, false}},
        {"piggy bank from version 2", {420, false, true, false, 2}, {},
         {1654, 420, 3, 7, 0, 0, 0, false, false, true, false}},
        {"piggy bank of a damaged count", {-5, false, true, false, 2}, {},
         {1234, 0, 3, 7, 0, 0, 0, false, false, true, false}},
        {"starter pack at a level that opens the next", {300, false, false, true}, {.level = 29},
         {1534, 300, 3, 9, 0, 0, 420, false, false, false, true}},
        {"starter pack at the level before", {300, false, false, true}, {.level = 28},
         {1534, 300, 3, 9, 0, 0, 420, false, false, false, false}},
        {"starter pack at a new profile", {300, false, false, true}, {.level = 0},
         {1534, 300, 3, 9, 0, 0, 420, false, false, false, true}},
        {"starter pack at the last level that opens one", {300, false, false, true}, {.level = 239},
         {1534, 300, 3, 9, 0, 0, 420, false, false, false, true}},
        {"starter pack past the last", {300, false, false, true}, {.level = 269},
         {1534, 300, 3, 9, 0, 0, 420, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each row, put in place before the first write, so that flags and counts
        // of the row before cannot leak in.
        core_test::useStore(std::make_shared<qe::MemorySettingsStore>());
        // Read once per row, so that the start time is set and later compared against the same
        // moment.
        const int now = getAllNao();
        const Start& s = c.start;
        profile().setTorontoCount(s.coins);
        profile().setLivesNebuloso(s.lives);
        profile().ErColorBubbleCount(s.colour);
        profile().VigesimoBiggyBankGold(s.bank);
        profile().setAcharLevelId(s.level);
        profile().setPrimeiroTime(now - s.startedAgo);
        FormatoDefaultInt("lives_type", s.livesType);
        FormatoDefaultInt("add2HRTimes", s.packs);
        // Starts at 3 so that the 1 written when the bank closes can be told from a count left
        // alone.
        FormatoDefaultInt("showBiggyBankGoldTimes", 3);
        OutroDefaultBool("add2HR", s.add2HR);
        OutroDefaultBool("biggyBankOpen", true);

        // The only call under test; the checks below read both what it returns and what it left in
        // the profile and settings, so the two cannot drift apart.
        const BoughtCoinsGiven given = grantBoughtCoins(c.ask);
        const Want& w = c.want;
        EXPECT_EQ(given.total, w.total);
        EXPECT_EQ(given.coins, w.coins);
        EXPECT_EQ(profile().getDialogoCount(), w.total);
        EXPECT_EQ(profile().getChuvosoNum(), w.lives);
        EXPECT_EQ(profile().SeguroColorBubbleCount(), w.colour);
        // The fallback of -1 is not an expected value, so a key that went missing cannot pass for
        // a stored 0.
        EXPECT_EQ(getExpressaoInt("lives_type", -1), w.livesType);
        EXPECT_EQ(getExpressaoInt("add2HRTimes", -1), w.packs);
        EXPECT_EQ(profile().getOldTelegrafo(), w.restarted ? now : now - s.startedAgo);
        EXPECT_EQ(profile().getBiggyVigesimoprimeiroGold(), w.bank);
        EXPECT_EQ(given.twoHourLives, w.twoHours);
        // The flag is used up only when the two hours are really given. The first piggy bank row
        // starts with it set, gets no two-hour lives and must keep it.
        EXPECT_EQ(getDefaultAtuacao("add2HR", 0) != 0, s.add2HR && !w.twoHours);
        EXPECT_EQ(given.piggyBank, c.ask.piggyBank);
        EXPECT_EQ(given.bankClosed, w.bankClosed);
        EXPECT_EQ(getDefaultAtuacao("biggyBankOpen", 0) == 0, w.bankClosed);
        // The bank is emptied in all three piggy bank rows, but it closes, and this count is set
        // to 1, only from version 2 on.
        EXPECT_EQ(getExpressaoInt("showBiggyBankGoldTimes", 0), w.bankClosed ? 1 : 3);
        EXPECT_EQ(given.firstPurchase, c.ask.firstPurchase);
        EXPECT_EQ(given.starterPack, c.ask.starterPack);
        // The flag belongs to the level after the current one: level 239 looks at
        // "bStarterPackShow240", and level 0 at "bStarterPackShow1".
        const std::string opened = "bStarterPackShow" + std::to_string(s.level + 1);
        EXPECT_EQ(getDefaultAtuacao(opened.c_str(), 0) != 0, w.starterUnlocked);
    }
}

// One table of the extra-coins offers for every scene, as the coin shop sells them.
TEST_F(BoughtCoins, AnExtraCoinsOfferPaysItsRowAndNothingOutsideThem) {
    // Offers 23, 24 and 25 pay; 22 and 26 are the neighbours on each side and must give 0, as must
    // offer 0.
    for (const auto& [offer, coins] : {std::pair{22, 0}, {23, 800}, {24, 1300}, {25, 3700}, {26, 0}, {0, 0}})
        EXPECT_EQ(extraCoinsOf(offer), coins) << offer;
}

}  // namespace
