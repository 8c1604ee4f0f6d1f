/*
 * Drives the leaf plants: sets their starting state, then moves each one through a small state
 * machine once per step, opening it, growing leaves on its neighbours or closing it. plantStates
 * and plantOpen hold the plant's side, leafSides and leafOwners the neighbours' side, and
 * plantReset carries the news of stripped leaves into the next step. Plants in the bottom rows
 * keep growing; those higher up run down and rest.
 */
#include <cmath>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardRandom.h"
#include "core/FrameHelpers.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/node/SpriteFrameCache.h"

namespace {

constexpr const char* kLeafSheet = "board/leaves.plist";

bool isPlant(const BlackboardBlack* b) { return b != nullptr && b->getType() == BUBBLE_LEAF_HIDDEN; }

// The neighbours a leaf rule looks at, in the order upper pair, lower pair, left, right.
int leafNeighbours(int row, int col, bool flag, board::Cell out[6]) {
    board::Cell all[6];
    BankLayerWalnut::neighbours(row, col, flag, all);
    // Entries of out past the returned count mean nothing, so callers loop to n and not to 6.
    int n = 0;
    for (const board::Cell& c : all)
        if (board::inGrid(c)) out[n++] = c;
    return n;
}

bool noLeafSub(BubbleType sub) {
    switch (sub) {
        case 52: case 15: case 16: case 63: case 87: case 88: case 124:
        case 131: case 132: case 133: case 134: case 89:
            return true;
        default:
            return bubble_kind::isChainPiece(sub);
    }
}

bool noLeafType(BubbleType t) {
    return (t >= 6 && t <= 14) || (t >= 64 && t <= 69) || t == 73 || t == 74 || (t >= 77 && t <= 86) || t == 116 ||
           (t >= 125 && t <= 130);
}

}  // namespace

// Looks at type and sub-type only; how many leaves a bubble already has is in grid.leafSides,
// which PassarBubbleLeaf tests separately.
bool BankLayerWalnut::checkAddLeaf(const BlackboardBlack* b) {
    return b != nullptr && !noLeafSub(b->getSubType()) && !noLeafType(b->getType());
}

bool BankLayerWalnut::checkEspalharFolhetoAddLeaf(int row, int col, bool flag) const {
    board::Cell around[6];
    const int n = leafNeighbours(row, col, flag, around);
    for (int i = 0; i < n; ++i)
        if (checkAddLeaf(bubbleAt(around[i].row, around[i].col))) return true;
    return false;
}

void BankLayerWalnut::initCozinhaBubble() {
    if (!presence.leaves) return;
    // With getMaxRow() at 20 the bottom zone begins at row 11; at 9 or less every row is in it.
    const int bottom = getMaxRow() - 9;
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = bubbleAt(r, c);
            if (!isPlant(b)) continue;
            const bool near = r >= bottom;
            // A plant in the zone starts open in state 1, so its first growing step needs no
            // opening animation.
            grid.plantStates[r][c] = near ? 1 : 0;
            grid.plantOpen[r][c] = near;
            if (qe::Node* p = b->childByTag(board::kLeafParticleTag)) p->setVisible(near);
            if (!near) b->setFrame("bubble_leaf_close.png");
        }
}

namespace {

// Leaves the open flag to the caller, whereas closePlant writes it through its reference. Running
// actions are stopped first so that an unfinished closing sequence can't put the closed frame
// back.
void openPlant(BlackboardBlack* plant, bool wasOpen) {
    if (!wasOpen) {
        qe::SpriteFrameCache::instance().addSheet(kLeafSheet);
        plant->stopAllActions();
        plant->runAction(qe::act::sequence({qe::act::animate(addAnimation("img_leaf_", 14, 0.04f, "img_leaf_open", 0)),
                                            qe::act::call([plant] { plant->setFrame("bubble_leaf_open.png"); })}));
    }
    if (qe::Node* p = plant->childByTag(board::kLeafParticleTag)) p->setVisible(true);
}

void closePlant(BlackboardBlack* plant, bool& open) {
    if (open) {
        qe::SpriteFrameCache::instance().addSheet(kLeafSheet);
        plant->stopAllActions();
        plant->runAction(qe::act::sequence({qe::act::animate(AulaReverseAnimation("img_leaf_", 14, 0.04f, "img_leaf_close")),
                                            qe::act::call([plant] { plant->setFrame("bubble_leaf_close.png"); })}));
    }
    open = false;
    if (qe::Node* p = plant->childByTag(board::kLeafParticleTag)) p->setVisible(false);
}

}  // namespace

// State 0 rests, 1 and 2 grow, 3 is spent. In the bottom zone a plant alternates 1, 2, 1, 2 and
// tries to grow on each step. Above it, a plant goes 1, 2, 3, growing twice, then closes to 0 and
// stays there. leafStepDone blocks further passes until it is cleared.
void BankLayerWalnut::updateLeafVestem() {
    if (!presence.leaves || objects.leafStepDone) return;
    objects.leafStepDone = true;
    for (int r = lastRowInUse(); r >= 0; --r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* plant = bubbleAt(r, c);
            if (!isPlant(plant)) continue;
            // The bottom zone moves as the board changes within the step.
            const bool near = r >= getMaxRow() - 9;
            int& state = grid.plantStates[r][c];
            bool& open = grid.plantOpen[r][c];
            // Tested first: with no neighbour able to carry a leaf the plant closes, and a pending
            // plantReset is kept for a later step.
            if (!checkEspalharFolhetoAddLeaf(r, c, rowUnshifted(r))) {
                state = 0;
                closePlant(plant, open);
            } else if (grid.plantReset[r][c]) {
                // The reset costs the plant this step: nothing grows, and in the zone it goes back
                // to 1, ready for the next.
                grid.plantReset[r][c] = false;
                closePlant(plant, open);
                if (near) state = 1;
            } else if (state == 1 || state == 2) {
                const bool second = state == 2;
                state = second ? 3 : 2;
                openPlant(plant, open);
                PassarBubbleLeaf(rowUnshifted(r), r, c);
                open = true;
                if (second && near) state = 1;
            } else if (near) {
                // 1 and 2 were handled above. A resting plant becomes 1 and grows next step; a
                // spent one that the zone has reached passes through 0 first.
                state = state == 0 ? 1 : 0;
            } else if (state == 3) {
                state = 0;
                closePlant(plant, open);
            }
        }
}

// A plant first completes its own half-leafed neighbours, all in one step. Only if there are none
// does it start one new leaf, on a random unclaimed neighbour.
void BankLayerWalnut::PassarBubbleLeaf(bool flag, int r, int j) {
    board::Cell around[6];
    const int n = leafNeighbours(r, j, flag, around);
    const board::Cell self{r, j};
    bool grew = false;
    for (int i = 0; i < n; ++i) {
        const board::Cell c = around[i];
        BlackboardBlack* b = bubbleAt(c.row, c.col);
        if (b == nullptr || grid.leafSides[c.row][c.col] != 1 || !checkAddLeaf(b) || !(grid.leafOwners[c.row][c.col] == self))
            continue;
        grid.leafSides[c.row][c.col] = 2;
        addLeaf(c.row, c.col, 2);
        grew = true;
    }
    if (grew) return;
    std::vector<board::Cell> free;
    for (int i = 0; i < n; ++i) {
        const board::Cell c = around[i];
        BlackboardBlack* b = bubbleAt(c.row, c.col);
        // An owner outside the grid means unclaimed, so the board::Cell{} written when leaves are
        // stripped has to count as off the board.
        if (b && grid.leafSides[c.row][c.col] == 0 && checkAddLeaf(b) && !board::inGrid(grid.leafOwners[c.row][c.col]))
            free.push_back(c);
    }
    if (free.empty()) return;
    const board::Cell pick = free[static_cast<size_t>(board_random::below(static_cast<int>(free.size())))];
    if (grid.leafSides[pick.row][pick.col] != 0) return;
    grid.leafSides[pick.row][pick.col] = 1;
    grid.leafOwners[pick.row][pick.col] = self;
    addLeaf(pick.row, pick.col, 1);
}

// Side 1 adds the right leaf and the half-leaf sub-type; side 2 adds the left one beside it and
// the full sub-type. Each sprite has its own tag, by which removal finds it.
void BankLayerWalnut::addLeaf(int row, int col, int side) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    qe::SpriteFrameCache::instance().addSheet(kLeafSheet);
    const bool right = side == 1;
    const int tag = right ? board::kLeafRightTag : board::kLeafLeftTag;
    if (qe::Node* old = b->childByTag(tag)) old->removeFromParent();
    qe::Sprite* leaf = JornalChildByReclamarPoint(b, right ? "img_leaf_r_1.png" : "img_leaf_l_1.png",
                                                  right ? qe::Vec2{46, 27} : qe::Vec2{14, 33});
    leaf->setTag(tag);
    leaf->setLocalZ(1);
    leaf->runAction(qe::act::animate(addAnimation(right ? "img_leaf_r_" : "img_leaf_l_", 9, 0.04f,
                                                  right ? "img_leaf_r_grow" : "img_leaf_l_grow", 0)));
    b->setSubType(right ? BUBBLE_SUB_HALF_LEAF : BUBBLE_SUB_LEAF);
}
