/*
 * Checks what pops, drops and rescued pandas bring: points, the drop bonus, lost shots and a place
 * on the pile. A turn's totals change as soon as a method is called, but the host is credited only
 * when a score label has finished its animation, so many tests run the clock before they read the
 * score. The host records each report as a text event such as "slot 13 20 0", and the tests count
 * those by their beginning. The later tests follow a freed panda from its cell to its place on the
 * pile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardFixture.h"
#include "board/ShotReport.h"

namespace board_test {
namespace {

class ScoreAndPanda : public BoardTest {
protected:
    // Ends the intro and forgets its events, so that the counts in a test come from the test's own
    // calls.
    BoardPlayHost* start(int level = 3) {
        BoardPlayHost* host = makeHost(level);
        finishIntro(host->board());
        host->clearEvents();
        return host;
    }
};

TEST_F(ScoreAndPanda, APopReportsItsPointsAfterTheLabelAnimation) {
    fillRows(0, 0, 1);
    put(0, 11, 2, 0, 52);
    BoardPlayHost* host = start();
    BankLayerWalnut* board = host->board();
    // The label waits out its 0.5 s delay hidden, but its text is already set.
    board->runPorScoreAni(0, 3, 0.5f, false, {}, false);
    qe::ui::AtlasLabel* label = board->pools.scoreLabels[0].get();
    EXPECT_EQ(label->text(), "20");
    run(0.45);
    EXPECT_FALSE(label->isVisible());
    run(0.1);
    EXPECT_TRUE(label->isVisible());
    // At 1.55 s in all the points are still on their way; the report comes within the next 0.1 s,
    // a little over a second after the label appeared.
    run(1.0);
    EXPECT_EQ(host->count("slot 13"), 0);
    run(0.1);
    EXPECT_EQ(host->count("slot 13 20 0"), 1);
}

TEST_F(ScoreAndPanda, LabelsTakenAgainBeforeTheyEndStillCreditEveryPoint) {
    fillRows(0, 0, 1);
    put(0, 11, 2, 0, 52);
    put(0, 5, 2, 0, 52);
    BoardPlayHost* host = start();
    BankLayerWalnut* board = host->board();
    // 400 plain pops, then a panda's pop on the first label while the others still rise.
    for (int i = 0; i < 400; ++i) board->runPorScoreAni(0, 3, 1.0f, false, {}, false);
    board->runPorScoreAni(0, 5, 0.f, false, {}, false);
    // After 400 pops the pool has come round to its start, so the panda took label 0 and label 1
    // is next.
    EXPECT_EQ(board->pools.scoreLabelNext, 1);
    // The label now shows 510 while the 20 points it carried before are still owed.
    EXPECT_EQ(board->pools.scoreLabels[0]->text(), "510");
    run(3.0);
    // 8000 for the plain pops and 510 for the panda: reusing a label must not lose the points of
    // its earlier pop.
    EXPECT_EQ(host->score(), 400 * 20 + 510);
}

// The turn's report comes when the turn is decided, while its score labels still rise: its
// score already holds the points they bring.
TEST_F(ScoreAndPanda, AShotReportsTheScoreWithItsOwnPoints) {
    fillRows(0, 1, 2);
    put(0, 11, 1, 0, 52);
    // Every shot is red like the two rows above, so the shot is sure to find a group.
    props.bubbleOrder[0] = std::vector<int>(30, 2);
    BoardPlayHost* host = start();
    BankLayerWalnut* board = host->board();
    std::vector<ShotReport> reports;
    setShotObserver([&reports](const ShotReport& r) { reports.push_back(r); });
    fireAt({board->getPointByResponderAndAcertar(2, 5).x, 900.f});
    const bool decided = waitForTurn(host);
    // The observer holds a reference to the local vector, so it is taken away before an ASSERT can
    // leave the test.
    setShotObserver({});
    ASSERT_TRUE(decided);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GT(reports[0].popped, 2);
    // Lets the labels end; by then the host's score has caught up with the one already reported.
    run(3.0);
    EXPECT_GT(host->score(), 0);
    EXPECT_EQ(reports[0].score, host->score());
}

// What a bubble scores popped and dropped by its kind, and what it adds to the turn's pop score
// (a plain bubble's first points) and drop score (a drop counts twice towards the drop bonus).
TEST_F(ScoreAndPanda, EachKindScoresItsPointsPoppedAndDropped) {
    // l1 and l3 are the cell's kind and what it carries, as put() takes them; label is the text
    // shown, and the last two are what the turn's totals must gain.
    struct Case {
        const char* kind;
        int l1, l3;
        bool dropped;
        const char* label;
        int turnPop, turnDrop;
    };
    // A dropped plain bubble shows 30, adds 30 to the pop score and 2 x 30 = 60 to the drop score.
    // A dropped lantern shows 50 and adds 2 x 50 = 100 to the drop score, but still only a plain
    // bubble's 30 to the pop score. A panda adds nothing to the pop score either way.
    const Case cases[] = {
        {"plain", 1, 0, false, "20", 20, 0},       {"plain", 1, 0, true, "30", 30, 60},
        {"panda", 1, 52, false, "510", 0, 0},      {"panda", 1, 52, true, "510", 0, 1020},
        {"glass", 10, 0, false, "50", 0, 0},       {"glass", 10, 0, true, "50", 0, 100},
        {"lantern", 6, 0, false, "20", 20, 0},     {"lantern", 6, 0, true, "50", 30, 100},
        {"countdown", 125, 0, false, "250", 20, 0}, {"countdown", 125, 0, true, "250", 30, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.dropped ? " dropped" : " popped"));
        fillRows(0, 0, 1);
        put(0, 11, 2, 0, 52);
        put(0, 4, c.l1, 0, c.l3);
        BoardPlayHost* host = start();
        BankLayerWalnut* board = host->board();
        board->turn.turnPopScore = 0;
        board->turn.turnDropScore = 0;
        board->runPorScoreAni(0, 4, 0.f, c.dropped, {}, false);
        // The board is new in each case, so its first label is the one just used.
        EXPECT_EQ(board->pools.scoreLabels[0]->text(), c.label);
        EXPECT_EQ(board->turn.turnPopScore, c.turnPop);
        EXPECT_EQ(board->turn.turnDropScore, c.turnDrop);
        // Takes this case's host out of the scene before the next case makes its own.
        host->removeFromParent();
    }
}

// A drop after others in a row earns the turn's drop score once for each drop before it; a
// lantern's turn multiplies that by the lanterns fired, unless a death bubble went off.
TEST_F(ScoreAndPanda, TheDropBonusGrowsWithTheDropsInARow) {
    struct Case {
        int drops;
        bool lantern;
        int fired;
        bool death;
        const char* bonus;  // the bonus panel's line, or null for none
    };
    // With a drop score of 600, the first drop earns nothing, the second 600 x 1 and the third 600
    // x 2 = 1200. Three lanterns fired make the second drop 600 x 1 x 3 = 1800; with a death
    // bubble in the same turn it is 600 again.
    const Case cases[] = {
        {1, false, 0, false, nullptr},        {2, false, 0, false, "slot 17 600 0 0 0"},
        {3, false, 0, false, "slot 17 1200 0 0 0"}, {2, true, 3, false, "slot 17 1800 1 0 0"},
        {2, true, 3, true, "slot 17 600 0 0 0"},
    };
    fillRows(0, 0, 1);
    put(0, 11, 2, 0, 52);
    BoardPlayHost* host = start();
    BankLayerWalnut* board = host->board();
    // One board serves every case, so all the turn's values that the bonus depends on are set anew
    // each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drops << " drops" << (c.lantern ? ", lantern" : "") << (c.death ? ", death" : ""));
        host->clearEvents();
        board->turn.turnDropScore = 600;
        board->turn.consecutiveDrops = c.drops;
        board->turn.lanternShotResolved = c.lantern;
        board->turn.lanternFiredCount = c.fired;
        board->turn.deathSetOff = c.death;
        board->runMoscaAviaoScoreAni(5, 0, 3, 0.f, false);
        EXPECT_EQ(host->count("slot 17"), c.bonus ? 1 : 0);
        if (c.bonus) {
            EXPECT_EQ(host->count(c.bonus), 1);
        }
        // The drop score is used up even when no bonus was paid, so it cannot count again in a
        // later turn.
        EXPECT_EQ(board->turn.turnDropScore, 0);
    }
}

TEST_F(ScoreAndPanda, ABadBoonTakesTwoShotsButNeverBelowNone) {
    fillRows(0, 0, 1);
    put(0, 11, 2, 0, 52);
    put(0, 4, 1, 0, 15);
    BoardPlayHost* host = start();
    BankLayerWalnut* board = host->board();
    // One shot left against a loss of two: the count must end at 0, not at -1.
    board->setRemainingBubbleCount(1);
    board->bVisitanteRemainingCount(0, 4, 0.f, false);
    EXPECT_TRUE(board->turn.addMovesPending == false);
    // The panel hears the new count at once; the rest is checked after the animation.
    EXPECT_EQ(host->count("panel EsculturadegeloBadBoonRemainingGelo 0"), 1);
    run(3.0);
    EXPECT_EQ(board->getRemainingBubbleCount(), 0);
    // With no shots left, neither the loaded bubble nor the waiting one may still be seen.
    EXPECT_FALSE(board->shot.readyBubble->isVisible());
    EXPECT_FALSE(board->shot.waitBubbles[0]->isVisible());
    EXPECT_EQ(host->count("slot 13 50"), 1);
    EXPECT_EQ(board->bubbleAt(0, 4), nullptr);
}

TEST_F(ScoreAndPanda, ThePilePutsTheFirstPandaOnPlaceOneOrTwo) {
    EXPECT_EQ(BankLayerWalnut::pandaPileSlot(0), qe::Vec2(45, 140));
    EXPECT_EQ(BankLayerWalnut::pandaPileSlot(1), qe::Vec2(100, 140));
    EXPECT_EQ(BankLayerWalnut::pandaPileSlot(5), qe::Vec2(125, 170));
    EXPECT_EQ(BankLayerWalnut::pandaPileSlot(17), qe::Vec2(100, 260));
    EXPECT_EQ(BankLayerWalnut::pandaPileSlot(34), qe::Vec2(155, 380));
    fillRows(0, 0, 1);
    // Eight pandas, so the pile's order has eight places to hand out.
    for (int c = 0; c < 8; ++c) put(1, c, 2, 0, 52);
    for (int seed = 1; seed <= 6; ++seed) {
        // The order is drawn while the board is made, so the seed has to be set before that.
        qe::seedRandom48(seed);
        BankLayerWalnut* board = makeHost(3)->board();
        const int* order = board->attempt.pandaPileOrder;
        EXPECT_TRUE(order[0] == 1 || order[0] == 2);
        // Each of the places 1 to 8 comes up exactly once, whatever the seed.
        EXPECT_EQ(std::set<int>(order, order + 8), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

TEST_F(ScoreAndPanda, ARescueCountsAtOnceAndFliesToThePile) {
    fillRows(0, 0, 1);
    put(1, 3, 2, 0, 52);
    put(1, 7, 2, 0, 52);
    store->setBool("sound", true);
    BoardPlayHost* host = start();
    BankLayerWalnut* board = host->board();
    const qe::Vec2 p = board->getPointByResponderAndAcertar(1, 3);
    // The flight takes 0.002 s for each pixel from the cell to the target point.
    const float t = 0.002f * p.distance(board->pandaTargetPoint());
    board->boardSimboloAni(1, 3, 0.1f, {});
    // The rescue is counted before its 0.1 s delay has passed, so a level's progress does not wait
    // for the animation.
    EXPECT_EQ(board->getNormalBubbleSubPandaCount(), 1);
    EXPECT_EQ(host->count("slot 1"), 1);
    // The flying figure is kept apart from the cell's bubble, in a grid of its own.
    BlackboardBlack* figure = board->grid.pandaFigures[1][3].get();
    run(0.65 + t / 10);
    EXPECT_FALSE(figure->isVisible());
    run(0.05);
    EXPECT_TRUE(figure->isVisible());
    // With a target of 2 the order follows place s + 16 and the figure lands on place s.
    const int s = board->attempt.pandaPileOrder[0];
    // For s = 1 the depth is 150 - 17 = 133, for s = 2 it is 132.
    EXPECT_EQ(figure->localZ(), 150 - (s + 16));
    // The figure has only just set out; its arrival is reported a flight time later.
    EXPECT_EQ(host->count("slot 0"), 0);
    run(t);
    EXPECT_EQ(host->count("slot 0 1"), 1);
    run(3.0);
    EXPECT_EQ(figure->position(), BankLayerWalnut::pandaPileSlot(s));
    EXPECT_TRUE(figure->getIsFloor());
    EXPECT_EQ(host->count("slot 14"), 1);
    const auto effects = qe::Audio::shared().recorder()->effects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "pc_cho_esqueleto.wav"), effects.end());
}

TEST_F(ScoreAndPanda, ATargetBeyondThePileIsBounded) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 11; ++c) put(r, c, 1, 0, 52);
    ASSERT_EQ(record->pandaCount, 44);
    BankLayerWalnut* board = start()->board();
    // All 44 pandas are freed at the same moment, more than the pile's order has places for.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 11; ++c) board->boardSimboloAni(r, c, 0.f, {});
    run(5.0);
    EXPECT_EQ(board->getNormalBubbleSubPandaCount(), 44);
    // The index into the order stops at its last entry, while the count above still reaches 44 and
    // every figure lands.
    EXPECT_LE(board->attempt.pandaPileNext, board::kMaxTarget - 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 11; ++c) EXPECT_TRUE(board->grid.pandaFigures[r][c]->getIsFloor());
}

}  // namespace
}  // namespace board_test
