/*
 * Steps the countdown bubbles and keeps their look in line with their state. The turn step dims
 * each countdown, then lights, lowers and possibly bursts those that are low enough and whose kind
 * is armed. A separate reset works out again which kinds are armed, restores the looks without
 * changing the numbers, and lets the step run again. The values live in the grid by cell, while
 * label, shadow and glow are children found by tag. A burst also starts a timer that checks for
 * loose bubbles and later enables the board.
 */
#include <string>

#include "board/BankLayerWalnut.h"
#include "engine/action/Actions.h"

// Countdown bubbles near the bottom of the board count down once per turn while armed and
// drain the lanterns when one reaches zero.

namespace {

constexpr qe::Color3 kDimLabel{135, 124, 100};
constexpr qe::Color3 kShadowTint{110, 110, 110};
constexpr qe::Color3 kLitLabel{255, 255, 255};
constexpr qe::Color3 kRedLabel{200, 0, 0};
constexpr const char* kRedFrame = "bubble_125_red.png";

struct CountdownParts {
    qe::ui::AtlasLabel* label = nullptr;
    qe::Node* shadow = nullptr;
    qe::Node* glow = nullptr;
};

// The label's tag is the bubble's type, so this must run before the type changes. Parts may be
// null, and callers test each one.
CountdownParts partsOf(BlackboardBlack* b) {
    CountdownParts p;
    p.label = dynamic_cast<qe::ui::AtlasLabel*>(b->childByTag(b->getType()));
    p.shadow = b->childByTag(board::kCountdownShadowTag);
    p.glow = b->childByTag(board::kCountdownParticleTag);
    return p;
}

// The dim look of a countdown that is not counting.
void dim(const CountdownParts& p) {
    if (p.label) p.label->setColor(kDimLabel);
    if (p.shadow) {
        p.shadow->setColor(kShadowTint);
        p.shadow->setVisible(false);
    }
    if (p.glow) p.glow->setVisible(false);
}

}  // namespace

void BankLayerWalnut::updateDeBubble() {
    // The serial lets the step run once per turn, however often it is called.
    if (!presence.countdowns || turn.countdownStepSerial == turn.serial) return;
    turn.countdownStepSerial = turn.serial;
    turn.countdownBurstThisTurn = false;
    const int lowest = shot.turnMaxRow;
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !bubble_kind::isCountdown(b->getType())) continue;
            const CountdownParts parts = partsOf(b);
            dim(parts);
            // A reference, so the decrement below writes straight to the grid.
            int& count = grid.countdownValues[r][c];
            // With turnMaxRow at 12, rows 5 and below on the board count, and rows 0 to 4 stay
            // dim.
            if (r <= lowest - 8 || count < 1) continue;
            if (parts.glow) parts.glow->setVisible(true);
            // Arming is by kind, not by bubble. A countdown whose kind is not armed glows but
            // keeps its dim label and its number.
            if (!presence.countdownNearBottom[b->getType() - BUBBLE_COUNTDOWN_FIRST]) continue;
            if (parts.shadow) parts.shadow->setVisible(false);
            count -= 1;
            if (parts.label) {
                parts.label->setColor(kLitLabel);
                parts.label->setText(std::to_string(count));
            }
            // A count of 4 drops to 3 here and turns red in the same step.
            if (count <= 3) {
                if (parts.label) parts.label->setColor(kRedLabel);
                b->setFrame(kRedFrame);
            }
            if (count == 0) {
                bubbleAction(b, 0.f, false, false);
                // Comes after bubbleAction, which still needs the bubble; b is not used again past
                // this point.
                removeBubble(r, c);
                turn.countdownBurstThisTurn = true;
            }
        }
    if (!turn.countdownBurstThisTurn) return;

    auto* timer = qe::Sprite::createWithFrameName("bubble_empty.png");
    timer->setAnchor({0.5f, 0.5f});
    timer->setVisible(false);
    addChild(timer, 10);
    // The hidden sprite serves only to carry the delays: the drop check runs after 1 s, and
    // setEnable follows 1 s later, before the sprite removes itself.
    timer->runAction(qe::act::sequence({
        qe::act::delay(1.0),
        qe::act::call([this] {
            // The burst may have freed bubbles: one more detached-bubble pass this turn.
            turn.dropDoneThisTurn = false;
            setCheckDown();
            if (panel_) panel_->runPrefiraPowers();
        }),
        qe::act::delay(1.0),
        qe::act::call([this] { setEnable(); }),
        qe::act::removeSelf(),
    }));
}

void BankLayerWalnut::bCidadeTimesBubble() {
    if (!presence.countdowns) return;
    for (bool& active : presence.countdownNearBottom) active = false;
    turn.countdownBurstThisTurn = false;
    // Forgets the last step, so updateDeBubble is free to run again even within the same turn.
    turn.countdownStepSerial = -1;
    const int lowest = getMaxRow();
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !bubble_kind::isCountdown(b->getType())) continue;
            // Puts back the normal frame first, since the bubble may still wear the red one from
            // an earlier low count.
            b->setFrame(BlackboardBlack::EmbreveStringByType(b->getType()));
            const CountdownParts parts = partsOf(b);
            dim(parts);
            const int count = grid.countdownValues[r][c];
            if (r <= lowest - 8 || count <= 0) continue;
            if (parts.glow) parts.glow->setVisible(true);
            if (parts.label) parts.label->setColor(kLitLabel);
            presence.countdownNearBottom[b->getType() - BUBBLE_COUNTDOWN_FIRST] = true;
            if (count <= 3) {
                b->setFrame(kRedFrame);
                if (parts.label) parts.label->setColor(kRedLabel);
            }
        }
}
