/*
 * Runs the opening of a level as one timed sequence on a holder node: the ready bubble slides in,
 * the listener is told to show its tools and panel, the waiting bubbles appear, and the intro flag
 * is cleared last. The entry of a long board can be cut short, which speeds up the bubbles' moves
 * and restarts the same sequence with a shorter first wait.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>

#include "core/SceneGlobals.h"
#include "engine/action/Actions.h"

void BankLayerWalnut::startIntro() {
    // Longer boards wait longer: a span of 12 rows gives 0.7 + 0.5 = 1.2 seconds.
    introSteps(static_cast<float>(grid.rowSpan - 5) * 0.1f + 0.5f);
}

void BankLayerWalnut::introSteps(float firstWait) {
    qe::Node* holder = pools.introHolder.get();
    // A restart must drop the pending steps, or they would run a second time.
    holder->stopAllActions();
    holder->runAction(qe::act::sequence({
        qe::act::delay(firstWait),
        qe::act::call([this] { notifyNacionalPandaAni(); }),
        qe::act::delay(0.5),
        qe::act::call([this] {
            showEmvozaltaLanternParticle();
            initCozinhaBubble();
            notifyShowSumoAni();
            notifyXadrezReadyGrudarPanel();
            ShowSoprarBubble();
        }),
        qe::act::delay(0.7),
        qe::act::call([this] { shot.introRunning = false; }),
    }))->setTag(board::kIntroTag);
}

void BankLayerWalnut::notifyNacionalPandaAni() {
    if (BlackboardBlack* ready = shot.readyBubble.get()) {
        ready->setPosition(360, -90);
        ready->setVisible(true);
        // The slide takes as long as the delay before the next step, so the bubble is at the
        // launcher when the rest appears.
        ready->runAction(qe::act::moveTo(0.5, board::kLauncher));
    }
    if (listener_) listener_->bubbleLayerVenderCompletoPandaAni();
}

// A step of the intro with no effect of its own.
void BankLayerWalnut::showEmvozaltaLanternParticle() {}

void BankLayerWalnut::notifyShowSumoAni() {
    if (listener_) listener_->bubbleManchesterLentoShowToolAni();
}

void BankLayerWalnut::notifyXadrezReadyGrudarPanel() {
    if (listener_) listener_->MakahaLayerNotifyShowEnterrarGoPanel();
}

void BankLayerWalnut::ShowSoprarBubble() {
    for (auto& w : shot.waitBubbles)
        if (w) w->setVisible(true);
    // The second waiting bubble is shown only while the super swap is on.
    if (!shot.superSwapOn && shot.waitBubbles[1]) shot.waitBubbles[1]->setVisible(false);
    if (shot.readyBubble) updateLine(shot.readyBubble->getType(), true);
}

void BankLayerWalnut::moveBubbleBearborn() {
    const int lastRow = grid.rowSpan;
    const int minimum = is_18Aro() ? 12 : 10;
    if (lastRow <= minimum) return;
    const int top = std::min(lastRow, board::kRows - 1);
    // One bubble of the lowest row above height 100 means the entry is far enough along, and
    // nothing is changed.
    for (int c = 0; c < board::kCols; ++c)
        if (const BlackboardBlack* b = grid.cells[top][c].get(); b && b->positionY() > 100.f) return;

    stopActionsByTag(board::kIntroTag);
    pools.introHolder->stopAllActions();
    float d = 0.f;
    for (int r = 0; r <= top; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr) continue;
            b->stopActionsByTag(board::kEntryMoveTag);
            const qe::Vec2 centre = getPointByResponderAndAcertar(r, c);
            const float start = 300.f - board::kRowHeight * static_cast<float>(r);
            const float span = centre.y - start;
            // The time is the share of the path still ahead, times 0.03 seconds per row. Halfway
            // up on a 20-row board that is 0.5 * 20 * 0.03 = 0.3 seconds. A bubble past its centre
            // gets 0.
            d = span != 0.f ? (centre.y - b->positionY()) / span * static_cast<float>(lastRow) * 0.03f : 0.f;
            if (d < 0.f) d = 0.f;
            b->runAction(qe::act::moveTo(d, centre));
        }
    if (qe::Sprite* light = pools.topLight.get()) {
        light->stopActionsByTag(board::kEntryMoveTag);
        light->runAction(qe::act::moveTo(d, {light->positionX(), getPointByResponderAndAcertar(0, 0).y + 27.f}));
    }
    // Here d still holds the time of the last bubble visited, which also timed the top light.
    introSteps(d + 0.1f);
}
