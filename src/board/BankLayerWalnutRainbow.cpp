/*
 * Resolves the landing of a rainbow shot in one pass. It settles the landed cell, searches from
 * each occupied neighbour with that neighbour's own type, then takes the collected marks into a
 * local list and walks it, letting special bubbles react and popping plain ones later the farther
 * away they lie. The landed bubble is dealt with last when a reaction may decide how it leaves.
 * g_blastEndDelay rises along the way to the latest delay, and the list goes back through
 * keepSameMarks at the end.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>

// The rainbow shot: it takes the colour of every neighbour at once and removes each
// neighbour's group, however small.

void BankLayerWalnut::bubbleColor(int row, int col, bool flag) {
    if (!board::inGrid(row, col)) return;
    g_blastEndDelay = 0.f;
    g_sameBubbleCount = 0;
    // A shot that landed on a shell is not marked here; its cell is cleared by the last block of
    // the method instead.
    if (!shot.landedOnShell) {
        bubble132Cardapio(row, col);
        if (BlackboardBlack* l = bubbleAt(row, col)) {
            l->setIsSame(true);
            grid.sameMarks.push_back({row, col});
        }
    } else {
        changeAlfaiateJuizToBubble132(row, col);
        runPorScoreAni(row, col, 0.6f, false, {}, false);
        bubble132Cardapio(row, col);
    }
    g_sameBubbleCount += 1;

    board::Cell around[6];
    neighbours(row, col, flag, around);
    // Settled before the walk, because reactions there can empty these cells. A death, dark or
    // smoke neighbour means the landed bubble must not pop as an ordinary member of the group.
    bool deadlyNeighbour = false;
    for (const board::Cell& n : around)
        if (const BlackboardBlack* nb = bubbleAt(n.row, n.col)) {
            const BubbleType t = nb->getType();
            deadlyNeighbour = deadlyNeighbour || t == BUBBLE_DEATH || t == BUBBLE_DARK || bubble_kind::isSmoke(t);
        }
    for (const board::Cell& n : around)
        if (const BlackboardBlack* nb = bubbleAt(n.row, n.col)) findTheSameColapso(n.row, n.col, nb->getFlag(), nb->getType());

    const qe::Vec2 origin = getPointByResponderAndAcertar(row, col);
    bool charged[4] = {};
    bool giftOpened = false;
    std::vector<board::Cell> cells;
    takeSameMarks(cells);
    for (const auto& [r, c] : cells) {
        BlackboardBlack* b = grid.cells[r][c].get();
        // A reaction earlier in the walk may have emptied a listed cell, so every entry is checked
        // against the grid again.
        if (b == nullptr || !b->getIsSame() || r > lastRowInUse()) continue;
        // The delay grows with distance: a bubble 200 units away gets 0.0009 * 200 = 0.18, the
        // landed cell itself 0.
        const float d = 0.0009f * origin.distance(getPointByResponderAndAcertar(r, c));
        g_blastEndDelay = std::max(g_blastEndDelay, d);
        const BubbleType type = b->getType();
        const BubbleType sub = b->getSubType();
        if (sub == BUBBLE_SUB_PANDA && grid.pandaIcons[r][c]) boardSimboloAni(r, c, d, grid.pandaIcons[r][c]->position());
        if (bubble_kind::isBoardLantern(type)) {
            if (type == BUBBLE_FIRE_LANTERN) fireBlast(r, c, b->getFlag());
            else bubblePescariaAniType(r, c);
            turn.lanternFiredCount += 1;
            continue;
        }
        if (burstCover(r, c, b, d)) continue;
        if (type == BUBBLE_DEATH) {
            bubblePescariaAniType(r, c);
            continue;
        }
        if (type == BUBBLE_DARK || bubble_kind::isSmoke(type)) {
            bubblePescariaAniType(r, c);
            if (BlackboardBlack* l = bubbleAt(row, col)) {
                bubbleAction(l, 0.f, false, false);
                removeBubble(row, col);
            }
            continue;
        }
        if (type == BUBBLE_CLOUD) {
            deleteCloudAltoAni(r, c, d);
            continue;
        }
        if (sub == BUBBLE_SUB_TOOL) {
            addToolType(r, c, d);
            continue;
        }
        // Left for the last block, where turn.deathSetOff picks the effect.
        if (r == row && c == col && deadlyNeighbour) continue;
        const float extra = settings.newBubbleBlast && settings.bubbleBlastTimeTest ? 0.2f : 0.f;
        runPorScoreAni(r, c, d + 0.4f + extra, false, {}, false);
        AeroportoTheDiamondBubble(row, col, r, c, BUBBLE_RAINBOW);
        if (findMuitoGiftbagBubble(row, col, r, c)) {
            giftOpened = true;
            turn.giftBagInReach = true;
        }
        const int fill = bubble_kind::fillIndex(type);
        // The index is negative for types without a bomb to fill, so it is tested before it is
        // used. charged then limits the later notice to one per colour, however many bubbles of it
        // popped.
        if (fill >= 0 && attempt.bombFill[fill] > 0.f) {
            if (listener_) listener_->bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(type, b->position());
            charged[bubble_kind::chargeIndex(type)] = true;
        }
        if (!bubble_kind::isGiftBag(type)) {
            bubbleAction(b, d, false, false);
            if (presence.leaves) findAparecerLeafBubble(r, c);
            removeBubble(r, c);
        }
    }

    // What stays for its own effect must not stay marked, or the next search would skip it.
    for (const auto& [r, c] : cells)
        if (BlackboardBlack* b = grid.cells[r][c].get(); b && b->getIsSame() && r <= lastRowInUse() && !(r == row && c == col))
            b->setIsSame(false);

    if (presence.leaves) FaxColorDelectLeaf(row, col, flag);
    static constexpr BubbleType kNoticeColour[4] = {BUBBLE_RED, BUBBLE_GREEN, BUBBLE_BLUE, BUBBLE_YELLOW};
    for (int k = 0; k < 4; ++k)
        if (charged[k] && listener_) listener_->bubbleLayerFaUpdateEnigmaLoadingBar(kNoticeColour[k], false);
    if (giftOpened) {
        // Leaves time for the opened bag: a walk whose farthest bubble had 0.27 now ends at 2.57.
        g_blastEndDelay += 2.3f;
        checkDireitaState(g_blastEndDelay);
    }

    if (BlackboardBlack* l = bubbleAt(row, col)) {
        if (turn.deathSetOff) {
            showIngremeParticleSystem(origin);
            bubbleAction(l, 0.f, false, false);
        } else if (l->getIsSame()) {
            bubbleAction(l, 0.f, false, false);
        }
        removeBubble(row, col);
    }
    keepSameMarks(cells);
}
