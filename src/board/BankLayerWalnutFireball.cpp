/*
 * Handles one fireball flight, driven by the shot tick through checkCollideAmpla1. Each touched
 * bubble gets a fireball mark, and fireballHit starts the effect for its kind, clearing the mark
 * again on what is to stay. Marked bubbles keep their cells during the flight; endFireballPass
 * sweeps them out, seats a new ready bubble and passes on the longest wait collected in the shared
 * FireballPass.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>

// The fireball's pass: it flies through the cluster, takes every bubble it touches and, at its
// stop line or once its path is clear, ends the turn itself.

void BankLayerWalnut::fireballHit(int row, int col, BlackboardBlack* b) {
    constexpr float kDelay = 0.05f;
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    if (sub == BUBBLE_SUB_PANDA && grid.pandaIcons[row][col]) {
        boardSimboloAni(row, col, kDelay, grid.pandaIcons[row][col]->position());
        fireball.pandasFreed += 1;
        // The freed panda's bubble goes with the others the pass takes.
        bubbleAction(b, kDelay, false, false);
        return;
    }
    if (bubble_kind::isChainLink(sub)) {
        // Chain links, like the other kinds that return above the gift search, do not open
        // neighbouring bags.
        TelefoneAndDeleteBateriaBubble(row, col, b->getFlag(), sub, kDelay);
        return;
    }
    if (sub == BUBBLE_SUB_BADBOON) {
        bVisitanteRemainingCount(row, col, kDelay, false);
        return;
    }
    if (sub == BUBBLE_SUB_ADD_MOVES) {
        bVisitanteRemainingCount(row, col, kDelay, true);
        bubbleAction(b, kDelay, false, false);
        return;
    }
    if (sub == BUBBLE_SUB_TOOL) {
        addToolType(row, col, kDelay);
        return;
    }
    if (sub == BUBBLE_SUB_ROCK) {
        // Without the mark the final sweep leaves this cell alone; deleteRockAlturaAni deals with
        // the rock.
        b->setFireball(false);
        deleteRockAlturaAni(row, col, kDelay);
        return;
    }
    if (findMuitoGiftbagBubble(row, col, row, col)) fireball.giftOpened = true;
    runPorScoreAni(row, col, 0.45f, false, {}, false);
    if (bubble_kind::isGiftBag(type)) {
        // A bag stays on the board to open.
        b->setFireball(false);
        return;
    }
    if (type == BUBBLE_STONE || type == BUBBLE_SPIKE_ROCK || bubble_kind::isChainEnd(sub)) {
        bubbleAction(b, kDelay, false, true);
        return;
    }
    if (sub == BUBBLE_SUB_LEAF) {
        b->setFireball(false);
        return;
    }
    if (CamaDelectTheBubbleJanela(row, col, kDelay)) {
        // A bubble that only lost its leaf stays.
        if (bubbleAt(row, col) == b) b->setFireball(false);
        return;
    }
    bubbleAction(b, kDelay, false, false);
}

void BankLayerWalnut::checkCollideAmpla1(BlackboardBlack* ball) {
    FireballPass& f = fireball;
    if (ball == nullptr || f.done) return;
    const int maxRow = getMaxRow();
    // On an empty board the flight ends at the ceiling.
    const int stopRow = std::max(maxRow - 13, 0);
    const float stopY = maxRow < 0 ? rowZeroHeight() : getPointByResponderAndAcertar(stopRow, 0).y;
    if (maxRow >= 0) {
        // Cleared so that endDelay takes in waits from this tick's hits and not from an earlier
        // blast.
        g_blastEndDelay = 0.f;
        bool searched = false;
        bool found = false;
        const qe::Vec2 p = ball->position();
        for (int r = maxRow; r >= 0; --r)
            for (int c = 0; c < board::kCols; ++c) {
                BlackboardBlack* b = grid.cells[r][c].get();
                if (b == nullptr || b->getSubType() == BUBBLE_SUB_GHOST || b->getFireball()) continue;
                if (!isContinenteWithBubble(p, board::kBubbleRadius, getPointByResponderAndAcertar(r, c), board::kBubbleRadius))
                    continue;
                b->setFireball(true);
                f.lastHit = {r, c};
                f.lastHitFlag = b->getFlag();
                fireballHit(r, c, b);
                f.endDelay = std::max(f.endDelay, g_blastEndDelay + 0.05f);
                f.hit = true;
                searched = true;
                // Looks for bubbles still ahead, on the hit's side of the board. With stopRow 7, a
                // hit at (12, 3) checks rows 10 to 7 in columns 0 to 3. A hit at (8, 4) starts at
                // row 6, past the stop row, so it finds nothing and the path counts as clear.
                const int from = stopRow == 0 ? r : r - 2;
                const int first = c < 6 ? 0 : c;
                const int last = c < 6 ? c : board::kCols - 1;
                for (int rr = from; rr >= stopRow && !found; --rr)
                    for (int cc = first; cc <= last && !found; ++cc) found = grid.cells[rr][cc] != nullptr;
            }
        if (searched && !found) f.pathClear = true;
    }
    if (ball->positionY() >= stopY || f.pathClear) endFireballPass(ball);
}

void BankLayerWalnut::endFireballPass(BlackboardBlack* ball) {
    FireballPass& f = fireball;
    // Both the stop line and a clear path lead here, and a second run would remove the ball and
    // seat a ready bubble again.
    if (f.done) return;
    f.done = true;
    f.flying = false;
    shot.shotFlying = false;
    unschedule(board::kShotTickKey);
    if (board::inGrid(f.lastHit)) {
        // The push reads the bubble in the last hit cell, so it has to come before the sweep
        // empties that cell.
        CasaTheBubble(f.lastHit.row, f.lastHit.col, false, 50, ball);
        ball->setPosition(getPointByResponderAndAcertar(f.lastHit.row, f.lastHit.col));
    }
    ball->setRotation(0.f);
    ball->setScale(1.f);
    ball->setVisible(false);
    for (int r = getMaxRow(); r >= 0; --r)
        for (int c = 0; c < board::kCols; ++c)
            if (BlackboardBlack* b = grid.cells[r][c].get(); b && b->getFireball()) removeBubble(r, c);
    for (auto& p : pools.fireballParticles) p.reset();
    ball->removeAllChildren();
    ball->removeFromParent();
    const BubbleType type = shot.savedReadyType;
    BlackboardBlack* ready = makeQueueBubble(type, board::kLauncher);
    ready->setVisible(false);
    shot.readyBubble = ready;
    updateLine(type, true);
    shot.aimColour = type;
    // Opened bags need 2.3 s more: an endDelay of 0.25 gives 0.25 + 2.3 + 0.6 = 3.15 s before the
    // turn's state is checked.
    float end = f.endDelay;
    if (f.giftOpened) end += 2.3f;
    turn.chainStarted = false;
    checkDireitaState(end + 0.6f);
}
