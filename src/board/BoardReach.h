#pragma once

// How a lantern effect, a merge, delete five or the lightning treats one cell it reaches:
// the delays of each kind of reaction and the few ways the effects differ. The rule itself is
// BankLayerWalnut::reachCell.

namespace board {

struct ReachRule {
    // Delays, in seconds from now, of the reactions a reached cell can have.
    float panda = 0.f;
    float lantern = 0.f;
    float special = 0.f;
    float rock = 0.f;
    float pop = 0.f;
    float leaf = 0.f;  // handed to the leaf rule
    float seedsAt = -1.f;  // before popping, the panel gets seeds after this delay (none when negative)

    bool cloudIsSpecial = false;     // a cloud is set off; otherwise it goes like any bubble
    bool chainHandler = false;       // a chain link first runs the chain walk
    bool chainAtCell = false;        // the walk starts from the reached cell with its own flag
    int chainRow = 0;                // otherwise from this row, the reached column and this flag
    bool chainFlag = false;
    bool hideSideBubbles = false;    // a yellow side bubble is hidden instead of popped
    bool rockPops = false;           // a rock's bubble pops instead of the rock breaking
    bool pandaPops = false;          // a freed panda's bubble pops at once and nothing more
    bool release = false;            // a bubble that would pop is left for the drop instead

    // Every reaction at the one cell delay t.
    static ReachRule at(float t) {
        ReachRule r;
        r.panda = r.lantern = r.special = r.rock = r.pop = r.leaf = t;
        return r;
    }
    // Chain links first walk their chain from (row, the reached column) with the row's flag.
    ReachRule& walkChainsFrom(int row, bool flag) {
        chainHandler = true;
        chainRow = row;
        chainFlag = flag;
        return *this;
    }

    float* specials = nullptr;  // raised to specialMark by jewels, spikes, death, dark, smoke, gift bags
    float specialMark = 0.f;
    float* reactionEnd = nullptr;  // raised to the end of covers, charges, clouds and chain links
    bool* lanternFlag = nullptr;   // set when the cell was a lantern it set off
};

struct ReachOutcome {
    bool touched = false;  // the cell held a bubble the effect may touch
    bool lantern = false;  // that bubble was a lantern, set off
};

}  // namespace board
