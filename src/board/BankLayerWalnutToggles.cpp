/*
 * Flips the bubbles that change state between shots: smoke opens or closes, spikes go in or out,
 * shells turn to ghosts, masks open, and question marks take their next colour. updateBubbleState
 * makes one pass over the rows in use, at most once per shot, and skips kinds the board setup did
 * not find. Some flips change the bubble's state at once and others only when their animation
 * reaches a callback, so code running right after the pass can still see old values.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/Skeleton.h"

#include "core/SoundEffects.h"

#include "engine/action/Actions.h"

namespace {

// The cover's visibility is the state: visible means this call closes it, hidden means it opens. A
// smoke bubble without a cover is left alone.
void toggleSmoke(BlackboardBlack* b) {
    qe::Node* cover = b->childByTag(board::kSmokeHolderTag);
    if (cover == nullptr) return;
    // The pieces are tagged from 0 upwards, and these counts must match what the cover builders
    // add.
    const int pieces = bubble_kind::isLargeSmoke(b->getType()) ? 19 : 7;
    cover->stopAllActions();
    if (cover->isVisible()) {
        b->setLocalZ(99);
        // Full scale is set first because the actions just stopped may have left the cover partly
        // grown.
        cover->setScale(1.f);
        cover->runAction(qe::act::sequence({qe::act::scaleTo(0.3, 0.3f), qe::act::hide()}));
        for (int i = 0; i < pieces; ++i)
            if (qe::Node* p = cover->childByTag(i)) p->runAction(qe::act::fadeOutThenHide(0.3));
    } else {
        b->setLocalZ(100);
        // The hidden cover was last shrunk to 0.3, so it is set to zero to grow from nothing.
        cover->setScale(0.f);
        cover->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.3, 1.f)}));
        for (int i = 0; i < pieces; ++i)
            if (qe::Node* p = cover->childByTag(i)) p->runAction(qe::act::sequence({qe::act::show(), qe::act::fadeIn(0.3)}));
    }
}

}  // namespace

void BankLayerWalnut::updateBubbleState() {
    // Returns before the per-shot mark is set, so a board without toggling kinds changes nothing
    // at all.
    if (!(presence.smoke || presence.questionMarks || presence.spikes || presence.shells || presence.masks)) return;
    if (turn.togglesDoneThisShot) return;
    // Later calls in the same shot do nothing until this flag is reset, which keeps a bubble from
    // flipping twice and ending where it began.
    turn.togglesDoneThisShot = true;
    // One index is shared by all question marks and wraps at the colour count: four colours give
    // 0, 1, 2, 3, 0. It moves on even when no question mark is ready to change, so they stay in
    // step.
    attempt.questionColourIndex =
        attempt.questionColourIndex + 1 < attempt.boardTypeCount ? attempt.questionColourIndex + 1 : 0;
    bool maskSound = false;
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr) continue;
            const BubbleType type = b->getType();
            if (presence.smoke && bubble_kind::isSmoke(type) && !b->getIsSmokeDelete()) toggleSmoke(b);
            // Only question marks with the pass flag set change colour; the others join at the
            // current index once it is set.
            if (presence.questionMarks && b->getQuestionMark() && b->getIsPass()) {
                const int id = b->getQuestionMarkId();
                const BubbleType colour = id >= 0 && id < board::kQuestionMarks
                                              ? attempt.questionColours[id][attempt.questionColourIndex % 6]
                                              : BUBBLE_NONE;
                qe::Node* marker = b->childByTag(board::kQuestionMarkerTag);
                if (colour != BUBBLE_NONE && marker != nullptr) {
                    // The marker appears after 0.1 s and pulses for 0.16 s, so the colour changes
                    // at 0.26 s behind it. Until then the bubble still has its old type.
                    marker->runAction(qe::act::sequence({
                        qe::act::delay(0.1), qe::act::show(), qe::act::scaleTo(0.08, 1.2f), qe::act::scaleTo(0.08, 1.f),
                        // The marker is the bubble's child: the bubble outlives this step.
                        qe::act::call([this, b, colour] { changeBubble(b, colour); }),
                        qe::act::delay(0.08),
                        qe::act::spawn({qe::act::scaleTo(0.12, 1.1f), qe::act::fadeOut(0.12)}),
                        qe::act::spawn({qe::act::scaleTo(0.08, 1.f), qe::act::fadeIn(0.08)}),
                        qe::act::hide(),
                    }));
                }
            }
            if (presence.spikes && bubble_kind::isSpikes(type)) {
                // The type flips in the callback, 0.3 s from now and at the largest scale, so the
                // picture changes at the peak of the bounce.
                b->runAction(qe::act::sequence({
                    qe::act::delay(0.1), qe::act::show(), qe::act::scaleTo(0.1, 0.8f), qe::act::scaleTo(0.1, 1.3f),
                    qe::act::callWithNode([](qe::Node* n) {
                        auto* spikes = static_cast<BlackboardBlack*>(n);
                        // Read from the node when the callback runs, not taken from the scan, so
                        // it flips whatever the bubble is by then.
                        const BubbleType next = spikes->getType() == BUBBLE_SPIKES ? BUBBLE_SPIKES_IN : BUBBLE_SPIKES;
                        spikes->setType(next);
                        spikes->setFrame(BlackboardBlack::EmbreveStringByType(next));
                    }),
                    qe::act::scaleTo(0.1, 1.f),
                }));
            }
            if (presence.shells && bubble_kind::isShell(b->getSubType())) {
                grid.shellStates[r][c] = 0;
                const bool open = b->getSubType() == BUBBLE_SUB_SHELL;
                // Shells change at once and the fade is only for show: a shell becomes a ghost at
                // opacity 140, a ghost becomes a shell at 255.
                b->setSubType(open ? BUBBLE_SUB_GHOST : BUBBLE_SUB_SHELL);
                grid.shellStates[r][c] = b->getSubType();
                b->runAction(qe::act::fadeTo(0.15, open ? 140 : 255));
            }
            if (presence.masks && bubble_kind::isMask(b->getSubType())) {
                // The animation is chosen from the state being left, so it must start before the
                // callback flips the sub type 0.4 s later.
                if (auto* mask = dynamic_cast<qe::Skeleton*>(b->childByTag(board::kMaskTag)))
                    mask->setAnimation(0, b->getSubType() == BUBBLE_SUB_MASK_OPEN ? "oppen1" : "oppen2", false);
                b->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(0.4), qe::act::callWithNode([](qe::Node* n) {
                                                    auto* masked = static_cast<BlackboardBlack*>(n);
                                                    masked->setSubType(masked->getSubType() == BUBBLE_SUB_MASK ? BUBBLE_SUB_MASK_OPEN
                                                                                                                : BUBBLE_SUB_MASK);
                                                })}));
                // One sound for the whole pass, however many masks turn.
                if (!maskSound) {
                    maskSound = true;
                    playComparativoEffect("pc_so_nervoso", 1);
                }
            }
        }
}
