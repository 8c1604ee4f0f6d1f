/*
 * Handles death, dark and dice bubbles once something sets them off. Death bubbles go in two
 * stages, a flood fill that marks the connected group and a sweep that pops the marked ones
 * outward from the origin. Dark bubbles are swept from flags set elsewhere, and the panel's
 * reaction is limited to once a turn. Dice change colour in place and are noted in the turn's
 * slots for matching again. The three queries at the end only ask whether a neighbour is of a
 * given kind.
 */
#include <cmath>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardRandom.h"
#include "engine/action/Actions.h"

// Death, dark and dice bubbles: what happens once a landing, a blast or a pop sets them off.

namespace {

float cellDistance(int r0, int c0, int r1, int c1) {
    return std::hypot(static_cast<float>(r0 - r1), static_cast<float>(c0 - c1));
}

}  // namespace

// Flood fill with its own stack instead of recursion. Nothing is marked when the start cell holds
// no death bubble.
void BankLayerWalnut::findIsDeathInimigo(int row, int col, bool flag) {
    std::vector<board::Cell> open{{row, col}};
    (void)flag;  // each cell carries its row's alignment on its bubble
    while (!open.empty()) {
        const board::Cell at = open.back();
        open.pop_back();
        BlackboardBlack* b = bubbleAt(at.row, at.col);
        // A cell can be pushed by several neighbours; the mark makes later copies drop out here,
        // which also ends the loop.
        if (b == nullptr || b->getType() != BUBBLE_DEATH || b->getIsDeath()) continue;
        b->setIsDeath(true);
        board::Cell next[6];
        neighbours(at.row, at.col, b->getFlag(), next);
        for (const board::Cell& n : next)
            if (bubbleAt(n.row, n.col) != nullptr) open.push_back(n);
    }
}

void BankLayerWalnut::FundoDeathBubble(int row, int col, bool) {
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !b->getIsDeath()) continue;
            // The type is reset before bubbleAction, so that call no longer sees a death bubble.
            b->setType(BUBBLE_NONE);
            // Three rows and four columns away is a distance of 5, which gives a delay of 0.4 s.
            bubbleAction(b, 0.08f * cellDistance(row, col, r, c), false, false);
            removeBubble(r, c);
        }
}

void BankLayerWalnut::showIngremeParticleSystem(qe::Vec2 position) {
    qe::ParticleSystem* burst = addParticle("pt_kna_gac.plist", position, 100);
    if (burst == nullptr) return;
    // Ten slots: a further burst ends the oldest one so every burst stays in reach of the board.
    const int slot = pools.deathBurstCount % 10;
    if (qe::ParticleSystem* old = pools.deathBursts[slot].get(); old && pools.deathBurstCount >= 10) old->stopEmission();
    pools.deathBursts[slot] = burst;
    pools.deathBurstCount += 1;
}

void BankLayerWalnut::deleteDarkTerraBubble(int, int, bool) {
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !b->getIsDarkPowers()) continue;
            b->setType(BUBBLE_NONE);
            addParticle("pt_ini_playground.plist", getPointByResponderAndAcertar(r, c), 100);
            b->setIsDarkPowers(false);
            b->setVisible(false);
            removeBubble(r, c);
        }
    // The check stands after the sweep: later calls in the turn still remove marked bubbles but do
    // not run the panel again. The first call runs it even if no bubble was marked.
    if (turn.darkDrainDone) return;
    turn.darkDrainDone = true;
    if (panel_) panel_->runPrefiraPowers();
}

void BankLayerWalnut::updateBubbleCertamente(int row, int col) {
    turn.diceRolledThisTurn = true;
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    const BubbleType own = b->getType();
    // A dice already in the shot's colour keeps its look, yet is still entered in a slot below.
    if (own != turn.diceShotColour) {
        BubbleType next = own;
        if (turn.diceCoin == 1) {
            next = turn.diceShotColour;
        } else {
            BubbleType list[6] = {};
            VilaBoardTypeData(list);
            BubbleType others[6] = {};
            int count = 0;
            // Only empty entries and the dice's own colour are left out. With red, yellow and
            // green on the board and a yellow dice, the draw is between red and green, and the
            // shot's colour may come up as well.
            for (BubbleType t : list)
                if (t != BUBBLE_NONE && t != own) others[count++] = t;
            // With no other colour on the board the dice keeps its own.
            if (count > 0) next = others[board_random::below(count)];
        }
        b->setType(next);
        b->setFrame(BlackboardBlack::EmbreveStringByType(next));
        showDiceAni(row, col, next);
    }
    // A slot outside the grid counts as free, and the first free one is taken.
    for (board::Cell& slot : turn.diceCells)
        if (!board::inGrid(slot)) {
            slot = {row, col};
            return;
        }
    // More dice than slots in one turn: the first seven are re-matched.
}

namespace {

template <typename Test>
bool anyNeighbour(const BankLayerWalnut& board, int row, int col, bool flag, Test test) {
    board::Cell next[6];
    BankLayerWalnut::neighbours(row, col, flag, next);
    for (const board::Cell& n : next)
        if (const BlackboardBlack* b = board.bubbleAt(n.row, n.col); b && test(b->getType())) return true;
    return false;
}

}  // namespace

bool BankLayerWalnut::PisoDeathBubbleType(int row, int col, bool flag) const {
    return anyNeighbour(*this, row, col, flag, [](BubbleType t) { return t == BUBBLE_DEATH; });
}

bool BankLayerWalnut::checkMapaPowersGloboType(int row, int col, bool flag) const {
    return anyNeighbour(*this, row, col, flag, [](BubbleType t) { return t == BUBBLE_DARK; });
}

bool BankLayerWalnut::checkCanoaBubbleType(int row, int col, bool flag) const {
    return anyNeighbour(*this, row, col, flag, [](BubbleType t) { return bubble_kind::isSmoke(t); });
}
