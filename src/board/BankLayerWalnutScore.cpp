/*
 * Turns popped and dropped bubbles into points, shown on pooled floating labels and paid into
 * report.score as each label ends its rise. runPorScoreAni works on one cell, so it must run while
 * the bubble is still there; it also sums the turn's pop and drop scores. runMoscaAviaoScoreAni
 * later makes a bonus of the drop total and clears it. A popped bubble that changes the shot count
 * sends a flyer to the counter, and its arrival calls PlanoRemainingCount.
 */
#include "board/BankLayerWalnut.h"

#include <cstdio>

#include "engine/action/Actions.h"

namespace {

// Kinds worth 50 points instead of the ordinary 20 or 30. Either the type or the sub type can
// qualify, so a plain coloured bubble with a mask counts too.
bool scoresAsSpecial(const BlackboardBlack* b) {
    const BubbleType t = b->getType();
    const BubbleType s = b->getSubType();
    return t == BUBBLE_GLASS || t == BUBBLE_STONE || t == BUBBLE_SPIKE_ROCK || t == BUBBLE_DIAMOND ||
           bubble_kind::isGiftBag(t) || bubble_kind::isSpikes(t) || bubble_kind::isSmoke(t) || bubble_kind::isCannon(t) ||
           bubble_kind::isRandomType(t) || s == BUBBLE_SUB_BADBOON || s == BUBBLE_SUB_ADD_MOVES || bubble_kind::isMask(s) ||
           s == BUBBLE_SUB_SKY_LANTERN;
}

}  // namespace

void BankLayerWalnut::runPorScoreAni(int row, int col, float delay, bool dropped, qe::Vec2 from, bool) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    // Starting value only: the sub type can replace it next, and the popped and dropped branches
    // can replace it again, so the last match wins. A popped countdown always ends at 250.
    int points = dropped ? 30 : 20;
    float scale = 2.f;
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    if (sub == BUBBLE_SUB_PANDA) {
        points = 510;
    } else if (scoresAsSpecial(b)) {
        points = 50;
        scale = 3.f;
    } else {
        turn.turnPopScore += points;
    }
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    float extraWait = 0.f;
    if (!dropped) {
        if (bubble_kind::isCountdown(type)) points = 250;
        if (sub == BUBBLE_SUB_BADBOON || sub == BUBBLE_SUB_ADD_MOVES) {
            // The added half second also holds back the score label, since its wait is built from
            // the same delay.
            delay += 0.5f;
            const bool add = turn.remainingPopIsAdd;
            // Flight time follows distance at one second per 1000 units, so a bubble 500 away
            // takes 0.5 s.
            const float flight = 0.001f * b->position().distance(board::kShotCounter);
            if (panel_) panel_->EsculturadegeloBadBoonRemainingGelo(delay, add, b->position(), board::kShotCounter, flight);
            auto* flyer = qe::Sprite::createWithFrameName(add ? "remainingCountAdd.png" : "remainingCountSub.png");
            flyer->setPosition(b->position());
            flyer->setScale(0.5f);
            flyer->setVisible(false);
            addChild(flyer, 20);
            flyer->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.2, 1.f), qe::act::delay(delay),
                                                qe::act::moveTo(flight, board::kShotCounter), qe::act::scaleTo(0.3, 0.f),
                                                qe::act::hide(), qe::act::call([this, add] { PlanoRemainingCount(add); }),
                                                qe::act::removeSelf()}));
            // Keeps the turn open for the flyer without shortening a longer wait. With delay 0.7
            // and flight 0.5 the end moves to at least 1.6 s.
            g_blastEndDelay = std::max(g_blastEndDelay, delay + flight + 0.4f);
        }
    } else {
        // Dropped bubbles score later the farther they are from the given point: 200 units add 0.6
        // s, or 0.2 s for a stone.
        extraWait = (type == BUBBLE_STONE ? 0.001f : 0.003f) * centre.distance(from);
        if (bubble_kind::isBoardLantern(type) || type == BUBBLE_GLASS || bubble_kind::isMask(sub)) {
            points = 50;
            scale = 3.f;
        }
        if (bubble_kind::isCountdown(type)) points = 250;
        // Drops go into the bonus base at double their label value, so one ordinary dropped bubble
        // adds 60.
        turn.turnDropScore += 2 * points;
    }

    const int index = pools.scoreLabelNext;
    // Labels are reused in a ring, so the one taken here is the one handed out longest ago.
    pools.scoreLabelNext = (index + 1) % board::kScoreLabels;
    qe::ui::AtlasLabel* label = pools.scoreLabels[index].get();
    // A label still on its way hands in its own points before it is taken again.
    if (pools.scorePending[index] != 0) {
        const int owed = pools.scorePending[index];
        pools.scorePending[index] = 0;
        // Stopping the old sequence also cancels its final callback, which would otherwise pay the
        // same points a second time.
        label->stopAllActions();
        SubmarinoUpdateScoreNum(owed);
    }
    label->setText(std::to_string(points));
    label->setUserInt(points);
    label->setPosition(centre);
    label->setScale(scale);
    label->setVisible(false);
    pools.scorePending[index] = points;
    float wait = extraWait + delay;
    if (settings.newBubbleBlast && settings.bubbleBlastTimeTest) wait += 0.3f;
    // The previous run left the label faded out, so the near-instant fade-in restores its opacity
    // before it is shown.
    label->runAction(qe::act::sequence({
        qe::act::delay(wait), qe::act::fadeIn(0.0001), qe::act::show(), qe::act::scaleTo(0.3, 1.f),
        qe::act::spawn({qe::act::moveBy(0.8, {0, 80}), qe::act::fadeOut(0.8)}),
        qe::act::call([this, index, points] {
            // Cleared before paying, so the next use of this label finds nothing owed.
            pools.scorePending[index] = 0;
            SubmarinoUpdateScoreNum(points);
        }),
        qe::act::hide(),
    }));
}

// The listener receives the points just gained, not the new total; report.score grows even when
// there is no listener.
void BankLayerWalnut::SubmarinoUpdateScoreNum(int points) {
    report.score += points;
    if (listener_) listener_->bubbleLayerNotifyCentavoAmericaNum(points, attempt.levelWon);
}

// Moves the shot count by two and stops at zero, so 1 minus 2 gives 0. The queue then shows only
// bubbles that can still be shot: one left shows the ready bubble alone, and the second waiting
// one needs three left and superSwapOn.
void BankLayerWalnut::PlanoRemainingCount(bool add) {
    int& n = attempt.remainingBubbleCount;
    n += add ? 2 : -2;
    if (n < 0) n = 0;
    BlackboardBlack* ready = shot.readyBubble.get();
    BlackboardBlack* first = shot.waitBubbles[0].get();
    BlackboardBlack* second = shot.waitBubbles[1].get();
    if (ready) ready->setVisible(n >= 1);
    if (first) first->setVisible(n >= 2);
    if (second) second->setVisible(n >= 3 && shot.superSwapOn);
    notifyUpdateCercadeBubbleCount();
}

void BankLayerWalnut::runMoscaAviaoScoreAni(int xCol, int row, int col, float delay, bool pinToMiddle) {
    float y = getPointByResponderAndAcertar(row, col).y;
    float shift = 0.f;
    if (pinToMiddle) {
        // A panel pinned to height 510 is timed by how far the row lies from it: a row at 810
        // waits 0.5 s longer, and a row below 510 comes earlier.
        shift = (y - 510.f) / 600.f;
        y = 510.f;
    }
    if (listener_ == nullptr) return;
    if (turn.comboCount > 49) turn.comboCount = 49;
    // The first drop in a run earns no bonus. A drop total of 300 gives 0 on the first, 300 on the
    // second and 600 on the third, multiplied by the fired lanterns in the lantern case.
    int bonus = turn.turnDropScore * (turn.consecutiveDrops - 1);
    const bool lanternCase = (turn.lanternSetOffThisTurn || turn.lanternShotResolved) && !turn.deathSetOff;
    if (lanternCase) bonus *= turn.lanternFiredCount;
    if (bonus != 0)
        listener_->EuaLayerAmericanoTristeScoreMultiplePanel(bonus, delay + shift, {getPointByResponderAndAcertar(19, xCol).x, y},
                                                             true, lanternCase, 0, false);
    turn.turnDropScore = 0;
}
