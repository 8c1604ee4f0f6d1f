/*
 * Runs the boosters that act on the whole board: removers that turn targets to glass, extra shots,
 * and the lightning. Each test puts its special cells into the record, starts a board from it,
 * calls the booster's handler and, where the effect is delayed, steps virtual time before reading
 * the result. Tables of cases start each round from a blank record, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "BoardFixture.h"

namespace board_test {
namespace {

class BoardBoosters : public BoardTest {
protected:
    // Only empty cells are filled, so a test must put its special cells first. The corner at (0,
    // 11) is the exception: it is overwritten with the green panda.
    BankLayerWalnut* ready(int last = 3) {
        fillAroundPanda(last);
        return startBoard(&host_);
    }
    static int count(const BankLayerWalnut* board) { return static_cast<int>(occupiedCells(board).size()); }
    BoardPlayHost* host_ = nullptr;
};

// Two targets far apart show that a remover takes every match, not just the first. The second
// attempt runs on a new board and must work again, so the limit of one use belongs to the attempt
// and isn't kept beyond it.
TEST_F(BoardBoosters, EachRemoverTurnsItsTargetsToGlassOncePerAttempt) {
    struct Case {
        const char* name;
        int l1, l3;
        void (BankLayerWalnut::*remover)();
    };
    const Case cases[] = {
        {"anti bad boon", BUBBLE_BLUE, BUBBLE_SUB_BADBOON, &BankLayerWalnut::onBtnBadBoon},
        {"anti death", BUBBLE_DEATH, 0, &BankLayerWalnut::onBtnDeath},
        {"anti dark, a dark bubble", BUBBLE_DARK, 0, &BankLayerWalnut::ParqueBtnDarkPowers},
        {"anti dark, a countdown", BUBBLE_COUNTDOWN_FIRST, 0, &BankLayerWalnut::ParqueBtnDarkPowers},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int attempt = 0; attempt < 2; ++attempt) {
            freshRecord();
            put(2, 3, k.l1, 0, k.l3);
            put(3, 8, k.l1, 0, k.l3);
            BankLayerWalnut* board = ready();
            (board->*k.remover)();
            run(1.5);
            for (auto [r, c] : {std::pair{2, 3}, std::pair{3, 8}}) {
                BlackboardBlack* b = board->bubbleAt(r, c);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->getType(), BUBBLE_GLASS);
                EXPECT_EQ(b->getSubType(), BUBBLE_NONE);
                EXPECT_TRUE(b->isVisible());
            }
            // A second use in the same attempt does nothing.
            board->changeBubble(board->bubbleAt(2, 3), k.l1);
            (board->*k.remover)();
            // Waits as long as the first use took, so that a delayed change to glass would be
            // caught.
            run(1.5);
            EXPECT_EQ(board->bubbleAt(2, 3)->getType(), k.l1);
        }
    }
}

// The code picks the amount, the delay, the display and the rainbow; for code 0 the stored version
// also matters, giving 5 shots at 12 but 10 at 3.
TEST_F(BoardBoosters, ExtraShotsCreditByTheirCode) {
    struct Case {
        int code;
        int version;
        double credited;  // seconds until the shots are there
        int added;
        bool display;
        bool rainbow;
    };
    const Case cases[] = {
        {-2, 12, 0.5, 3, false, false}, {-1, 12, 2.0, 3, true, false}, {0, 12, 2.0, 5, true, false},
        {0, 3, 2.0, 10, true, false},   {1, 12, 2.0, 5, true, true},   {2, 3, 2.0, 10, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        freshRecord();
        // Stored before the board is created, so the board sees it from the start.
        store->setInt("versions", k.version);
        BankLayerWalnut* board = ready();
        const int before = board->getRemainingBubbleCount();
        const int children = static_cast<int>(board->children().size());
        board->onBtnAddPalacio(k.code);
        EXPECT_TRUE(board->tools.shotsBeingAdded);
        EXPECT_FALSE(board->isTouchEnabled());
        // The display is detected only as a rise in the board's child count, read before any frame
        // runs.
        EXPECT_EQ(static_cast<int>(board->children().size()) > children, k.display);
        // Brackets the moment of credit: for a delay of 2.0 s the count is unchanged at 1.9 s and
        // raised at 2.1 s. Touches are checked 0.8 s later, as they return after the shots do.
        run(k.credited - 0.1);
        EXPECT_EQ(board->getRemainingBubbleCount(), before);
        run(0.2);
        EXPECT_EQ(board->getRemainingBubbleCount(), before + k.added);
        EXPECT_EQ(board->shot.readyBubble->getType() == BUBBLE_RAINBOW, k.rainbow);
        run(0.8);
        EXPECT_FALSE(board->tools.shotsBeingAdded);
        EXPECT_TRUE(board->isTouchEnabled());
        EXPECT_EQ(host_->count("panel showAddAtuacaoCountOutro " + std::to_string(k.added)), 1);
    }
}

// The burst is endless and entered in the pool by hand, so it could not stop by itself. The
// handler shortens its duration to 0.01 s instead of removing it, and does so within the call, as
// no frame is run here.
TEST_F(BoardBoosters, ExtraShotsEndARunningDeathBurst) {
    BankLayerWalnut* board = ready();
    qe::ParticleSystem* burst = board->addParticle("pt_fru_.plist", {300, 600}, 10);
    burst->setDuration(qe::ParticleSystem::kEndless);
    board->pools.deathBursts[0] = burst;
    board->pools.deathBurstCount = 1;
    board->turn.deathSetOff = true;
    board->onBtnAddPalacio(0);
    EXPECT_FALSE(board->turn.deathSetOff);
    EXPECT_EQ(board->pools.deathBurstCount, 0);
    EXPECT_FLOAT_EQ(burst->duration(), 0.01f);
}

TEST_F(BoardBoosters, TheLightningStrikesAtMostEightBubblesOfTheLowestRowsAndSparesTheProtected) {
    struct Case {
        int rows;  // rows of blue under the protected row
        int struck;
    };
    // With no extra rows, the five unprotected cells of row 0 are all struck, the panda's corner
    // among them. With two more rows there are over twenty candidates, and the cap of 8 applies.
    for (const Case k : {Case{0, 5}, Case{2, 8}}) {
        SCOPED_TRACE(k.rows);
        freshRecord();
        // Row 0 of protected kinds but five blue cells; k.rows more rows of blue below.
        const int protectedKinds[] = {BUBBLE_STONE, BUBBLE_DEATH, BUBBLE_DARK, BUBBLE_GIFT_BAG_FIRST, BUBBLE_STONE, BUBBLE_DEATH, BUBBLE_DARK};
        for (int c = 0; c < 7; ++c) put(0, c, protectedKinds[c]);
        for (int c = 7; c < 12; ++c) put(0, c, BUBBLE_BLUE);
        BankLayerWalnut* board = ready(k.rows);
        const int before = count(board);
        board->showLightningCenoura();
        // A struck bubble may have left the grid or still be in it with its pass flag off, so both
        // kinds are added up.
        int released = 0;
        for (int r = 0; r <= k.rows; ++r)
            for (int c = 0; c < 12; ++c)
                if (BlackboardBlack* b = board->bubbleAt(r, c); b && !b->getIsPass()) ++released;
        EXPECT_EQ(before - count(board) + released, k.struck) << "struck cells leave at once or fall";
        for (int c = 0; c < 7; ++c) EXPECT_NE(board->bubbleAt(0, c), nullptr) << c;
        EXPECT_TRUE(board->turn.chainStarted);
    }
}

// Stone everywhere else leaves the lantern and the panda as the only cells to strike. The turn's
// end must not start with the strike itself: the chain flag is false right after the call and true
// within half a second, once the lantern has gone off.
TEST_F(BoardBoosters, ALightningStrikeOnALanternLeavesTheEndToTheLantern) {
    put(0, 3, BUBBLE_FIRE_LANTERN);
    BankLayerWalnut* board = ready(0);
    // Only the lantern and the panda's row are there; every strike lands in row 0.
    for (int c = 0; c < 12; ++c)
        if (c != 3 && c != 11) board->bubbleAt(0, c)->setType(BUBBLE_STONE);
    board->showLightningCenoura();
    EXPECT_TRUE(board->turn.chainedLanternFired);
    EXPECT_FALSE(board->turn.chainStarted);
    run(0.5);
    EXPECT_TRUE(board->turn.chainStarted) << "the fire lantern's blast ended the turn";
}

}  // namespace
}  // namespace board_test
