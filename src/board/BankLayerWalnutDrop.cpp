/*
 * Each update takes up a waiting drop request, at most one per turn, works out which bubbles are
 * loose and hands over to downBubble. The whole-board search floods pass flags out from the
 * anchors and lists the unflagged bubbles in drop.loose. It also records occupancy bits and anchor
 * cells, so that a later search can start from the vacated and filled cells. Pass flags must
 * therefore survive from one search to the next.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>
#include <vector>

// The drop search: which bubbles still hang from an anchor. A bubble hangs when its piece
// (the bubbles it connects to) holds a bubble of the top row, a cloud with a neighbour, or a
// sky lantern together with a bubble that is no sky lantern; every other bubble falls.

void BankLayerWalnut::updateBagaDown(float) {
    if (turn.dropRequested) OusarDownBubble();
    turn.popSoundTicks += 1;
}

void BankLayerWalnut::resetAllPass() {
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (BlackboardBlack* b = grid.cells[r][c].get()) {
                b->setIsPass(false);
                b->setIsMove(false);
            }
}

// The pass flag doubles as the visited mark, so a piece already flagged ends the walk at its first
// cell. Stale flags would end it just as early, which is why resetAllPass runs before the first
// flood.
void BankLayerWalnut::checkAcaodegracasDown(int row, int col, bool) {
    // Depth-first over every kind of bubble; an explicit stack keeps a tall cluster safe.
    std::vector<board::Cell> pending{{row, col}};
    while (!pending.empty()) {
        const board::Cell cell = pending.back();
        pending.pop_back();
        BlackboardBlack* b = bubbleAt(cell.row, cell.col);
        if (b == nullptr || b->getIsPass()) continue;
        b->setIsPass(true);
        board::Cell around[6];
        neighbours(cell.row, cell.col, b->getFlag(), around);
        for (const board::Cell& n : around) pending.push_back(n);
    }
}

bool BankLayerWalnut::checkInteressadoConnectionBubble(int row, int col, bool flag) const {
    board::Cell around[6];
    neighbours(row, col, flag, around);
    for (const board::Cell& n : around)
        if (bubbleAt(n.row, n.col)) return true;
    return false;
}

// Tells whether the piece holds anything besides sky lanterns, without touching pass flags, since
// a piece of lanterns alone must stay unflagged. Two joined lanterns give false; with one plain
// bubble beside them the answer is true.
bool BankLayerWalnut::CanetaApenasConnectionKongmingLantern(int row, int col, bool) {
    bool other = false;
    std::vector<board::Cell> pending{{row, col}};
    std::vector<board::Cell> marked;
    while (!pending.empty()) {
        const board::Cell cell = pending.back();
        pending.pop_back();
        BlackboardBlack* b = bubbleAt(cell.row, cell.col);
        if (b == nullptr || grid.anchorMarks[cell.row][cell.col] != 0) continue;
        grid.anchorMarks[cell.row][cell.col] = 1;
        marked.push_back(cell);
        if (b->getSubType() != BUBBLE_SUB_SKY_LANTERN) other = true;
        board::Cell around[6];
        neighbours(cell.row, cell.col, b->getFlag(), around);
        for (const board::Cell& n : around) pending.push_back(n);
    }
    // The marks are shared scratch space: left set, they would make the next lantern's walk skip
    // these cells.
    for (const board::Cell& cell : marked) grid.anchorMarks[cell.row][cell.col] = 0;
    return other;
}

void BankLayerWalnut::OusarDownBubble() {
    turn.dropRequested = false;
    // The request is already cleared here, so a second one in the same turn is discarded, not
    // postponed.
    if (turn.dropDoneThisTurn) return;
    turn.dropDoneThisTurn = true;
    markAnchoredBubbles();
    downBubble();
}

void BankLayerWalnut::markAnchoredBubbles() {
    drop.loose.clear();
    // A search clears the ripple marks of the rows in use, as resetAllPass does.
    std::erase_if(drop.moved, [this](const board::Cell& cell) {
        if (cell.row > lastRowInUse()) return false;
        if (BlackboardBlack* b = grid.cells[cell.row][cell.col].get()) b->setIsMove(false);
        return true;
    });
    // The near search trusts the flags of an earlier search, so the first search has to cover the
    // whole board.
    if (attempt.levelWon || !drop.anchorsKnown) markAnchoredWholeBoard();
    else markAnchoredNear();
    drop.vacated.clear();
    drop.filled.clear();
    drop.anchorsKnown = true;
}

void BankLayerWalnut::markAnchoredWholeBoard() {
    resetAllPass();
    // After a win no flood runs, so every bubble in the rows in use stays unflagged and ends up in
    // drop.loose.
    if (!attempt.levelWon) {
        for (int c = 0; c < board::kCols; ++c)
            if (BlackboardBlack* b = grid.cells[0][c].get()) checkAcaodegracasDown(0, c, b->getFlag());
        if (presence.clouds || presence.skyLanterns)
            for (int r = 0; r <= lastRowInUse(); ++r)
                for (int c = 0; c < board::kCols; ++c) {
                    BlackboardBlack* b = grid.cells[r][c].get();
                    if (b == nullptr || !checkInteressadoConnectionBubble(r, c, b->getFlag())) continue;
                    if (b->getType() == BUBBLE_CLOUD) {
                        checkObrigadoConnectionCloud(r, c, b->getFlag());
                    } else if (b->getSubType() == BUBBLE_SUB_SKY_LANTERN) {
                        if (CanetaApenasConnectionKongmingLantern(r, c, b->getFlag())) checkAcaodegracasDown(r, c, b->getFlag());
                    }
                }
    }
    drop.anchors.clear();
    // Bit c stands for column c: a row with bubbles in columns 0 and 3 is stored as 1 + 8 = 9.
    for (int r = 0; r < board::kRows; ++r) {
        std::uint16_t bits = 0;
        for (int c = 0; c < board::kCols; ++c)
            if (grid.cells[r][c]) bits = static_cast<std::uint16_t>(bits | 1u << c);
        drop.occupied[r] = bits;
    }
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (const BlackboardBlack* b = grid.cells[r][c].get()) {
                if (!b->getIsPass()) drop.loose.push_back({r, c});
                if (b->getType() == BUBBLE_CLOUD || b->getSubType() == BUBBLE_SUB_SKY_LANTERN) drop.anchors.push_back({r, c});
            }
}

