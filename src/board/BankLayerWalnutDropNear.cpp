#include "board/BankLayerWalnut.h"

#include <algorithm>
#include <bit>

// The drop search from what changed since the last one. A piece that hung before the changes
// hangs still unless it touches one: a cell beside one that lost its bubble, a cell that got
// one, or a cloud or sky lantern (which may have stopped being one). Those pieces are searched;
// every other pass flag holds.
//
// The pieces around the cells that lost a bubble and around the clouds and sky lanterns are
// searched first. What is left of the cells that got a bubble then hangs as soon as it meets
// a bubble that was there before: that bubble's piece hung at the last search and lost
// nothing since, or one of the first searches went through it (and found it hanging, as a
// loose piece is searched whole and would hold the new bubble too).
//
// A search works a row at a time on bits, a bit a column: neighbours are mutual here (each
// bubble's flag is its row's), so the cells a row's bits reach in the rows above and below
// are those bits spread by one column towards the row's shift. Clouds and sky lanterns only
// ever leave the board (none is made in play), so their columns are known from the last
// search and the cells that got a bubble; the search reads no bubble.

namespace {

constexpr std::uint16_t kRowBits = (1u << board::kCols) - 1u;

// The columns a row's cells touch in the row above or below.
std::uint16_t spread(std::uint16_t bits, bool unshifted) {
    return static_cast<std::uint16_t>((unshifted ? bits | bits >> 1 : bits | bits << 1) & kRowBits);
}

// The cells of `occupied` joined to `bits` along the row.
std::uint16_t alongRow(std::uint16_t bits, std::uint16_t occupied) {
    for (;;) {
        const auto grown = static_cast<std::uint16_t>((bits | ((bits << 1 | bits >> 1) & occupied)) & kRowBits);
        if (grown == bits) return bits;
        bits = grown;
    }
}

}  // namespace

std::uint16_t BankLayerWalnut::occupiedColumns(int row) const {
    return row < 0 || row >= board::kRows ? 0 : drop.occupied[row];
}

std::uint16_t BankLayerWalnut::reachedInDrop(int row) const {
    return drop.dropRowStamps[row] == drop.dropStamp ? drop.dropReached[row] : 0;
}

void BankLayerWalnut::markAnchoredNear() {
    drop.dropStamp += 1;
    auto isAnchorKind = [this](const board::Cell& cell) {
        const BlackboardBlack* b = bubbleAt(cell.row, cell.col);
        return b && (b->getType() == BUBBLE_CLOUD || b->getSubType() == BUBBLE_SUB_SKY_LANTERN);
    };
    for (const board::Cell& f : drop.filled)
        if (isAnchorKind(f) && std::find(drop.anchors.begin(), drop.anchors.end(), f) == drop.anchors.end())
            drop.anchors.push_back(f);
    std::erase_if(drop.anchors, [&](const board::Cell& a) { return !isAnchorKind(a); });
    for (const board::Cell& a : drop.anchors) {
        const auto bit = static_cast<std::uint16_t>(1u << a.col);
        if (grid.cells[a.row][a.col]->getType() == BUBBLE_CLOUD) drop.cloudColumns[a.row] |= bit;
        else drop.lanternColumns[a.row] |= bit;
    }

    drop.seeds.clear();
    for (const board::Cell& v : drop.vacated) {
        board::Cell around[6];
        neighbours(v.row, v.col, rowUnshifted(v.row), around);
        for (const board::Cell& n : around)
            if (bubbleAt(n.row, n.col)) drop.seeds.push_back(n);
    }
    for (const board::Cell& a : drop.anchors) drop.seeds.push_back(a);
    for (const board::Cell& f : drop.filled)
        if (bubbleAt(f.row, f.col)) drop.filledColumns[f.row] = static_cast<std::uint16_t>(drop.filledColumns[f.row] | 1u << f.col);

    auto unreached = [this](const board::Cell& cell) { return (reachedInDrop(cell.row) >> cell.col & 1u) == 0; };
    for (const board::Cell& seed : drop.seeds)
        if (unreached(seed)) searchPiece(seed, false);
    for (const board::Cell& f : drop.filled)
        if (bubbleAt(f.row, f.col) && unreached(f)) searchPiece(f, true);
    for (const board::Cell& a : drop.anchors) drop.cloudColumns[a.row] = drop.lanternColumns[a.row] = 0;
    for (const board::Cell& f : drop.filled) drop.filledColumns[f.row] = 0;
}

void BankLayerWalnut::searchPiece(board::Cell start, bool oldHolds) {
    // Rows are taken from a stack, the row above pushed last: the way up comes first, and
    // the search stops at the first anchor. A piece searched to its end without one is loose.
    drop.searchStamp += 1;
    drop.searchRows.clear();
    drop.pendingRows.clear();
    auto reach = [this](int row, std::uint16_t bits) {
        if (drop.searchRowStamps[row] != drop.searchStamp) {
            drop.searchRowStamps[row] = drop.searchStamp;
            drop.searchReached[row] = 0;
            drop.searchExpanded[row] = 0;
            drop.searchRows.push_back(row);
        }
        const auto added = static_cast<std::uint16_t>(bits & ~drop.searchReached[row]);
        if (added == 0) return;
        drop.searchReached[row] |= added;
        drop.pendingRows.push_back(row);
    };
    reach(start.row, static_cast<std::uint16_t>(1u << start.col));
    bool anchored = false;
    bool skyLantern = false;
    bool other = false;
    const int lastInUse = lastRowInUse();
    while (!drop.pendingRows.empty() && !anchored) {
        const int row = drop.pendingRows.back();
        drop.pendingRows.pop_back();
        const std::uint16_t here = occupiedColumns(row);
        const std::uint16_t bits = alongRow(drop.searchReached[row], here);
        drop.searchReached[row] = bits;
        const auto fresh = static_cast<std::uint16_t>(bits & ~drop.searchExpanded[row]);
        if (fresh == 0) continue;
        drop.searchExpanded[row] = bits;
        // A piece an earlier search reached is anchored: a loose one was searched whole, and
        // this cell would be in it.
        if (row == 0 || (reachedInDrop(row) & fresh) != 0 || (oldHolds && (fresh & ~drop.filledColumns[row]) != 0)) {
            anchored = true;
            break;
        }
        const bool unshifted = rowUnshifted(row);
        const std::uint16_t above = occupiedColumns(row - 1);
        const std::uint16_t below = occupiedColumns(row + 1);
        if (row <= lastInUse) {
            if (fresh & drop.lanternColumns[row]) skyLantern = true;
            for (std::uint16_t clouds = fresh & drop.cloudColumns[row]; clouds != 0 && !anchored; clouds &= clouds - 1) {
                const auto cloud = static_cast<std::uint16_t>(clouds & -clouds);
                const auto sides = static_cast<std::uint16_t>((cloud << 1 | cloud >> 1) & kRowBits);
                anchored = (here & sides) || (above & spread(cloud, unshifted)) || (below & spread(cloud, unshifted));
            }
        }
        if (fresh & ~drop.lanternColumns[row]) other = true;
        if (anchored || (skyLantern && other)) {
            anchored = true;
            break;
        }
        const std::uint16_t touched = spread(fresh, unshifted);
        if (const auto down = static_cast<std::uint16_t>(touched & below)) reach(row + 1, down);
        if (const auto up = static_cast<std::uint16_t>(touched & above)) reach(row - 1, up);
    }

    for (int row : drop.searchRows) {
        const std::uint16_t bits = drop.searchReached[row];
        if (drop.dropRowStamps[row] != drop.dropStamp) {
            drop.dropRowStamps[row] = drop.dropStamp;
            drop.dropReached[row] = 0;
        }
        drop.dropReached[row] |= bits;
        if (anchored) continue;
        for (std::uint16_t left = bits; left != 0; left &= left - 1) {
            const int col = std::countr_zero(left);
            grid.cells[row][col]->setIsPass(false);
            drop.loose.push_back({row, col});
        }
    }
    // The bubbles that came take the piece's answer; the others of an anchored piece already
    // tell it.
    if (anchored)
        for (const board::Cell& f : drop.filled)
            if (drop.searchRowStamps[f.row] == drop.searchStamp && (drop.searchReached[f.row] >> f.col & 1u) != 0)
                if (BlackboardBlack* b = bubbleAt(f.row, f.col)) b->setIsPass(true);
}
