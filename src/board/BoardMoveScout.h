#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/BoardConstants.h"
#include "board/BubbleType.h"
#include "board/ScoutTable.h"
#include "board/SnapOrder.h"
#include "engine/base/Geometry.h"

class BankLayerWalnut;

// What one shot would do, looked ahead on a copy of the board: where the aim line says it
// lands, how many bubbles of its colour it joins, and what it bursts, drops and frees. The
// board itself is not changed.
struct ScoutOutcome {
    board::Cell landing;
    int group = 0;      // bubbles of the shot's colour joined, the shot included
    int burst = 0;      // removed by the match (three or more)
    int dropped = 0;    // left without an anchor afterwards
    int freed = 0;      // pandas among the removed and the dropped
    int pandaRows = 0;  // rows from the landing cell to the nearest trapped panda
    bool operator==(const ScoutOutcome&) const = default;
};

// The copy is taken when the scout is made, so the board must not change while it is used.
// Bubbles hang from the top row or from a cloud. The copy's groups of connected bubbles are
// found once, so that a shot that bursts nothing costs a look at its neighbours and a burst a
// search from the cells around it that stops at the first anchor. Landings and outcomes are
// kept: asking again for a direction or for a cell and colour costs nothing.
class BoardMoveScout {
public:
    using LandingTable = ScoutTable<board::Cell>;
    using OutcomeTable = ScoutTable<ScoutOutcome>;
    // The points of an aim line folded into the first point touching each cell, row by row
    // in the order the rows are first touched, for one board top and row parity.
    static constexpr std::uint16_t kNoPoint = 0xFFFF;
    struct FirstTouch {
        std::uint16_t row;
        std::uint16_t first;  // the first point touching any of the row's cells
        std::uint16_t mask;   // the cells touched
        std::uint16_t at[board::kCols];
    };
    struct TouchSet {
        std::uint32_t top;  // the board top's bits
        bool unshiftedEven;
        std::uint16_t from = 0;  // the points folded in: [from, to)
        std::uint16_t to = 0;
        std::uint16_t topAt = kNoPoint;  // the first point at the top, once folded
        std::vector<FirstTouch> rows;
        std::vector<std::pair<std::uint16_t, board::SnapOrder>> snaps;  // by point
    };

    explicit BoardMoveScout(BankLayerWalnut* board);
    BoardMoveScout(const BoardMoveScout&) = default;
    ~BoardMoveScout();

    ScoutOutcome evaluate(qe::Vec2 direction, BubbleType colour);
    // The cell a shot in this direction lands in: the board's aim-line march, on the copy.
    board::Cell landing(qe::Vec2 direction) const;
    // What a shot of the colour landing in the cell does.
    ScoutOutcome outcome(board::Cell landing, BubbleType colour);
    // The same, by a search of the whole copy from the top row and the clouds.
    ScoutOutcome wholeBoardOutcome(board::Cell landing, BubbleType colour) const;
    // A scout of the copy as a shot of the colour landing in the cell leaves it: the shot in
    // place, what it bursts and drops gone, the rows scrolled as the board scrolls them to
    // its lowest bubble. A landing outside the grid changes nothing.
    BoardMoveScout after(board::Cell landing, BubbleType colour) const;
    // A shot landing in the cell sets off a death bubble beside it, which ends the attempt.
    bool setsOffDeath(board::Cell landing) const;

private:
    struct Cell {
        BubbleType type = BUBBLE_NONE;
        BubbleType sub = BUBBLE_NONE;
        bool occupied = false;
        bool flag = false;
        bool operator==(const Cell&) const = default;
    };
    struct Group {
        int size = 0;
        int pandas = 0;
        bool anchored = false;
    };
    struct Panda {
        int row = 0;
        int cell = 0;
        int group = 0;
    };

    int index(int row, int col) const { return row * board::kCols + col; }
    bool inCopy(int row, int col) const { return row >= 0 && row <= lastRow_ && col >= 0 && col < board::kCols; }
    // The copy's lowest stopping row, marks and groups, once its cells and stops are set.
    void indexCopy();
    void findGroups();
    // The board's nearest free cell to a point (nearestFreeCell) on the copy's cells.
    board::Cell firstFree(const board::SnapOrder& order, qe::Vec2 p) const;
    bool taken(int row, int col) const;
    // The whole-copy resolution of a shot; `after`, when given, gets the copy it leaves.
    ScoutOutcome resolve(board::Cell landing, BubbleType colour, std::vector<Cell>* after) const;
    // The aim line's contact test at a point (the board's, on the copy).
    bool contact(qe::Vec2 p) const;
    // Folds the k-th point in (the cells it touches, whatever stands in them); says whether it
    // touches a cell that stops the line.
    bool fold(TouchSet& set, std::uint16_t k, qe::Vec2 p) const;
    // The first folded point touching a cell that stops the line, or kNoPoint.
    std::uint16_t firstStop(const TouchSet& set) const;
    unsigned touchedInRow(qe::Vec2 p, int row, float y, unsigned mask) const;
    ScoutOutcome quickOutcome(board::Cell landing, BubbleType colour);
    // The shot's fill from the landing cell, marked with the current stamp.
    void fill(board::Cell landing, BubbleType colour, std::vector<int>& group);

    BankLayerWalnut* board_;
    bool derived_ = false;  // a copy after looked-ahead shots: no longer the board's cells
    int rowSpan_ = 0;       // the rows the board keeps in view, from its lowest bubble
    float shift_ = 0.f;     // how much higher the rows stand than on the board
    int lastRow_ = 0;     // the copy's last row
    int contactLast_ = 0;  // the last row the contact test looks at
    bool flagsByRow_ = true;  // every bubble's flag is its row's: neighbours are mutual
    std::vector<Cell> cells_;
    std::vector<int> groupOf_;
    std::vector<Group> groups_;
    std::vector<Panda> pandas_;
    int looseBubbles_ = 0;  // in groups without an anchor
    int loosePandas_ = 0;

    // The aim line: where it starts, the wall, the rows' and columns' centres, and each row's
    // cells that stop it.
    qe::Vec2 start_;
    float width_ = 0.f;
    float top_ = 0.f;
    float rowZero_ = 0.f;
    bool unshifted_[2] = {false, false};  // the board's rowUnshifted by the row's parity
    std::vector<float> rowY_;
    float columnX_[2][board::kCols] = {};
    std::vector<std::uint16_t> stops_;
    float lowestStop_ = 0.f;  // the centre height of the lowest row that stops it
    // A centre this far along either axis is out of reach whatever the other axis.
    static constexpr double reach_ = static_cast<double>(board::kBubbleRadius) + board::kBubbleRadius;

    // Per-outcome marks: a cell is marked when its stamp is the current one.
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> inShot_;   // the shot's fill
    std::vector<std::uint32_t> seen_;     // the searches after a burst
    std::vector<int> searchOf_;           // which search saw a cell
    std::vector<char> searchDropped_;     // each search found no anchor
    std::vector<int> pending_;
    std::vector<int> group_;

    // Outcomes asked for, by colour and landing cell.
    OutcomeTable kept_;
    LandingTable landings_;  // by the direction's bits
    // What the landings depend on: the aim line's geometry and the board's cells. A scout of
    // the board hands its landings to the next scout of the same board (after a swap, say),
    // and its outcomes too when the cells hold the same bubbles.
    std::vector<std::uint32_t> aimKey_;
    struct Memo;
    static Memo& memo();
    bool handsOnLandings_ = false;
    void takeLandings();
};
