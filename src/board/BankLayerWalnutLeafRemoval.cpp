/*
 * Strips leaves from bubbles and pops leaf plants hit by a burst. Cell records and sub-types
 * change at once, while sound, sprites and particles follow in delayed actions.
 * findAparecerLeafBubble does the main work: it goes round a centre cell and hands leafy
 * neighbours to delectTaxiBubbleLeaf, which also flags nearby plants so that a later leaf step
 * closes them.
 */
#include <algorithm>
#include <cmath>

#include "board/BankLayerWalnut.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"

// Blasts, lanterns, boosters and the colour shot strip leaves and destroy leaf plants.

void BankLayerWalnut::delectTaxiBubbleLeaf(int row, int col, float delay) {
    if (!presence.leaves || !board::inGrid(row, col)) return;
    BlackboardBlack* b = bubbleAt(row, col);
    // Cleared before the null test, so a cell whose bubble is already gone still loses its owner
    // and side.
    grid.leafOwners[row][col] = board::Cell{};
    grid.leafSides[row][col] = 0;
    if (b == nullptr) return;
    closeExcetoLeaf(row, col, b->getFlag());
    // The sub-type goes at once so that the stripped bubble matches again this turn.
    if (bubble_kind::isLeafSub(b->getSubType())) b->setSubType(BUBBLE_NONE);
    b->runAction(qe::act::sequence(
        {qe::act::delay(std::max(0.f, delay)), qe::act::callWithNode([this](qe::Node* n) { AnaoserqueLeafParticleSystem(n); })}));
}

// Flags every neighbouring plant, not just the leaf's owner; updateLeafVestem then spends a step
// closing it instead of growing.
void BankLayerWalnut::closeExcetoLeaf(int row, int col, bool flag) {
    board::Cell around[6];
    neighbours(row, col, flag, around);
    for (const board::Cell& c : around) {
        BlackboardBlack* b = bubbleAt(c.row, c.col);
        if (b != nullptr && b->getType() == BUBBLE_LEAF_HIDDEN) grid.plantReset[c.row][c.col] = true;
    }
}

void BankLayerWalnut::AnaoserqueLeafParticleSystem(qe::Node* node) {
    auto* b = static_cast<BlackboardBlack*>(node);
    playComparativoEffect("pc_rec_progresso_shatter", 1);
    b->setSubType(BUBBLE_NONE);
    const bool rightLeaf = b->childByTag(board::kLeafRightTag) != nullptr;
    for (int tag : {board::kLeafLeftTag, board::kLeafRightTag})
        if (qe::Node* leaf = b->childByTag(tag)) {
            leaf->setVisible(false);
            leaf->removeFromParent();
        }
    if (rightLeaf || b->getType() == BUBBLE_LEAF_HIDDEN) {
        addParticle("motion/pt_cas_summerresort.plist", b->position(), 200);
        addParticle("motion/pt_ter_train.plist", b->position(), 200);
    }
}

// (a, bc) is the burst's origin and sets the delays; (r, j) is the cell whose neighbours are
// stripped. A neighbour one row and one column from the origin gets d = 0.05 * 1.414 = 0.071, so
// with y = 0.5 its leaves go at 0.571 and its score delay is 1.071.
bool BankLayerWalnut::findAparecerLeafBubble(int a, int bc, int r, int j, bool removeOrigin, float x, float y) {
    if (!presence.leaves) return false;
    BlackboardBlack* centre = bubbleAt(r, j);
    // Taken before the origin is removed, because both may be the same cell; an empty centre falls
    // back to the row's shift.
    const bool flag = centre != nullptr ? centre->getFlag() : rowUnshifted(r);
    if (removeOrigin) {
        if (BlackboardBlack* origin = bubbleAt(a, bc)) {
            bubbleAction(origin, x, false, false);
            removeBubble(a, bc);
        }
    }
    board::Cell around[6];
    neighbours(r, j, flag, around);
    bool stripped = false;
    for (const board::Cell& c : around) {
        BlackboardBlack* b = bubbleAt(c.row, c.col);
        if (b == nullptr || !bubble_kind::isLeafSub(b->getSubType())) continue;
        const float d = 0.05f * std::sqrt(static_cast<float>((bc - c.col) * (bc - c.col) + (a - c.row) * (a - c.row)));
        runPorScoreAni(c.row, c.col, d + 0.5f + y, false, {}, false);
        delectTaxiBubbleLeaf(c.row, c.col, d + y);
        stripped = true;
    }
    return stripped;
}

// A popped bubble takes the leaves off its neighbours.
void BankLayerWalnut::findAparecerLeafBubble(int row, int col) { findAparecerLeafBubble(row, col, row, col, false, 0.f, 0.f); }

// Pops whatever bubble is in the cell, so the caller has to check for a plant first.
// FaxColorDelectLeaf passes -0.5 to get a delay of 0.
void BankLayerWalnut::TradicionalDelectLeaf(int r, int j, float x) {
    if (!presence.leaves || bubbleAt(r, j) == nullptr) return;
    findAparecerLeafBubble(r, j, r, j, true, x + 0.5f, x + 0.5f);
}

// Returns true when the hit was used up here: a plant is popped, while a leafy bubble loses only
// its leaves and stays.
bool BankLayerWalnut::CamaDelectTheBubbleJanela(int r, int j, float x) {
    if (!presence.leaves) return false;
    BlackboardBlack* b = bubbleAt(r, j);
    if (b == nullptr) return false;
    if (b->getType() == BUBBLE_LEAF_HIDDEN) {
        runPorScoreAni(r, j, x + 0.5f, false, {}, false);
        findAparecerLeafBubble(r, j, r, j, true, x + 0.2f, x + 0.5f);
        return true;
    }
    if (bubble_kind::isLeafSub(b->getSubType())) {
        runPorScoreAni(r, j, x + 0.5f, false, {}, false);
        delectTaxiBubbleLeaf(r, j, x + 0.2f);
        return true;
    }
    return false;
}

void BankLayerWalnut::FaxColorDelectLeaf(int r, int j, bool flag) {
    if (!presence.leaves) return;
    board::Cell around[6];
    neighbours(r, j, flag, around);
    for (const board::Cell& c : around) {
        // Looked up afresh for each cell: popping a plant can strip a leafy bubble that is also in
        // this ring, and its cleared sub-type keeps it from scoring twice.
        BlackboardBlack* b = bubbleAt(c.row, c.col);
        if (b == nullptr) continue;
        if (b->getType() == BUBBLE_LEAF_HIDDEN) {
            TradicionalDelectLeaf(c.row, c.col, -0.5f);
        } else if (b->getSubType() == BUBBLE_SUB_LEAF) {
            runPorScoreAni(c.row, c.col, 0.f, false, {}, false);
            delectTaxiBubbleLeaf(c.row, c.col, 0.f);
        }
    }
}
