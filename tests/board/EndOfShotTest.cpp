#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/base/Faults.h"

namespace board_test {
namespace {

class EndOfShot : public BoardTest {
protected:
    // Two rows of blue hanging from the top with a panda inside, a blue shot in the launcher.
    void blueLevel(int shots) {
        fillRows(0, 1, 1);
        put(1, 5, 1, 0, 52);
        props.remainCount = shots;
        props.bubbleOrder[0] = std::vector<int>(20, 1);
    }
    BoardPlayHost* start(int level) {
        BoardPlayHost* host = makeHost(level);
        finishIntro(host->board());
        return host;
    }
    // Runs until the board reports the level decided; false after 10 s without.
    static bool untilDecided(BoardPlayHost* host) {
        for (int i = 0; i < 600 && !host->levelDecided(); ++i) director().step(1.0 / 60.0);
        return host->levelDecided();
    }
};

TEST_F(EndOfShot, AWinningShotAdvancesTheProfileAndEndsWithTheLevelComplete) {
    blueLevel(4);
    profile().setAcharLevelId(7);
    BoardPlayHost* host = start(7);
    BankLayerWalnut* board = host->board();
    fireAt({360, 900});
    ASSERT_TRUE(untilDecided(host));
    EXPECT_EQ(board->getNormalBubbleSubPandaCount(), 1);
    EXPECT_TRUE(board->attempt.levelWon);
    EXPECT_EQ(host->count("slot 3 1"), 1);
    EXPECT_EQ(profile().getBrotoId(), 8);
    EXPECT_EQ(profile().getMaxEnviarId(), 8);
    EXPECT_EQ(store->getInt("createBoxStarIndex", 0), 8);
    EXPECT_EQ(store->getInt("createBoxStarLevel", -1), 7);  // whose stars fly into the chest
    EXPECT_TRUE(store->getBool("bCreateBoxStar", false));
    EXPECT_EQ(store->getInt("ConsecutiveVictories", 0), 1);
    const auto lines = this->host->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message 30008"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "level 9"), lines.end());
    EXPECT_FALSE(host->levelComplete());

    // The three shots left fly off as bonus bubbles of 500, then the banner and the dialog.
    run(12.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), 0);
    EXPECT_EQ(host->count("slot 11"), 1);
    EXPECT_TRUE(host->levelComplete());
    EXPECT_EQ(host->count("slot 13 500 1"), 3);
    EXPECT_EQ(host->count("slot 2 0 1"), 1);
}

// After a win each shot left flies off for 500, or with the newer setting for 50 times its
// place in the queue.
TEST_F(EndOfShot, EachShotLeftAfterAWinScoresItsBonus) {
    struct Case {
        bool newScore;
        std::vector<std::string> bonuses;
    };
    for (const Case& c : {Case{false, {"slot 13 500 1", "slot 13 500 1", "slot 13 500 1"}},
                          Case{true, {"slot 13 50 1", "slot 13 100 1", "slot 13 150 1"}}}) {
        SCOPED_TRACE(c.newScore);
        store->setBool("bRemainScoreNew", c.newScore);
        blueLevel(4);
        BoardPlayHost* host = start(7);
        host->board()->attempt.levelWon = true;
        host->board()->setRemainingBubbleCount(3);
        host->board()->runRemainAni();
        run(3.0);
        std::vector<std::string> bonuses;
        for (const std::string& line : host->events())
            if (line.rfind("slot 13 ", 0) == 0) bonuses.push_back(line);
        EXPECT_EQ(bonuses, c.bonuses);
        host->removeFromParent();
    }
}

TEST_F(EndOfShot, TheLastLevelStaysTheLastAndZeroShotsGiveTheBannerSoon) {
    blueLevel(1);
    profile().setAcharLevelId(839);
    BoardPlayHost* host = start(839);
    fireAt({360, 900});
    ASSERT_TRUE(untilDecided(host));
    ASSERT_TRUE(host->board()->attempt.levelWon);
    EXPECT_EQ(profile().getBrotoId(), 839);
    EXPECT_EQ(profile().getMaxEnviarId(), 839);
    // 1 s, the final drop, 2 s, then 0.5 s to the banner.
    run(3.4);
    EXPECT_EQ(host->count("slot 11"), 0);
    run(0.2);
    EXPECT_EQ(host->count("slot 11"), 1);
}

TEST_F(EndOfShot, TheLastShotWithoutTheTargetLosesForNow) {
    fillRows(0, 1, 2);
    put(1, 5, 2, 0, 52);
    props.remainCount = 1;
    props.bubbleOrder[0] = std::vector<int>(20, 1);
    BoardPlayHost* host = start(7);
    fireAt({360, 900});
    ASSERT_TRUE(untilDecided(host));
    EXPECT_TRUE(host->board()->attempt.levelLost);
    EXPECT_EQ(host->count("slot 3 0"), 1);
    EXPECT_FALSE(host->board()->shot.readyBubble->isVisible());
    const auto lines = this->host->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message 40008"), lines.end());
    run(2.0);
    EXPECT_EQ(host->outOfShotsOffers(), 1);
    EXPECT_EQ(host->lastOverType(), GAME_OVER_OUT_OF_BUBBLES);
    EXPECT_EQ(profile().getBrotoId(), 7);
}

// The decision at the end of a turn: the target reached wins (whatever else stands), then
// shots left, a pending extra-moves reward or nothing decides between playing on and losing;
// a death bubble loses even with shots left, and a loss with none left is out of shots.
TEST_F(EndOfShot, TheTargetTheShotsLeftAndTheDeathBubbleDecideTheTurn) {
    enum Outcome { PlaysOn, Won, Lost };
    struct Case {
        int shots;
        int freedBelowTarget;
        bool movesPending;
        bool death;
        Outcome outcome;
        GameOverType why;
    };
    const Case cases[] = {
        {1, 1, false, false, PlaysOn, GAME_OVER_OUT_OF_BUBBLES},  // the last shot is still to play
        {0, 1, false, false, Lost, GAME_OVER_OUT_OF_BUBBLES},
        {0, 1, true, false, PlaysOn, GAME_OVER_OUT_OF_BUBBLES},
        {0, 0, false, false, Won, GAME_OVER_OUT_OF_BUBBLES},  // exactly the target, no shot left
        {3, 0, false, true, Won, GAME_OVER_OUT_OF_BUBBLES},
        {1, 1, false, true, Lost, GAME_OVER_DEATH_BUBBLE},
        {0, 1, true, true, Lost, GAME_OVER_OUT_OF_BUBBLES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots, " << c.freedBelowTarget << " below the target"
                                        << (c.movesPending ? ", moves pending" : "") << (c.death ? ", death" : ""));
        blueLevel(5);
        BoardPlayHost* host = start(7);
        BankLayerWalnut* board = host->board();
        board->setNormalBubbleSubPandaCount(board->attempt.targetPandaCount - c.freedBelowTarget);
        board->setRemainingBubbleCount(c.shots);
        board->turn.addMovesPending = c.movesPending;
        board->turn.deathSetOff = c.death;
        board->setDisable();
        g_blastEndDelay = 0.f;
        board->checkMelaoOver();
        run(0.2);
        EXPECT_EQ(board->isTouchEnabled(), c.outcome == PlaysOn);
        EXPECT_EQ(board->attempt.levelWon, c.outcome == Won);
        EXPECT_EQ(board->attempt.levelLost, c.outcome == Lost);
        EXPECT_EQ(host->count("slot 3 1"), c.outcome == Won ? 1 : 0);
        EXPECT_EQ(host->count("slot 3 0"), c.outcome == Lost ? 1 : 0);
        if (c.outcome == Lost) {
            run(1.6);
            EXPECT_EQ(host->outOfShotsOffers(), 1);
            EXPECT_EQ(host->lastOverType(), c.why);
        }
        host->removeFromParent();
    }
}

TEST_F(EndOfShot, AStalledTurnIsDecidedAfterFiveSecondsAndOnlyOnce) {
    blueLevel(5);
    BoardPlayHost* host = start(7);
    BankLayerWalnut* board = host->board();
    board->setRemainingBubbleCount(0);
    // A chain whose steps were stopped is decided by the once-a-second check.
    g_blastEndDelay = 0.5f;
    board->checkDireitaState(0.2f);
    board->pools.turnHolder->stopAllActions();
    run(4.0);
    EXPECT_EQ(host->count("slot 3 0"), 0);
    run(3.0);
    EXPECT_EQ(host->count("slot 3 0"), 1);
    run(10.0);
    EXPECT_EQ(host->count("slot 3 0"), 1);
}

TEST_F(EndOfShot, ALongChainIsNotDecidedAgainWhenLaterStepsLowerTheEndDelay) {
    blueLevel(5);
    BoardPlayHost* host = start(7);
    BankLayerWalnut* board = host->board();
    board->setRemainingBubbleCount(0);
    board->turn.chainStarted = false;
    board->checkDireitaState(6.0f);
    run(0.3);
    g_blastEndDelay = 0.f;  // a later step of the turn sets its own, shorter end
    run(5.5);
    EXPECT_EQ(host->count("slot 3 0"), 0);
    run(1.0);
    EXPECT_EQ(host->count("slot 3 0"), 1);
    run(10.0);
    EXPECT_EQ(host->count("slot 3 0"), 1);
    EXPECT_EQ(host->outOfShotsOffers(), 1);
}

TEST_F(EndOfShot, ReachingTheTargetOutsideATurnStillWins) {
    blueLevel(5);
    BoardPlayHost* host = start(7);
    BankLayerWalnut* board = host->board();
    board->setNormalBubbleSubPandaCount(board->attempt.targetPandaCount);
    run(7.0);
    EXPECT_TRUE(board->attempt.levelWon);
    EXPECT_EQ(host->count("slot 3 1"), 1);
}

// When a turn is decided, a Debug build checks the cells: a bubble put into a cell or taken
// off around putInCell, or a cell holding a bubble that is not the board's, is a fault.
TEST_F(EndOfShot, CellsChangedAroundPutInCellAreFaultsWhenTheTurnIsDecided) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in Debug builds only";
#endif
    blueLevel(10);
    put(0, 11, 2, 0, 52);  // a second panda keeps the level open
    BoardPlayHost* host = start(3);
    BankLayerWalnut* board = host->board();
    BlackboardBlack* stray = BlackboardBlack::initWithType(BUBBLE_RED);
    board->addChild(stray, 1);
    board->grid.cells[8][3] = stray;
    board->grid.cells[0][0].reset();
    board->grid.cells[8][6] = BlackboardBlack::initWithType(BUBBLE_RED);
    for (const char* f : {"cell 8,3 took a bubble without putInCell", "cell 0,0 lost its bubble without putInCell",
                          "cell 8,6 holds a bubble that is no sprite of the board"})
        qe::Faults::instance().expect(f);
    fireAt({600, 900});
    ASSERT_TRUE(waitForTurn(host));
    EXPECT_TRUE(qe::Faults::instance().outstanding().empty());
    qe::Faults::instance().clear();
    // A board whose cells changed through putInCell alone gives none.
    board->putInCell(8, 3, nullptr);
    board->putInCell(8, 6, nullptr);
    board->putInCell(0, 0, nullptr);
    board->checkCellInvariants();
    EXPECT_EQ(qe::Faults::instance().count(), 0u);
}

}  // namespace
}  // namespace board_test
