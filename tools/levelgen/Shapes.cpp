/*
 * Decides which cells of a board hold a bubble, and supplies Draft queries about cells and rows.
 * buildShape draws one of several outline functions, which marks cells in a Mask; the mask is
 * copied to l1 as 1 or 0, and keepAnchored then clears what is not connected to row 0. An outline
 * that ends up too short or too thin is drawn again. The outlines share one Rng, so adding or
 * removing a draw shifts the results of those after it.
 */
#include "Draft.h"

#include <algorithm>

namespace levelgen {
namespace {

using Mask = bool[Draft::R][Draft::C];

int usableCols(const Draft& d, int r) { return d.unshifted(r) ? Draft::C : Draft::C - 1; }

// Clips to the row's usable columns, so callers may pass ranges that overrun either side.
void fillRow(const Draft& d, Mask& m, int r, int from, int to) {
    for (int c = std::max(0, from); c <= std::min(to, usableCols(d, r) - 1); ++c) m[r][c] = true;
}

void block(const Draft& d, Mask& m, int rows, Rng& rng) {
    const int holes = rng.range(0, 8);
    for (int r = 0; r < rows; ++r) fillRow(d, m, r, 0, Draft::C - 1);
    // Rows 0 and 1 stay solid, so holes cannot cut the board off at its top.
    for (int r = 2; r < rows; ++r)
        for (int c = 0; c < usableCols(d, r); ++c)
            if (rng.chance(holes)) m[r][c] = false;
}

// Rows narrow (or widen) linearly between a top and a bottom width, centred.
void taper(const Draft& d, Mask& m, int rows, int topWidth, int bottomWidth) {
    for (int r = 0; r < rows; ++r) {
        // Dividing by rows - 1 makes the last row's width exactly bottomWidth: from 12 to 4 over 9
        // rows, row 4 is 12 - 8 * 4 / 8 = 8 wide.
        const int width = topWidth + (bottomWidth - topWidth) * r / std::max(1, rows - 1);
        const int cols = usableCols(d, r);
        const int w = std::clamp(width, 2, cols);
        const int from = (cols - w) / 2;
        fillRow(d, m, r, from, from + w - 1);
    }
}

void hourglass(const Draft& d, Mask& m, int rows, Rng& rng) {
    const int waist = rng.range(3, 6);
    for (int r = 0; r < rows; ++r) {
        const int half = std::max(1, rows / 2);
        const int dist = std::abs(r - half);
        const int cols = usableCols(d, r);
        // Full width where dist equals half, the waist where it is 0. With 10 rows, waist 4 and 12
        // columns, row 9 is 4 + 8 * 4 / 5 = 10 wide.
        const int w = std::clamp(waist + (cols - waist) * dist / half, 2, cols);
        const int from = (cols - w) / 2;
        fillRow(d, m, r, from, from + w - 1);
    }
}

void columns(const Draft& d, Mask& m, int rows, Rng& rng) {
    const int width = rng.range(2, 3), gap = rng.range(1, 2);
    const int top = rng.range(1, 3);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < usableCols(d, r); ++c)
            m[r][c] = r < top || (c % (width + gap)) < width;
}

void diamonds(const Draft& d, Mask& m, int rows, Rng& rng) {
    const int spacing = rng.range(4, 6);
    for (int r = 0; r < rows; ++r) fillRow(d, m, r, 0, Draft::C - 1);
    // Starting at row 3 leaves rows 0 and 1 whole even when neighbours are removed. Centres begin
    // at column 2 or 4 by turns: with spacing 5, rows 3, 8 and 13 begin at 2, 4 and 2.
    for (int cr = 3; cr < rows - 1; cr += spacing)
        for (int cc = 2 + (cr / spacing) % 2 * 2; cc < Draft::C - 2; cc += spacing) {
            m[cr][cc] = false;
            for (Cell n : d.neighbours({cr, cc}))
                if (rng.chance(60)) m[n.row][n.col] = false;
        }
}

void mirrored(const Draft& d, Mask& m, int rows, Rng& rng) {
    const int density = rng.range(70, 90);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < usableCols(d, r); ++c) {
            const int mc = d.mirrorCol(r, c);
            // Columns run left to right, so a mirror column to the left is already decided and is
            // copied without a draw.
            if (mc < c) m[r][c] = m[r][mc];
            else m[r][c] = r == 0 || rng.chance(density);
        }
}

void hanging(const Draft& d, Mask& m, int rows, Rng& rng) {
    const int top = rng.range(2, 3);
    for (int r = 0; r < top; ++r) fillRow(d, m, r, 0, Draft::C - 1);
    for (int c = 0; c < Draft::C;) {
        const int w = rng.range(2, 4);
        // rows is at least 4 and top at most 3, so the lower bound cannot exceed rows.
        const int len = rng.range(std::max(top + 1, rows * 2 / 3), rows);
        for (int r = top; r < len; ++r) fillRow(d, m, r, c, c + w - 1);
        c += w + rng.range(1, 2);
    }
    // The longest stalactite reaches the last row.
    fillRow(d, m, rows - 1, Draft::C / 2 - 1, Draft::C / 2);
    for (int r = top; r < rows; ++r) fillRow(d, m, r, Draft::C / 2 - 1, Draft::C / 2);
}

void zigzag(const Draft& d, Mask& m, int rows, Rng& rng) {
    const int width = rng.range(6, 8), period = rng.range(6, 10);
    for (int r = 0; r < rows; ++r) {
        const int phase = r % period;
        // A triangle wave: with period 8 the band touches the left side at phase 0, the right side
        // at phase 4, and then comes back. An odd period overshoots at its turn, where fillRow
        // clips the band.
        const int offset = (phase < period / 2 ? phase : period - phase) * (Draft::C - width) / std::max(1, period / 2);
        fillRow(d, m, r, r < 2 ? 0 : offset, r < 2 ? Draft::C - 1 : offset + width - 1);
    }
}

}  // namespace

int Draft::lowestRow() const {
    for (int r = R - 1; r >= 0; --r)
        for (int c = 0; c < C; ++c)
            if (l1[r][c] || l2[r][c] || l3[r][c]) return r;
    return -1;
}

int Draft::filledCount() const {
    int n = 0;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) n += l1[r][c] != 0;
    return n;
}

std::vector<Cell> Draft::cells(const std::function<bool(int, int)>& keep) const {
    std::vector<Cell> out;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            if (usable(r, c) && keep(r, c)) out.push_back({r, c});
    return out;
}

std::vector<Cell> Draft::neighbours(Cell cell) const {
    std::vector<Cell> out;
    for (levels::Step s : levels::kAllSteps) {
        const Cell n = levels::step(cell, s, parity);
        if (usable(n.row, n.col)) out.push_back(n);
    }
    return out;
}

// Zones scale with the lowest row and overlap. For lowestRow 12, Upper is rows 0 to 6, Middle 3 to
// 10, Lower starts at 6 and Bottom at 5.
bool inZone(int row, Zone zone, int lowestRow) {
    const int low = std::max(0, lowestRow);
    switch (zone) {
        case Zone::Any: return true;
        case Zone::Upper: return row <= low / 2;
        case Zone::Middle: return row >= low / 4 && row <= low * 3 / 4 + 1;
        case Zone::Lower: return row >= low / 2;
        case Zone::Bottom: return row >= low - 7;
    }
    return true;
}

// Flood fill from the filled cells of row 0. A cell is marked when pushed, so it enters the stack
// once; whatever stays unmarked loses all three layers.
void keepAnchored(Draft& d) {
    bool seen[Draft::R][Draft::C] = {};
    std::vector<Cell> todo;
    for (int c = 0; c < Draft::C; ++c)
        if (d.filled(0, c)) {
            seen[0][c] = true;
            todo.push_back({0, c});
        }
    while (!todo.empty()) {
        const Cell cell = todo.back();
        todo.pop_back();
        for (Cell n : d.neighbours(cell))
            if (!seen[n.row][n.col] && d.filled(n.row, n.col)) {
                seen[n.row][n.col] = true;
                todo.push_back(n);
            }
    }
    for (int r = 0; r < Draft::R; ++r)
        for (int c = 0; c < Draft::C; ++c)
            if (!seen[r][c]) d.l1[r][c] = d.l2[r][c] = d.l3[r][c] = 0;
}

void buildShape(Draft& d, int rows, Rng& rng) {
    rows = std::clamp(rows, 4, Draft::R);
    // Early levels keep to plain shapes; the others join in from level 20.
    const int kinds = d.level < 20 ? 3 : 8;
    for (int attempt = 0; attempt < 8; ++attempt) {
        Mask m = {};
        switch (rng.below(kinds)) {
            case 0: block(d, m, rows, rng); break;
            case 1: taper(d, m, rows, Draft::C, rng.range(4, 8)); break;
            case 2: mirrored(d, m, rows, rng); break;
            case 3: hourglass(d, m, rows, rng); break;
            case 4: columns(d, m, rows, rng); break;
            case 5: diamonds(d, m, rows, rng); break;
            case 6: hanging(d, m, rows, rng); break;
            default: zigzag(d, m, rows, rng); break;
        }
        for (int r = 0; r < Draft::R; ++r)
            for (int c = 0; c < Draft::C; ++c) d.l1[r][c] = m[r][c] && d.usable(r, c) ? 1 : 0;
        keepAnchored(d);
        // Tested after keepAnchored, which can remove the lower part. For 12 rows the board must
        // reach row 9 and hold 60 bubbles.
        if (d.lowestRow() >= rows - 1 - rows / 6 && d.filledCount() >= rows * 5) return;
    }
    // After eight failures a block is taken without that test; its holes are at most about 8
    // percent and start below two solid rows.
    Mask m = {};
    block(d, m, rows, rng);
    for (int r = 0; r < Draft::R; ++r)
        for (int c = 0; c < Draft::C; ++c) d.l1[r][c] = m[r][c] && d.usable(r, c) ? 1 : 0;
    keepAnchored(d);
}

}  // namespace levelgen
