/*
 * Predicts what a shot would do from a private copy of the board. The constructor copies the cells
 * and the aim line's geometry, then sorts the bubbles into connected groups. A query turns a
 * direction into a landing cell, then the cell and colour into an outcome, and keeps both answers.
 * The outcome comes from the group totals and a short search around the burst where the copy
 * allows it, and otherwise from a search of the whole copy. Scratch arrays are shared between
 * queries and told apart by a stamp that grows with each fill.
 */
#include "board/BoardMoveScout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "board/BankLayerWalnut.h"

BoardMoveScout::BoardMoveScout(BankLayerWalnut* board) : board_(board) {
    const int inUse = board->lastRowInUse();
    rowSpan_ = board->grid.rowSpan;
    // Two spare rows leave room for a shot landing below the lowest bubbles, capped at the grid's
    // end: last row 9 gives 11, and 149 stays 149.
    lastRow_ = inUse + 2 < board::kRows ? inUse + 2 : board::kRows - 1;
    contactLast_ = inUse;
    const std::size_t n = static_cast<std::size_t>((lastRow_ + 1) * board::kCols);
    cells_.resize(n);
    // Ghost bubbles are left out, so their cells count as empty in the copy.
    for (int r = 0; r <= lastRow_; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (const BlackboardBlack* b = board->bubbleAt(r, c); b && b->getSubType() != BUBBLE_SUB_GHOST) {
                Cell& s = cells_[static_cast<std::size_t>(index(r, c))];
                s.type = b->getType();
                s.sub = b->getSubType();
                s.occupied = true;
                s.flag = b->getFlag();
                // One bubble whose flag disagrees with its row is enough to rule out the group
                // search: two cells might then not name each other as neighbours.
                if (s.flag != board->rowUnshifted(r)) flagsByRow_ = false;
            }

    start_ = board->shot.readyBubble ? board->shot.readyBubble->position() : board::kLauncher;
    width_ = board->settings.visibleWidth;
    top_ = board->boardTop();
    unshifted_[0] = board->rowUnshifted(0);
    unshifted_[1] = board->rowUnshifted(1);
    rowZero_ = board->rowZeroHeight();
    // Every row of the copy: a shot looked ahead can land below the rows in use.
    rowY_.resize(static_cast<std::size_t>(lastRow_ + 1));
    for (int r = 0; r <= lastRow_; ++r) rowY_[static_cast<std::size_t>(r)] = board->getPointByResponderAndAcertar(r, 0).y;
    // One bit per column, so a row's twelve cells fit in 16 bits: bubbles in columns 0 and 3 give
    // 1 + 8 = 9. The ghost test here reads the grid's shell states, not the bubble's own subtype.
    stops_.assign(static_cast<std::size_t>(contactLast_ + 1), 0);
    for (int r = 0; r <= contactLast_; ++r) {
        for (int c = 0; c < board::kCols; ++c)
            if (board->grid.cells[r][c] && board->grid.shellStates[r][c] != BUBBLE_SUB_GHOST)
                stops_[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(stops_[static_cast<std::size_t>(r)] | (1u << c));
    }
    // A column's centre depends on the row only through the row's shift, which alternates.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < board::kCols; ++c) columnX_[row][c] = board->getPointByResponderAndAcertar(row, c).x;
    // Has to follow the filling of the cells, row heights and stops, which it reads.
    indexCopy();
    takeLandings();
}

void BoardMoveScout::indexCopy() {
    // Without a row that stops it, only the top does.
    lowestStop_ = 1e30f;
    for (int r = contactLast_; r >= 0; --r)
        if (stops_[static_cast<std::size_t>(r)] != 0) {
            lowestStop_ = rowY_[static_cast<std::size_t>(r)];
            break;
        }
    const std::size_t n = cells_.size();
    // Zero never matches a live mark, because fill raises the stamp before using it.
    inShot_.assign(n, 0);
    seen_.assign(n, 0);
    searchOf_.assign(n, -1);
    groups_.clear();
    pandas_.clear();
    looseBubbles_ = 0;
    loosePandas_ = 0;
    if (flagsByRow_) findGroups();
}

// Flood fill over occupied cells. A group is anchored when it holds a bubble in row 0 or a cloud;
// the totals of the others are summed as loose, since they drop after any shot that does not
// attach them.
void BoardMoveScout::findGroups() {
    groupOf_.assign(cells_.size(), -1);
    for (int start = 0; start < static_cast<int>(cells_.size()); ++start) {
        if (!cells_[static_cast<std::size_t>(start)].occupied || groupOf_[static_cast<std::size_t>(start)] >= 0) continue;
        const int id = static_cast<int>(groups_.size());
        Group g;
        // Numbering a cell when it is pushed, not when it is popped, keeps it from being pushed
        // and counted twice.
        groupOf_[static_cast<std::size_t>(start)] = id;
        pending_.assign(1, start);
        while (!pending_.empty()) {
            const int i = pending_.back();
            pending_.pop_back();
            const Cell& s = cells_[static_cast<std::size_t>(i)];
            const int row = i / board::kCols;
            g.size += 1;
            if (row == 0 || s.type == BUBBLE_CLOUD) g.anchored = true;
            if (s.sub == BUBBLE_SUB_PANDA) {
                g.pandas += 1;
                pandas_.push_back({row, i, id});
            }
            board::Cell around[6];
            BankLayerWalnut::neighbours(row, i % board::kCols, s.flag, around);
            for (const board::Cell& a : around) {
                if (!inCopy(a.row, a.col)) continue;
                const int j = index(a.row, a.col);
                if (!cells_[static_cast<std::size_t>(j)].occupied || groupOf_[static_cast<std::size_t>(j)] >= 0) continue;
                groupOf_[static_cast<std::size_t>(j)] = id;
                pending_.push_back(j);
            }
        }
        if (!g.anchored) {
            looseBubbles_ += g.size;
            loosePandas_ += g.pandas;
        }
        // Groups are appended in the order of their ids, so an id is also the index into groups_.
        groups_.push_back(g);
    }
}

ScoutOutcome BoardMoveScout::evaluate(qe::Vec2 direction, BubbleType colour) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    // The raw bits of both floats form the key, so only an exactly repeated direction finds a kept
    // landing; a nearly equal one is marched again.
    std::memcpy(&x, &direction.x, sizeof x);
    std::memcpy(&y, &direction.y, sizeof y);
    const std::uint64_t key = (static_cast<std::uint64_t>(x) << 32) | y;
    if (const board::Cell* known = landings_.find(key)) return outcome(*known, colour);
    const board::Cell cell = landing(direction);
    landings_.insert(key, cell);
    return outcome(cell, colour);
}

ScoutOutcome BoardMoveScout::outcome(board::Cell landing, BubbleType colour) {
    // A landing outside the grid gives an outcome of zeros and is not looked up in the copy.
    if (!board::inGrid(landing)) {
        ScoutOutcome out;
        out.landing = landing;
        return out;
    }
    // The quick search needs mutual neighbours and a free landing cell in the copy; a cloud
    // shot would be an anchor of its own.
    if (!flagsByRow_ || landing.row > lastRow_ || cells_[static_cast<std::size_t>(index(landing.row, landing.col))].occupied ||
        colour == BUBBLE_CLOUD)
        return wholeBoardOutcome(landing, colour);
    // Colour in the upper 32 bits, cell index in the lower: row 3, column 5 is 3 * 12 + 5 = 41.
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(colour)) << 32 |
                              static_cast<std::uint32_t>(index(landing.row, landing.col));
    if (const ScoutOutcome* known = kept_.find(key)) return *known;
    const ScoutOutcome o = quickOutcome(landing, colour);
    kept_.insert(key, o);
    return o;
}

void BoardMoveScout::fill(board::Cell landing, BubbleType colour, std::vector<int>& group) {
    group.clear();
    // A new stamp invalidates all earlier marks without clearing the arrays.
    ++stamp_;
    const int shot = index(landing.row, landing.col);
    // The shot is not in the copy, so this stands in for its empty cell during the fill.
    const Cell shotCell{colour, BUBBLE_NONE, true, board_->rowUnshifted(landing.row)};
    pending_.assign(1, shot);
    while (!pending_.empty()) {
        const int i = pending_.back();
        pending_.pop_back();
        // A cell can be pushed by several neighbours; the mark makes it join only once.
        if (inShot_[static_cast<std::size_t>(i)] == stamp_) continue;
        const Cell& s = i == shot ? shotCell : cells_[static_cast<std::size_t>(i)];
        if (!s.occupied || s.type != colour || bubble_kind::fillStops(s.type, s.sub)) continue;
        inShot_[static_cast<std::size_t>(i)] = stamp_;
        group.push_back(i);
        // A chain link joins the group but does not pass the fill on to its neighbours.
        if (bubble_kind::isChainLink(s.sub)) continue;
        board::Cell around[6];
        BankLayerWalnut::neighbours(i / board::kCols, i % board::kCols, s.flag, around);
        for (const board::Cell& a : around)
            if (inCopy(a.row, a.col)) pending_.push_back(index(a.row, a.col));
    }
}

ScoutOutcome BoardMoveScout::quickOutcome(board::Cell landing, BubbleType colour) {
    ScoutOutcome out;
    out.landing = landing;
    fill(landing, colour, group_);
    // The same stamp marks the burst in inShot_ and the searched cells in seen_.
    const std::uint32_t burstMark = stamp_;
    out.group = static_cast<int>(group_.size());

    // The groups the shot touches become one with it.
    const int shot = index(landing.row, landing.col);
    const bool shotFlag = board_->rowUnshifted(landing.row);
    int touched[6];
    int touchedCount = 0;
    bool shotAnchored = landing.row == 0;
    board::Cell around[6];
    BankLayerWalnut::neighbours(landing.row, landing.col, shotFlag, around);
    for (const board::Cell& a : around) {
        if (!inCopy(a.row, a.col) || !cells_[static_cast<std::size_t>(index(a.row, a.col))].occupied) continue;
        const int g = groupOf_[static_cast<std::size_t>(index(a.row, a.col))];
        // Several neighbours may belong to one group; counting it twice would subtract its size
        // twice below.
        if (std::find(touched, touched + touchedCount, g) != touched + touchedCount) continue;
        touched[touchedCount++] = g;
        shotAnchored = shotAnchored || groups_[static_cast<std::size_t>(g)].anchored;
    }
    auto touches = [&](int g) { return std::find(touched, touched + touchedCount, g) != touched + touchedCount; };
    // Stays at kRows when no panda remains trapped.
    int nearest = board::kRows;
    auto consider = [&](int row) { nearest = std::min(nearest, std::abs(row - landing.row)); };

    // Starts from what falls anyway; the branches below correct this for the groups the shot
    // touches.
    out.dropped = looseBubbles_;
    out.freed = loosePandas_;
    if (out.group < 3) {
        if (shotAnchored) {
            // Loose groups touched by an anchored shot now hang through it. If the only loose
            // group has 4 bubbles and one panda, dropped goes from 4 to 0 and freed from 1 to 0.
            for (int k = 0; k < touchedCount; ++k)
                if (const Group& g = groups_[static_cast<std::size_t>(touched[k])]; !g.anchored) {
                    out.dropped -= g.size;
                    out.freed -= g.pandas;
                }
        } else {
            out.dropped += 1;  // the shot hangs from nothing either
        }
        for (const Panda& p : pandas_)
            if (groups_[static_cast<std::size_t>(p.group)].anchored || (shotAnchored && touches(p.group))) consider(p.row);
        out.pandaRows = nearest;
        return out;
    }

    // The burst leaves the touched groups in pieces; each piece borders the burst. A search
    // from each bordering cell climbs first and stops at an anchor; a piece searched to its
    // end without one drops.
    out.burst = out.group;
    for (int i : group_)
        if (i != shot && cells_[static_cast<std::size_t>(i)].sub == BUBBLE_SUB_PANDA) out.freed += 1;
    // Touched loose groups are taken out of the totals because the searches below count their
    // remaining pieces afresh. A loose group of 5 that loses 2 to the burst is subtracted as 5 and
    // comes back as 3 dropped.
    for (int k = 0; k < touchedCount; ++k)
        if (const Group& g = groups_[static_cast<std::size_t>(touched[k])]; !g.anchored) {
            out.dropped -= g.size;
            out.freed -= g.pandas;
        }
    auto kept = [&](int j) {
        const Cell& s = cells_[static_cast<std::size_t>(j)];
        return s.occupied && inShot_[static_cast<std::size_t>(j)] != burstMark;
    };
    searchDropped_.clear();
    for (int b : group_) {
        const bool flag = b == shot ? shotFlag : cells_[static_cast<std::size_t>(b)].flag;
        board::Cell border[6];
        BankLayerWalnut::neighbours(b / board::kCols, b % board::kCols, flag, border);
        for (const board::Cell& start : border) {
            if (!inCopy(start.row, start.col)) continue;
            const int first = index(start.row, start.col);
            // A bordering cell already seen belongs to a piece whose fate is known, so it starts
            // no new search.
            if (!kept(first) || seen_[static_cast<std::size_t>(first)] == burstMark) continue;
            // The search's number is its future index in searchDropped_, which is why exactly one
            // entry is pushed after each search.
            const int search = static_cast<int>(searchDropped_.size());
            bool anchored = false;
            int size = 0;
            int pandas = 0;
            seen_[static_cast<std::size_t>(first)] = burstMark;
            searchOf_[static_cast<std::size_t>(first)] = search;
            pending_.assign(1, first);
            // Once an anchor is found, size and pandas may be partial; they are used only when the
            // search ran to its end.
            while (!pending_.empty() && !anchored) {
                const int i = pending_.back();
                pending_.pop_back();
                const Cell& s = cells_[static_cast<std::size_t>(i)];
                const int row = i / board::kCols;
                size += 1;
                if (s.sub == BUBBLE_SUB_PANDA) pandas += 1;
                if (row == 0 || s.type == BUBBLE_CLOUD) {
                    anchored = true;
                    break;
                }
                board::Cell next[6];
                BankLayerWalnut::neighbours(row, i % board::kCols, s.flag, next);
                // Pushed down first, so that the way up is taken first.
                for (int k : {3, 2, 4, 5, 1, 0}) {
                    const board::Cell& a = next[k];
                    if (!inCopy(a.row, a.col)) continue;
                    const int j = index(a.row, a.col);
                    if (!kept(j)) continue;
                    if (seen_[static_cast<std::size_t>(j)] == burstMark) {
                        // A cell of an earlier search is of an anchored piece: a dropped
                        // piece was searched whole, so this one would have been seen.
                        if (searchOf_[static_cast<std::size_t>(j)] != search) anchored = true;
                        continue;
                    }
                    seen_[static_cast<std::size_t>(j)] = burstMark;
                    searchOf_[static_cast<std::size_t>(j)] = search;
                    pending_.push_back(j);
                }
            }
            // Recorded for the panda pass, which has to tell pandas in dropped pieces from those
            // still hanging.
            searchDropped_.push_back(!anchored);
            if (!anchored) {
                out.dropped += size;
                out.freed += pandas;
            }
        }
    }
    // Looks only at pandas that stay trapped: burst and dropped ones are skipped, and so are those
    // in loose groups the shot did not touch. An unseen panda in a touched group still hangs,
    // since a piece that drops is searched completely.
    for (const Panda& p : pandas_) {
        const auto i = static_cast<std::size_t>(p.cell);
        if (inShot_[i] == burstMark) continue;
        if (seen_[i] == burstMark && searchDropped_[static_cast<std::size_t>(searchOf_[i])]) continue;
        if (touches(p.group) || groups_[static_cast<std::size_t>(p.group)].anchored) consider(p.row);
    }
    out.pandaRows = nearest;
    return out;
}
