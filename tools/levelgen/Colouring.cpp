#include "Draft.h"

#include <algorithm>
#include <map>

namespace levelgen {
namespace {

bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

bool plainLiteral(const Draft& d, int r, int c) { return d.plain(r, c) && levels::isColour(d.l1[r][c]); }

// Size of the single-colour patch that cell (r, c) would join with this colour, counting
// only the cells coloured so far.
int patchWith(const Draft& d, const bool (&done)[Draft::R][Draft::C], Cell cell, int colour, int limit) {
    bool seen[Draft::R][Draft::C] = {};
    std::vector<Cell> todo{cell};
    seen[cell.row][cell.col] = true;
    int size = 0;
    while (!todo.empty() && size <= limit) {
        const Cell x = todo.back();
        todo.pop_back();
        ++size;
        for (Cell n : d.neighbours(x))
            if (!seen[n.row][n.col] && done[n.row][n.col] && d.l1[n.row][n.col] == colour) {
                seen[n.row][n.col] = true;
                todo.push_back(n);
            }
    }
    return size;
}

}  // namespace

void chooseColours(Draft& d, int count, const std::vector<int>& required, bool prefixSet, Rng& rng) {
    count = std::clamp(count, 3, 6);
    d.colours.clear();
    if (prefixSet) {
        d.colours.assign(boardRandomColors, boardRandomColors + count);
        return;
    }
    for (int c : required)
        if (!has(d.colours, c)) d.colours.push_back(c);
    // The four lantern colours come first; purple and cyan join as the fifth and sixth.
    std::vector<int> lanterns{1, 2, 3, 4}, extra{70, 71};
    rng.shuffle(lanterns);
    rng.shuffle(extra);
    for (int c : lanterns)
        if (static_cast<int>(d.colours.size()) < std::min(count, 4) && !has(d.colours, c)) d.colours.push_back(c);
    for (int c : extra)
        if (static_cast<int>(d.colours.size()) < count && !has(d.colours, c)) d.colours.push_back(c);
}

// Bubbles copy a neighbour's colour with the curve's cohesion, but no patch grows past the
// curve's limit, and the rows the board hangs from stay in pairs at most: otherwise one shot
// into a big patch near the top cuts the board loose and frees every panda below it.
void colourCells(Draft& d, int cohesion, int patch, Rng& rng) {
    constexpr int kAnchorRows = 2;
    constexpr int kAnchorPatch = 2;
    const bool mirror = rng.chance(40);
    bool done[Draft::R][Draft::C] = {};
    for (int r = 0; r < Draft::R; ++r)
        for (int c = 0; c < Draft::C; ++c) {
            if (!d.filled(r, c)) continue;
            const int limit = r < kAnchorRows ? kAnchorPatch : patch > 0 ? patch : Draft::R * Draft::C;
            auto fits = [&](int colour) { return patchWith(d, done, {r, c}, colour, limit) <= limit; };
            const int mc = d.mirrorCol(r, c);
            int colour = 0;
            if (mirror && mc < c && d.filled(r, mc) && fits(d.l1[r][mc])) {
                colour = d.l1[r][mc];
            } else {
                std::vector<int> near;
                for (levels::Step s : {levels::Step::UpLeft, levels::Step::UpRight, levels::Step::Left}) {
                    const Cell n = levels::step({r, c}, s, d.parity);
                    if (d.filled(n.row, n.col) && done[n.row][n.col] && levels::isColour(d.l1[n.row][n.col]))
                        near.push_back(d.l1[n.row][n.col]);
                }
                // The top row has only its left neighbour to copy: copy less there, or it runs in one colour.
                const int keep = r == 0 ? cohesion / 2 : cohesion;
                colour = !near.empty() && rng.chance(keep) ? rng.pick(near) : rng.pick(d.colours);
                if (!fits(colour)) {
                    std::vector<int> others;
                    for (int x : d.colours)
                        if (x != colour && fits(x)) others.push_back(x);
                    if (!others.empty()) colour = rng.pick(others);
                }
            }
            d.l1[r][c] = colour;
            done[r][c] = true;
        }
}

void placeRandomPlaceholders(Draft& d, const std::vector<int>& values, int count, Rng& rng) {
    auto spots = d.cells([&](int r, int c) { return plainLiteral(d, r, c); });
    rng.shuffle(spots);
    for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i)
        d.l1[spots[i].row][spots[i].col] = rng.pick(values);
}

// A group grows only to the right and downwards from its first cell, so every later cell
// touches an earlier one of the group and the whole group takes the first cell's colour.
void placeGroups(Draft& d, const std::vector<int>& values, int count, Rng& rng) {
    for (int g = 0; g < count; ++g) {
        auto seeds = d.cells([&](int r, int c) { return plainLiteral(d, r, c); });
        if (seeds.empty()) return;
        const Cell seed = rng.pick(seeds);
        std::vector<Cell> group{seed};
        const int size = rng.range(3, 6);
        for (int tries = 0; tries < 20 && static_cast<int>(group.size()) < size; ++tries) {
            const Cell from = rng.pick(group);
            const levels::Step s = rng.pick(std::vector<levels::Step>{levels::Step::Right, levels::Step::DownLeft,
                                                                      levels::Step::DownRight});
            const Cell n = levels::step(from, s, d.parity);
            if (!d.usable(n.row, n.col) || !plainLiteral(d, n.row, n.col)) continue;
            if (std::any_of(group.begin(), group.end(), [&](Cell x) { return x.row == n.row && x.col == n.col; })) continue;
            group.push_back(n);
        }
        if (group.size() < 2) continue;
        // A value no neighbour of the group holds, so two groups never touch.
        std::vector<int> free;
        for (int v : values) {
            bool clash = false;
            for (Cell x : group)
                for (Cell n : d.neighbours(x)) clash = clash || d.l1[n.row][n.col] == v;
            if (!clash) free.push_back(v);
        }
        if (free.empty()) continue;
        const int v = rng.pick(free);
        for (Cell x : group) d.l1[x.row][x.col] = v;
    }
}

void ensureColours(Draft& d, Rng& rng) {
    for (int colour : d.colours) {
        std::map<int, int> counts;
        for (int r = 0; r < Draft::R; ++r)
            for (int c = 0; c < Draft::C; ++c)
                if (levels::isColour(d.l1[r][c])) ++counts[d.l1[r][c]];
        if (counts[colour] > 0) continue;
        auto spots = d.cells([&](int r, int c) {
            const int v = d.l1[r][c];
            const bool spare = levels::isRandomPlaceholder(v) && !levels::isElfMarker(v);
            return d.filled(r, c) && d.l2[r][c] == 0 && (d.l3[r][c] == 0 || d.l3[r][c] == 52) &&
                   (spare || (levels::isColour(v) && counts[v] > 1));
        });
        if (spots.empty()) continue;
        const Cell s = rng.pick(spots);
        d.l1[s.row][s.col] = colour;
    }
}

}  // namespace levelgen
