/*
 * Keeps the grid and its bookkeeping in step, and decides what happens to a single cell that an
 * effect reaches. Cell changes go through clearCell or putInCell, which update the occupancy bits
 * and the lists of vacated and filled cells along with the pointer; removeBubble adds the turn's
 * count on top. reachCell is a chain of cases where the first match wins, with the caller's
 * ReachRule supplying delays, switches and optional outputs. Special bubbles are mostly scheduled
 * to react later, while plain ones pop or are released at once.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>

#include "engine/action/Actions.h"

// The rule every lantern effect, merge, delete five and lightning applies to a cell it
// reaches, and the ways a shot bubble leaves the cell it landed in.

void BankLayerWalnut::clearCell(int row, int col) {
    if (!board::inGrid(row, col)) return;
    // Must come before the pointer is cleared, so that only a cell that really held a bubble is
    // listed as vacated.
    if (grid.cells[row][col]) drop.vacated.push_back({row, col});
    grid.cells[row][col] = nullptr;
    // One bit per column: clearing column 3 takes a row mask of 1101 in binary to 0101.
    drop.occupied[row] = static_cast<std::uint16_t>(drop.occupied[row] & ~(1u << col));
    // Leaves belong to the bubble that carried them, not to the cell.
    grid.leafSides[row][col] = 0;
    grid.leafOwners[row][col] = board::Cell{};
}

// Null empties the cell, but unlike clearCell it leaves the leaf data alone. Replacing one bubble
// by another lists the cell as filled, not as vacated.
void BankLayerWalnut::putInCell(int row, int col, BlackboardBlack* bubble) {
    if (!board::inGrid(row, col)) return;
    if (bubble == nullptr && grid.cells[row][col]) drop.vacated.push_back({row, col});
    grid.cells[row][col] = bubble;
    drop.occupied[row] = static_cast<std::uint16_t>(bubble ? drop.occupied[row] | 1u << col : drop.occupied[row] & ~(1u << col));
    if (bubble) drop.filled.push_back({row, col});
    // The search from changes counts on neighbours being mutual, as they are between rows
    // that alternate their shift.
    if (bubble && bubble->getFlag() != rowUnshifted(row)) drop.anchorsKnown = false;
}

void BankLayerWalnut::removeBubble(int row, int col) {
    if (!board::inGrid(row, col)) return;
    // Counting only a filled cell makes a repeated removal harmless to the report, which sends
    // this number as the popped bubbles.
    if (grid.cells[row][col]) report.removed += 1;
    clearCell(row, col);
}

bool BankLayerWalnut::reachable(int row, int col) const {
    const BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return false;
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    return type != BUBBLE_SPIKE_ROCK && !bubble_kind::isRandomType(type) && !bubble_kind::isChainEnd(sub) &&
           sub != BUBBLE_SUB_MASK && sub != BUBBLE_SUB_GHOST;
}

// The order of the cases matters, as a bubble can match several by type and subtype. touched is
// set for whatever passes reachable, even a stone that then stays as it is.
board::ReachOutcome BankLayerWalnut::reachCell(int row, int col, const board::ReachRule& rule) {
    board::ReachOutcome out;
    if (!reachable(row, col)) return out;
    out.touched = true;
    BlackboardBlack* b = bubbleAt(row, col);
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    if (sub == BUBBLE_SUB_PANDA && grid.pandaIcons[row][col]) {
        boardSimboloAni(row, col, rule.panda, grid.pandaIcons[row][col]->position());
        // Without pandaPops the icon's animation has started, but the bubble still goes through
        // the cases below.
        if (rule.pandaPops) {
            bubbleAction(b, rule.panda, false, false);
            removeBubble(row, col);
            return out;
        }
    }
    if (bubble_kind::isBoardLantern(type)) {
        runOemailLanternEsculpirType(row, col, rule.lantern);
        turn.lanternFiredCount += 1;
        if (rule.lanternFlag) *rule.lanternFlag = true;
        out.lantern = true;
        return out;
    }
    auto setOff = [&] {
        // reactionEnd is shared by all cells reached with the same rule, so it only ever moves up
        // to the latest finish.
        if (rule.reactionEnd)
            *rule.reactionEnd = std::max(*rule.reactionEnd, getBadEletronicoCinemaTime(row, col, rule.special));
        runOemailLanternEsculpirType(row, col, rule.special);
    };
    if (sub == BUBBLE_SUB_BADBOON || sub == BUBBLE_SUB_ADD_MOVES || sub == BUBBLE_SUB_TOOL ||
        (type == BUBBLE_CLOUD && rule.cloudIsSpecial)) {
        setOff();
        return out;
    }
    if (type == BUBBLE_DIAMOND || bubble_kind::isSpikes(type) || type == BUBBLE_DEATH || type == BUBBLE_DARK ||
        bubble_kind::isSmoke(type) || bubble_kind::isGiftBag(type)) {
        checkGiftBag(row, col);
        if (rule.specials) *rule.specials = std::max(*rule.specials, rule.specialMark);
        runOemailLanternEsculpirType(row, col, rule.special);
        return out;
    }
    if (bubble_kind::isChainLink(sub)) {
        // The chain handler runs now, either from this cell or from the rule's row in the same
        // column; the cell's own reaction still follows after the delay.
        if (rule.chainHandler) {
            if (rule.chainAtCell) findBaixoChainBubble(row, col, b->getFlag(), sub);
            else findBaixoChainBubble(rule.chainRow, col, rule.chainFlag, sub);
        }
        setOff();
        return out;
    }
    if (type == BUBBLE_YELLOW_LANTERN && rule.hideSideBubbles) {
        b->setVisible(false);
        removeBubble(row, col);
        return out;
    }
    if (sub == BUBBLE_SUB_ROCK && !rule.rockPops) {
        deleteRockAlturaAni(row, col, rule.rock);
        return out;
    }
    if (type == BUBBLE_STONE) return out;
    if (CamaDelectTheBubbleJanela(row, col, rule.leaf)) return out;
    // A released bubble keeps its cell and is only queued in drop.loose, so it is not counted as
    // removed here.
    if (rule.release) {
        b->setIsPass(false);
        drop.loose.push_back({row, col});
        return out;
    }
    // A negative seedsAt switches this step off.
    if (rule.seedsAt >= 0.f) addToolExperienceRelaxar(rule.seedsAt);
    bubbleAction(b, rule.pop, false, false);
    removeBubble(row, col);
    return out;
}

// Ghosts stay put. A landing on a shell changes the shell through its own method and leaves the
// rest of this one undone.
void BankLayerWalnut::leaveShotCell(int row, int col, bool hideAction) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr || b->getSubType() == BUBBLE_SUB_GHOST) return;
    const bool landing = row == shot.lastLandingRow && col == shot.lastLandingCol;
    if (landing && shot.landedOnShell) {
        changeAlfaiateJuizToBubble132(row, col);
        return;
    }
    // The shot itself is not counted among the bubbles its turn took; a lantern of the board is.
    if (landing) clearCell(row, col);
    else removeBubble(row, col);
    if (hideAction) {
        b->runAction(qe::act::sequence({qe::act::hide(), qe::act::removeSelf()}));
    } else {
        b->setVisible(false);
        b->removeFromParent();
    }
}

// Columns below 5 are mirrored: 0 gives 11 and 4 gives 7, while 5 and above come back unchanged.
int BankLayerWalnut::columnReach(int col) { return col >= 5 ? col : 11 - col; }

// The wait adds up over calls in a turn. With specialsDelay at 0.5, a wait of 2.3 and an end of
// 1.0, the first call returns 2.8 and an identical second one 5.1.
float BankLayerWalnut::holdForGiftBag(float end, float wait) {
    if (!turn.giftBagInReach) return end;
    turn.specialsDelay += wait;
    return std::max(end, turn.specialsDelay);
}
