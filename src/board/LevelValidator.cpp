/*
 * Checks one level record against the board's rules and returns every issue found as text tied to
 * the record number. validateLevelRecord builds a RecordCheck for a single run, which tests the
 * header and the raw layer values first and goes on only if both pass. The later checks share the
 * level's colour list and the row parity, and treat the grid as connected cells: they follow
 * chains, flood groups and trace what each object hangs from. The last ones compare the board with
 * the per-level tables for elves, cannons, gift bags and lanterns. levelColours also serves the
 * property-list check.
 */
#include "board/LevelValidator.h"

#include "board/LevelGrid.h"
#include "board/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace levels {
namespace {

constexpr int R = LevelBoardData::kRows;
constexpr int C = LevelBoardData::kCols;

// One row of the walk table: the link value it applies to, the layer-1 values the walk may step
// onto, and the directions it takes from the link.
struct ChainWalk {
    int link;
    std::initializer_list<int> accepted;
    std::initializer_list<Step> steps;
};

// How a popped link walks its chain: the pieces it accepts and the directions it goes.
const ChainWalk kChainWalks[] = {
    {20, {17, 36, 39, 20}, {Step::Left, Step::Right}},
    {45, {17, 39, 45}, {Step::Right}},
    {48, {17, 36, 48}, {Step::Left}},
    {21, {18, 37, 40, 21}, {Step::UpLeft, Step::DownRight}},
    {46, {18, 40, 46}, {Step::DownRight}},
    {49, {18, 37, 49}, {Step::UpLeft}},
    {22, {19, 38, 41, 22}, {Step::UpRight, Step::DownLeft}},
    {47, {19, 41, 47}, {Step::UpRight}},
    {50, {19, 38, 41, 50}, {Step::DownLeft}},
};

bool contains(std::initializer_list<int> set, int v) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// The axis a chain piece lies on: 0 horizontal, 1 upper-left to lower-right, 2 the other.
int chainAxis(int v) {
    // Callers pass chain pieces only. Any other value would fall through to axis 2, which is meant
    // for 19, 22, 38, 41, 47 and 50.
    if (v == 17 || v == 20 || v == 36 || v == 39 || v == 45 || v == 48) return 0;
    if (v == 18 || v == 21 || v == 37 || v == 40 || v == 46 || v == 49) return 1;
    return 2;
}

class RecordCheck {
public:
    // Keeps a reference to the record, which must outlive the check.
    RecordCheck(int record, const LevelBoardData& d)
        : record_(record), level_(levelIndexOfRecord(record)), d_(d), parity_(d.rowParity != 0.0f) {}

    // The order matters. Fractional header values stop the run at once; range errors in the header
    // let the layers be checked too, so both are reported together, and then stop it. The steps
    // after that can rely on known layer values and on colours_, which is empty until levelColours
    // fills it. The issues are moved out, so an object serves one run.
    std::vector<LevelIssue> run() {
        if (!header()) return std::move(issues_);
        layers();
        if (!issues_.empty()) return std::move(issues_);
        colours_ = levelColours(d_);
        cells();
        anchoring();
        chains();
        groups();
        elves();
        cannons();
        giftBags();
        fills();
        switches();
        return std::move(issues_);
    }

private:
    void issue(std::string what) { issues_.push_back({record_, std::move(what)}); }
    std::string at(int row, int col) const {
        return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
    }
    int l1(int r, int c) const { return d_.layer1(r, c); }
    int l2(int r, int c) const { return d_.layer2(r, c); }
    int l3(int r, int c) const { return d_.layer3(r, c); }
    bool hasColour(int colour) const {
        return std::find(colours_.begin(), colours_.end(), colour) != colours_.end();
    }

    // isfinite rejects NaN and infinity; infinity would otherwise equal its own floor.
    static bool integral(float v) { return std::isfinite(v) && std::floor(v) == v; }

    // Returns false only for header values that are not whole. Range errors are recorded but still
    // return true, which lets run() look at the layers before it gives up.
    bool header() {
        const bool ok = integral(d_.remainCount) && integral(d_.pandaCount) &&
                        integral(d_.readyColorIndex) && integral(d_.waitColorIndex) &&
                        integral(d_.rowParity);
        if (!ok) {
            issue("header values are not whole numbers");
            return false;
        }
        const int shots = static_cast<int>(d_.remainCount);
        if (shots < kMinShots || shots > kMaxShots) issue("shots " + std::to_string(shots) + " outside 7..86");
        const int target = static_cast<int>(d_.pandaCount);
        if (target < kMinTarget || target > kMaxTarget)
            issue("target " + std::to_string(target) + " outside 2..34 (the panda pile holds 34)");
        const int ready = static_cast<int>(d_.readyColorIndex);
        if (!(ready == -1 || (ready >= 0 && ready <= 3) || ready == 69 || ready == 70))
            issue("ready code " + std::to_string(ready) + " not one of -1, 0-3, 69, 70");
        const int wait = static_cast<int>(d_.waitColorIndex);
        if (!(wait == -1 || (wait >= 0 && wait <= 4) || wait == 69 || wait == 70))
            issue("wait code " + std::to_string(wait) + " not one of -1, 0-4, 69, 70");
        if (d_.rowParity != 0.0f && d_.rowParity != 1.0f) issue("row parity not 0 or 1");
        for (float t : d_.toolEnable)
            if (t != 0.0f && t != 1.0f) issue("booster switch not 0 or 1");
        // Written as a negated range so that NaN, which fails both comparisons, is reported too.
        for (float f : d_.bombFill)
            if (!(f >= 0.0f && f <= kMaxFill)) issue("charge fraction outside 0..0.75");
        const float* s = d_.starScore;
        if (!(integral(s[0]) && integral(s[1]) && integral(s[2]) && s[0] > 0 && s[0] < s[1] && s[1] < s[2]))
            issue("star scores not rising positive whole numbers");
        // One issue covers the whole reserved block, however many of its values are set.
        for (float v : d_.reserved)
            if (v != 0.0f) {
                issue("reserved header values not zero");
                break;
            }
        return true;
    }

    void layers() {
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                const float a = d_.bubbleType[r][c], b = d_.coverType[r][c], s = d_.subType[r][c];
                // One value that is not whole, in any of the three layers, is enough to skip the
                // cell's other tests, which read the layers as ints.
                if (!integral(a) || !integral(b) || !integral(s)) {
                    issue("layer value not a whole number at " + at(r, c));
                    continue;
                }
                if (!isLayer1Value(l1(r, c))) issue("layer-1 value " + std::to_string(l1(r, c)) + " at " + at(r, c));
                if (!isLayer2Value(l2(r, c))) issue("layer-2 value " + std::to_string(l2(r, c)) + " at " + at(r, c));
                if (!isLayer3Value(l3(r, c))) issue("layer-3 value " + std::to_string(l3(r, c)) + " at " + at(r, c));
            }
    }

    void cells() {
        int pandas = 0, questions = 0;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                const int a = l1(r, c), b = l2(r, c), s = l3(r, c);
                // parity_ decides which rows are shifted, and the last place of such a row is not
                // usable, so nothing may stand there in any layer.
                if ((a || b || s) && !cellUsable(r, c, parity_))
                    issue("content at " + at(r, c) + ", past the end of a shifted row");
                // The rule runs both ways: a chain piece needs a layer-2 colour, and a layer-2
                // colour needs a chain piece. A 20 in layer 1 with 0 in layer 2 fails, and so does
                // a plain 3 with a colour over it.
                if (isChainPiece(a) != (b != 0))
                    issue(isChainPiece(a) ? "chain piece without a chained colour at " + at(r, c)
                                          : "layer-2 colour on a cell that is no chain piece at " + at(r, c));
                if (s != 0 && (!isColourCell(a) || b != 0))
                    issue("sub-type " + std::to_string(s) + " on a cell that is no plain colour at " + at(r, c));
                // The lantern-colour test has to come before fillSlot, which answers slot 0,
                // red's, for any colour it does not know.
                if (s == 63 && !(isLanternColour(a) && d_.bombFill[fillSlot(a)] > 0.0f))
                    issue("lantern-charge bubble at " + at(r, c) + " not of a charged lantern colour");
                if (s == 52) ++pandas;
                if (a == 27) ++questions;
            }
        // The target must equal the number of 52 sub-types exactly, so adding or removing one
        // means changing pandaCount as well.
        if (pandas != static_cast<int>(d_.pandaCount))
            issue("target " + std::to_string(static_cast<int>(d_.pandaCount)) + " but " +
                  std::to_string(pandas) + " panda cells");
        if (questions > kMaxQuestionMarks)
            issue(std::to_string(questions) + " question marks, more than the 200 the board holds");
        if (colours_.empty()) issue("no literal colour in layer 1");
    }

    // Turns a colour type into its place in bombFill, which is ordered red, blue, green, yellow:
    // colour 4 is at slot 2 and colour 3 at slot 3. Callers pass 1..4.
    static int fillSlot(int colour) {
        for (int i = 0; i < 4; ++i)
            if (kFillColours[i] == colour) return i;
        return 0;
    }

    // Every object must hang from the top row, or from a cloud or a sky lantern.
    void anchoring() {
        // Flood fill from the anchors. A cell is marked when it is pushed, not when it is popped,
        // so it enters the list once.
        bool seen[R][C] = {};
        std::vector<Cell> todo;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c)
                if (l1(r, c) && (r == 0 || l1(r, c) == 64 || l3(r, c) == 134)) {
                    seen[r][c] = true;
                    todo.push_back({r, c});
                }
        while (!todo.empty()) {
            const Cell cell = todo.back();
            todo.pop_back();
            for (Step s : kAllSteps) {
                const Cell n = step(cell, s, parity_);
                // inGrid must be tested first, because a step from an edge cell can leave the
                // arrays.
                if (inGrid(n) && !seen[n.row][n.col] && l1(n.row, n.col)) {
                    seen[n.row][n.col] = true;
                    todo.push_back(n);
                }
            }
        }
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c)
                if (l1(r, c) && !seen[r][c]) {
                    // Stops at the first loose cell, since a loose cluster would otherwise give
                    // one issue per cell.
                    issue("cell " + at(r, c) + " hangs from nothing");
                    return;
                }
    }

    void chains() {
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                const int v = l1(r, c);
                if (isChainLink(v)) checkLink(r, c, v);
                if (isChainEnd(v) && !endHasLink(r, c, v)) issue("chain end at " + at(r, c) + " holds no link");
            }
    }

    // Follows the link in each of its directions until the next cell is off the grid or not
    // accepted; the last piece reached must be an end. For 17, 20, 20, 36 in a row, the second 20
    // walks left over 20 to 17 and right to 36, and both pass. A link with two directions can give
    // two issues.
    void checkLink(int r, int c, int v) {
        for (const ChainWalk& w : kChainWalks) {
            if (w.link != v) continue;
            for (Step s : w.steps) {
                Cell cur{r, c};
                // Starts as the link itself, so a walk that cannot take a single step counts as
                // running out.
                int last = v;
                for (;;) {
                    const Cell n = step(cur, s, parity_);
                    // The walk does not stop at an end as such: it goes on while the next piece is
                    // accepted, and only the last one is judged.
                    if (!inGrid(n) || !contains(w.accepted, l1(n.row, n.col))) break;
                    last = l1(n.row, n.col);
                    cur = n;
                }
                if (!isChainEnd(last)) issue("chain link at " + at(r, c) + " runs out without an end");
            }
        }
    }

    // True when a neighbouring link shares the end's axis: a 36 is satisfied by 20, 45 or 48, but
    // not by 21.
    bool endHasLink(int r, int c, int v) const {
        for (Step s : kAllSteps) {
            const Cell n = step({r, c}, s, parity_);
            if (!inGrid(n)) continue;
            const int w = l1(n.row, n.col);
            // The link test guards chainAxis, which would put a value that is no chain piece on
            // axis 2.
            if (isChainLink(w) && chainAxis(w) == chainAxis(v)) return true;
        }
        return false;
    }

    // A sharing group draws one colour for its first cell from the fallback list by the
    // level's colour count; the others copy an already built neighbour of the same value.
    void groups() {
        bool any = false;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                const int v = l1(r, c);
                // Depends on the level index as well as the value, so the same placeholder can be
                // checked on one level and passed over on another.
                if (!groupPlaceholderShares(level_, v)) continue;
                any = true;
                // A cell with a built twin copies its colour, so only cells that would draw for
                // themselves can split a group.
                if (hasBuiltTwin(r, c, v)) continue;
                if (laterTwinJoins(r, c, v)) issue("group placeholder at " + at(r, c) + " splits from its group");
            }
        if (!any) return;
        const int n = static_cast<int>(colours_.size());
        // Only as many fallback entries as the level has colours can be drawn: with three colours,
        // entries 0 to 2 are tested. This runs once per record and stops at the first colour the
        // level lacks.
        for (int i = 0; i < n && i < 6; ++i)
            if (!hasColour(boardRandomColors[i])) {
                issue("group placeholders may draw colour " + std::to_string(boardRandomColors[i]) +
                      ", which the level does not list");
                return;
            }
    }

    // These three neighbours come earlier in reading order, the order in which cells are built, so
    // they already have a colour when this cell is reached. The right and lower neighbours do not.
    bool hasBuiltTwin(int r, int c, int v) const {
        for (Step s : {Step::UpLeft, Step::UpRight, Step::Left}) {
            const Cell n = step({r, c}, s, parity_);
            if (inGrid(n) && l1(n.row, n.col) == v) return true;
        }
        return false;
    }

    // A first cell that touches a later cell of its value that is itself built off another
    // first cell means the group has two first cells.
    bool laterTwinJoins(int r, int c, int v) const {
        // Flood the component; count its cells without a built twin.
        bool seen[R][C] = {};
        std::vector<Cell> todo{{r, c}};
        seen[r][c] = true;
        // Cells in the group that would draw a colour of their own. Two equal cells apart in one
        // row and joined only by a cell below them make 2, so their colours could differ.
        int firsts = 0;
        bool isFirstInReadingOrder = true;
        while (!todo.empty()) {
            const Cell cell = todo.back();
            todo.pop_back();
            if (!hasBuiltTwin(cell.row, cell.col, v)) {
                ++firsts;
                // Another first cell that comes earlier has the duty to report this group, so this
                // call stays silent.
                if (cell.row < r || (cell.row == r && cell.col < c)) isFirstInReadingOrder = false;
            }
            for (Step s : kAllSteps) {
                const Cell n = step(cell, s, parity_);
                if (inGrid(n) && !seen[n.row][n.col] && l1(n.row, n.col) == v) {
                    seen[n.row][n.col] = true;
                    todo.push_back(n);
                }
            }
        }
        // Report once per group: at its first cell in reading order.
        return firsts > 1 && isFirstInReadingOrder;
    }

    void elves() {
        bool marker = false, candidate = false;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                if (isElfMarker(l1(r, c))) marker = true;
                const int a = l1(r, c);
                // A seat is a literal colour or a group placeholder without a decorated sub-type.
                // Cells that hold a random placeholder do not count.
                if ((isColour(a) || isGroupPlaceholder(a)) && !isDecoratedSubType(l3(r, c))) candidate = true;
            }
        // Test records are left out by record number, because their level index alone could fall
        // in the elf range.
        const bool elfLevel = record_ < LevelBoardTable::kTestBase && level_ >= kFirstElfLevel &&
                              level_ <= kLastElfLevel;
        if (marker && !elfLevel) issue("elf markers (42-44) outside the elf levels 40-49");
        if (elfLevel && !marker) issue("elf level without an elf marker (42-44)");
        if (elfLevel && !candidate) issue("elf level without a bubble for an elf to sit on");
    }

    void cannons() {
        unsigned present = 0;
        // Bit k stands for cannon 79 + k, the same layout as the cannonTypesOff mask; an 81 sets
        // bit 2.
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c)
                if (isCannon(l1(r, c))) present |= 1u << (l1(r, c) - 79);
        const unsigned off = record_ < LevelBoardTable::kTestBase ? cannonTypesOff(level_) : 0;
        // Each type in the mask must be on the board, and further types are allowed. With a mask
        // of 79 and 81, a board of 79 and 80 fails for want of 81.
        if (off && (present & off) != off)
            issue("the level's slow cannon types are not all on the board");
        if (level_ == 360 && record_ < LevelBoardTable::kTestBase) {
            // Cannons here fire fixed colours: 79 red; 80 blue or yellow; 81 red, blue or
            // yellow; 82-84 red, blue or green.
            static const int fired[6][3] = {{2, 2, 2}, {1, 3, 3}, {2, 1, 3}, {2, 1, 4}, {2, 1, 4}, {2, 1, 4}};
            for (int k = 0; k < 6; ++k)
                if (present & (1u << k))
                    for (int colour : fired[k])
                        if (!hasColour(colour)) issue("cannon " + std::to_string(79 + k) + " fires a colour the level lacks");
        }
    }

    void giftBags() {
        unsigned present = 0;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c)
                if (isGiftBag(l1(r, c))) present |= 1u << (l1(r, c) - 66);
        // Test records never get a reward row, so a gift bag on one of them is an issue.
        const GiftBagLevel* g = record_ < LevelBoardTable::kTestBase ? giftBagLevel(level_) : nullptr;
        if (!g) {
            if (present) issue("gift bags on a level without a reward row");
            return;
        }
        // An exact match: a bag kind without a reward is as wrong as a reward whose bag is not on
        // the board.
        if (present != g->kinds) issue("gift-bag kinds differ from those the level's reward row names");
        bool charged = false;
        for (float f : d_.bombFill) charged = charged || f > 0.0f;
        if (g->needsChargedColour && !charged) issue("a gift bag gives a lantern charge but no colour is charged");
        // These bits are numbered by colour type, so colour 1 is bit 1 and bit 0 is unused, unlike
        // the bag and cannon masks, which start at bit 0.
        for (int colour = 1; colour <= 4; ++colour)
            if ((g->fixedChargeColours & (1u << colour)) && d_.bombFill[fillSlot(colour)] <= 0.0f)
                issue("a gift bag charges colour " + std::to_string(colour) + ", which takes no charge here");
    }

    void fills() {
        for (int i = 0; i < 4; ++i) {
            const int colour = kFillColours[i];
            if (d_.bombFill[i] <= 0.0f) continue;
            if (!hasColour(colour)) issue("charge fraction for colour " + std::to_string(colour) + ", absent from the level");
            // This test, unlike the tutorial one below, also applies to test records, through the
            // level index they map to.
            if (level_ < lanternFirstLevel(colour))
                issue("charge fraction for colour " + std::to_string(colour) + " before its lantern opens");
        }
        const unsigned tutorial = record_ < LevelBoardTable::kTestBase ? lanternTutorialColours(level_) : 0;
        for (int colour = 1; colour <= 4; ++colour)
            if ((tutorial & (1u << colour)) && d_.bombFill[fillSlot(colour)] <= 0.0f)
                issue("lantern tutorial of colour " + std::to_string(colour) + " with no charge");
    }

    // Switches 4 to 6 must agree with the board in both directions: on when their bubble is
    // present, off when it is not. The two introductions at the end only require a switch to be
    // on.
    void switches() {
        bool badBoon = false, death = false, dark = false;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                badBoon = badBoon || l3(r, c) == 15;
                death = death || l1(r, c) == 14;
                dark = dark || l1(r, c) == 65;
            }
        if ((d_.toolEnable[4] != 0) != badBoon) issue("anti-bad-boon switch does not follow the bad boons");
        if ((d_.toolEnable[5] != 0) != death) issue("anti-death switch does not follow the death bubbles");
        if ((d_.toolEnable[6] != 0) != dark) issue("anti-dark switch does not follow the dark bubbles");
        if (record_ == 11 && d_.toolEnable[0] == 0) issue("the colour-bubble introduction needs its switch");
        if (record_ == 21 && d_.toolEnable[3] == 0) issue("the parrot introduction needs its switch");
    }

    int record_;
    int level_;
    const LevelBoardData& d_;
    bool parity_;
    std::vector<int> colours_;
    std::vector<LevelIssue> issues_;
};

}  // namespace

// Lists the literal colours of layer 1 without repeats, in the order they first appear row by row.
// Placeholders and layer-2 colours add nothing, so a board without literal colours gives an empty
// list, which cells() reports.
std::vector<int> levelColours(const LevelBoardData& record) {
    std::vector<int> list;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const int v = record.layer1(r, c);
            if (isColour(v) && std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
        }
    return list;
}

std::vector<LevelIssue> validateLevelRecord(int record, const LevelBoardData& data) {
    return RecordCheck(record, data).run();
}

}  // namespace levels
