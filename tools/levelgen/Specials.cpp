/*
 * Puts special pieces on a board whose shape already exists. The placers gather cells that
 * Draft::plain accepts, most often narrowed by a zone or an extra condition, pick among them at
 * random and overwrite l1, l2 or l3. The cells are gathered afresh on each call, so what one
 * placer writes can narrow the choice of the next. When cells run out, fewer pieces are placed and
 * the caller is not told.
 */
#include "Draft.h"

#include <algorithm>
#include <map>

namespace levelgen {
namespace {

using levels::Step;

// layChain draws with a fixed 13, the length of this list, so the two must change together.
constexpr int kCoverPlaceholders[] = {28, 29, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};

std::vector<Cell> plainIn(const Draft& d, Zone zone, const std::function<bool(int, int)>& extra = {}) {
    const int low = d.lowestRow();
    return d.cells([&](int r, int c) { return d.plain(r, c) && inZone(r, zone, low) && (!extra || extra(r, c)); });
}

int emptyNeighbours(const Draft& d, Cell cell) {
    int n = 0;
    for (Cell x : d.neighbours(cell)) n += !d.filled(x.row, x.col);
    return n;
}

struct ChainTemplate {
    int family;
    Step direction;  // from the first listed piece to the last
    int first, link, last;
};

// Pieces along the walking direction: the ends a popped link reaches, and its links.
const ChainTemplate kTemplates[] = {
    {20, Step::Right, 36, 20, 39},   {20, Step::Right, 17, 20, 17},   {20, Step::Right, 36, 20, 17},
    {45, Step::Right, 17, 45, 39},   {48, Step::Right, 36, 48, 17},
    {21, Step::DownRight, 37, 21, 40}, {21, Step::DownRight, 18, 21, 18},
    {46, Step::DownRight, 18, 46, 40}, {49, Step::DownRight, 37, 49, 18},
    {22, Step::UpRight, 38, 22, 41}, {22, Step::UpRight, 19, 22, 19},
    {47, Step::UpRight, 19, 47, 41}, {50, Step::UpRight, 38, 50, 19},
};

// Tries plain cells in random order as the start of a straight path: links 3 needs 5 cells, two
// ends and three links. Nothing is written until a whole path fits, so false leaves the board as
// it was.
bool layChain(Draft& d, const ChainTemplate& t, int links, Rng& rng) {
    auto starts = d.cells([&](int r, int c) { return d.plain(r, c); });
    rng.shuffle(starts);
    for (Cell start : starts) {
        std::vector<Cell> path{start};
        for (int i = 0; i < links + 1; ++i) {
            const Cell n = levels::step(path.back(), t.direction, d.parity);
            if (!d.usable(n.row, n.col) || !d.plain(n.row, n.col)) break;
            path.push_back(n);
        }
        if (static_cast<int>(path.size()) != links + 2) continue;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Cell x = path[i];
            // Read before l1 is overwritten, since l2 may take this value over. A colour is kept
            // there with an 80 percent chance; otherwise a placeholder is drawn.
            const int was = d.l1[x.row][x.col];
            const bool literal = levels::isColour(was) && rng.chance(80);
            d.l2[x.row][x.col] = literal ? was : kCoverPlaceholders[rng.below(13)];
            d.l1[x.row][x.col] = i == 0 ? t.first : i + 1 == path.size() ? t.last : t.link;
        }
        return true;
    }
    return false;
}

}  // namespace

void placeObjects(Draft& d, const std::vector<int>& values, int count, Zone zone, Rng& rng) {
    // The first value decides for the whole list, so values must not be empty.
    const bool smoke = levels::isSmoke(values.front());
    auto spots = plainIn(d, zone, [&](int r, int c) {
        // A smoke cover spreads over its neighbours: keep it off the edges.
        return !smoke || (r >= 1 && c >= 1 && c <= Draft::C - 3);
    });
    rng.shuffle(spots);
    for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i)
        d.l1[spots[i].row][spots[i].col] = values[static_cast<std::size_t>(rng.below(static_cast<int>(values.size())))];
}

void placeChains(Draft& d, const std::vector<int>& families, int count, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        // Each family needs a row in kTemplates, because pick cannot draw from an empty list.
        const int family = rng.pick(families);
        std::vector<const ChainTemplate*> options;
        for (const ChainTemplate& t : kTemplates)
            if (t.family == family) options.push_back(&t);
        const ChainTemplate& t = *rng.pick(options);
        const int links = rng.range(1, t.direction == Step::Right ? 5 : 3);
        // Falls back to shorter chains: 3 links, then 2, then 1. If even that fits nowhere, this
        // chain is skipped.
        for (int len = links; len >= 1; --len)
            if (layChain(d, t, len, rng)) break;
    }
}

void placeSubTypes(Draft& d, const std::vector<int>& values, int count, Zone zone, Rng& rng,
                   const std::function<bool(int, int)>& extra) {
    auto spots = plainIn(d, zone, extra);
    rng.shuffle(spots);
    for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i)
        d.l3[spots[i].row][spots[i].col] = values[static_cast<std::size_t>(rng.below(static_cast<int>(values.size())))];
}

void placeLeafPlants(Draft& d, int count, Rng& rng) {
    const int low = d.lowestRow();
    auto spots = plainIn(d, Zone::Any, [&](int r, int c) {
        if (r < low - 8) return false;
        int room = 0;
        for (Cell n : d.neighbours({r, c})) room += d.plain(n.row, n.col);
        return room >= 2;
    });
    rng.shuffle(spots);
    for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i) {
        const Cell p = spots[i];
        // An earlier plant may have changed this cell since the list was made, by taking it or by
        // growing a neighbour there. A skipped cell still uses up one of count.
        if (!d.plain(p.row, p.col)) continue;
        d.l1[p.row][p.col] = 116;
        // Some plants start with a grown two-leaf neighbour.
        for (Cell n : d.neighbours(p))
            if (d.plain(n.row, n.col) && rng.chance(25)) d.l3[n.row][n.col] = 89;
    }
}

void placePandas(Draft& d, int count, Rng& rng) {
    // Pandas sit in the upper half, where the board hangs: a shot into the lower rows drops
    // only what hangs below it, so a panda has to be dug out or cut loose from above.
    const Zone zone = Zone::Upper;
    auto apart = [&](int r, int c) {
        for (Cell n : d.neighbours({r, c}))
            if (d.l3[n.row][n.col] == 52) return false;
        return true;
    };
    // Each pass loosens the rules for the pandas still left over: first the upper half without row
    // 0 and with no panda next door, then any zone but still apart, then any plain cell.
    for (int pass = 0; pass < 3 && count > 0; ++pass) {
        auto spots = pass == 0   ? plainIn(d, zone, [&](int r, int c) { return r > 0 && apart(r, c); })
                     : pass == 1 ? plainIn(d, Zone::Any, apart)
                                 : plainIn(d, Zone::Any);
        rng.shuffle(spots);
        for (Cell s : spots) {
            if (count == 0) break;
            // The list predates this pass's own pandas, so the distance is tested again.
            if (pass < 2 && !apart(s.row, s.col)) continue;
            d.l3[s.row][s.col] = 52;
            --count;
        }
    }
}

void placeCannons(Draft& d, unsigned types, Rng& rng) {
    const int low = d.lowestRow();
    for (int k = 0; k < 6; ++k) {
        // Bit k asks for piece 79 + k, so types 5 places 79 and 81.
        if (!(types & (1u << k))) continue;
        auto spots = plainIn(d, Zone::Any, [&](int r, int c) { return r >= 1 && r >= low - 7 && emptyNeighbours(d, {r, c}) == 0; });
        if (spots.empty()) spots = plainIn(d, Zone::Any, [&](int r, int) { return r >= 1; });
        // Nothing was placed since the search, so the remaining types would find no cell either.
        if (spots.empty()) return;
        const Cell s = rng.pick(spots);
        d.l1[s.row][s.col] = 79 + k;
    }
}

void placeGiftBags(Draft& d, unsigned kinds, int count, Rng& rng) {
    std::vector<int> bags;
    for (int k = 0; k < 4; ++k)
        if (kinds & (1u << k)) bags.push_back(66 + k);
    auto spots = plainIn(d, Zone::Middle);
    if (static_cast<int>(spots.size()) < static_cast<int>(bags.size())) spots = plainIn(d, Zone::Any);
    rng.shuffle(spots);
    // Makes room for each requested kind once: kinds 5 gives bags 66 and 68, and a count of 1
    // becomes 2. Bags beyond that are drawn at random.
    count = std::max(count, static_cast<int>(bags.size()));
    for (int i = 0; i < count && i < static_cast<int>(spots.size()); ++i)
        d.l1[spots[i].row][spots[i].col] = i < static_cast<int>(bags.size()) ? bags[i] : rng.pick(bags);
}

void placeElfMarkers(Draft& d, const std::vector<int>& values, int count, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        // Counted anew for each marker, because the previous one replaced a bubble. Only a colour
        // with more than 2 bubbles in l1 gives one up, so at least 2 remain.
        std::map<int, int> literals;
        for (int r = 0; r < Draft::R; ++r)
            for (int c = 0; c < Draft::C; ++c)
                if (levels::isColour(d.l1[r][c])) ++literals[d.l1[r][c]];
        auto spots = plainIn(d, Zone::Any, [&](int r, int c) {
            return levels::isColour(d.l1[r][c]) && literals[d.l1[r][c]] > 2;
        });
        if (spots.empty()) return;
        const Cell s = rng.pick(spots);
        // Values rotate without a draw: at level 7 with three values, the markers take indexes 1,
        // 2 and 0.
        d.l1[s.row][s.col] = values[static_cast<std::size_t>((d.level + i) % static_cast<int>(values.size()))];
    }
}

}  // namespace levelgen
