#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/BoardReach.h"

namespace board_test {
namespace {

using Cells = std::set<std::pair<int, int>>;

// The rule on the whole board, found apart from the board's own search: a bubble stays when
// its piece holds a bubble of the top row, a cloud with a neighbour, or a sky lantern together
// with a bubble that is no sky lantern.
Cells wholeBoardKeeps(const BankLayerWalnut* board) {
    Cells keeps;
    std::set<std::pair<int, int>> seen;
    auto occupied = [board](int r, int c) { return board->bubbleAt(r, c) != nullptr; };
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            if (!occupied(r, c) || seen.count({r, c})) continue;
            std::vector<std::pair<int, int>> piece{{r, c}};
            seen.insert({r, c});
            bool top = false, cloud = false, lantern = false, other = false;
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const auto [pr, pc] = piece[i];
                const BlackboardBlack* b = board->bubbleAt(pr, pc);
                board::Cell around[6];
                BankLayerWalnut::neighbours(pr, pc, board->rowUnshifted(pr), around);
                bool neighbour = false;
                for (const board::Cell& n : around) {
                    if (!occupied(n.row, n.col)) continue;
                    neighbour = true;
                    if (seen.insert({n.row, n.col}).second) piece.push_back({n.row, n.col});
                }
                top = top || pr == 0;
                cloud = cloud || (b->getType() == BUBBLE_CLOUD && neighbour);
                (b->getSubType() == BUBBLE_SUB_SKY_LANTERN ? lantern : other) = true;
            }
            if (top || cloud || (lantern && other)) keeps.insert(piece.begin(), piece.end());
        }
    return keeps;
}

class DropSearch : public BoardTest {
protected:
    // Rows 0..13 of plain bubbles, clouds and sky lanterns with gaps, and the level's panda.
    BankLayerWalnut* randomBoard(std::mt19937& random) {
        freshRecord();
        std::uniform_int_distribution<int> percent(0, 99);
        for (int r = 0; r <= 13; ++r)
            for (int c = 0; c < (record->rowUnshifted(r) ? 12 : 11); ++c) {
                const int roll = percent(random);
                if (roll < 30) continue;
                if (roll < 36) put(r, c, BUBBLE_CLOUD);
                else if (roll < 44) put(r, c, 1 + percent(random) % 4, 0, BUBBLE_SUB_SKY_LANTERN);
                else put(r, c, 1 + percent(random) % 4);
            }
        put(0, 11, 4, 0, BUBBLE_SUB_PANDA);
        BoardPlayHost* host = makeHost(3);
        finishIntro(host->board());
        return host->board();
    }
    static void dropNow(BankLayerWalnut* board) {
        board->turn.dropDoneThisTurn = false;
        board->OusarDownBubble();
    }
};

// The board searches only from what changed since its last drop; after bubbles leave and
// come it keeps what the whole-board rule keeps, and every bubble left is marked as hanging.
TEST_F(DropSearch, TheSearchFromTheChangesKeepsWhatTheWholeBoardRuleKeeps) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> percent(0, 99);
    int fallen = 0;
    for (int round = 0; round < 16; ++round) {
        BankLayerWalnut* board = randomBoard(random);
        for (int shot = 0; shot < 8; ++shot) {
            const Cells expected = wholeBoardKeeps(board);
            const std::size_t before = occupiedCells(board).size();
            dropNow(board);
            ASSERT_TRUE(board->drop.anchorsKnown);
            const Cells kept = occupiedCells(board);
            ASSERT_EQ(kept, expected) << "round " << round << ", shot " << shot;
            if (shot > 0) fallen += static_cast<int>(before - kept.size());
            for (const auto& [r, c] : kept) ASSERT_TRUE(board->bubbleAt(r, c)->getIsPass()) << r << "," << c;

            // A few bubbles of any kind leave, as an effect takes them, and a few come, as
            // shots land (also where nothing holds them).
            std::vector<std::pair<int, int>> cells(kept.begin(), kept.end());
            std::shuffle(cells.begin(), cells.end(), random);
            for (std::size_t i = 0; i < cells.size() && i < 8; ++i)
                if (cells[i] != std::pair{0, 11}) board->reachCell(cells[i].first, cells[i].second, board::ReachRule{});
            for (int added = 0; added < 4;) {
                const int r = percent(random) % 15;
                const int c = percent(random) % 12;
                if (board->bubbleAt(r, c) || (c == 11 && !board->rowUnshifted(r))) continue;
                BlackboardBlack* b = BlackboardBlack::initWithType(1 + percent(random) % 4);
                b->setFlag(board->rowUnshifted(r));
                board->addChild(b, 1);
                board->putInCell(r, c, b);
                ++added;
            }
        }
    }
    EXPECT_GT(fallen, 100) << "bubbles fall after the changes";
}

}  // namespace
}  // namespace board_test
