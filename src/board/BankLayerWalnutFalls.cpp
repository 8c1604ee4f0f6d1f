/*
 * Takes the loose bubbles off the board and plays their way down. downBubble sorts the list in
 * drop.loose, sends each cell to the exit for its kind, then sets the fever effect, the drop score
 * and g_blastEndDelay, which the end-of-turn code waits on. Ordinary bubbles leave through
 * downBubbleGrato, and its callback picks the landing effect when the jump is over. By then the
 * bubble has left its cell, so the landing code works from the bubble itself. The
 * lanternChargeSeen flags link the two stages: they are set as bubbles leave and used up at a
 * landing.
 */
#include "board/BankLayerWalnut.h"

#include "core/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "board/BoardRandom.h"
#include "engine/action/Actions.h"

// The fall of the bubbles the drop search found loose: each kind's way off the board, the
// drop score and the wait it adds to the turn.

namespace {

// Turns an index of lanternChargeSeen back into a colour for the listener, so its order must match
// chargeIndex.
constexpr BubbleType kSeenColour[4] = {BUBBLE_RED, BUBBLE_GREEN, BUBBLE_BLUE, BUBBLE_YELLOW};

}  // namespace

// Callers start the bubble's exit before this empties its cell. Clouds and smoke bypass it,
// because their own delete methods take the cell from there.
void BankLayerWalnut::dropCell(int row, int col) {
    report.dropped += 1;
    clearCell(row, col);
}

void BankLayerWalnut::downBubble() {
    for (bool& f : turn.lanternChargeSeen) f = false;
    // A shot with nothing but rock around it falls too, unless it landed on a shell. Its pass flag
    // is cleared because the loop below skips bubbles that have it set.
    if (turn.allNeighboursRock && !shot.landedOnShell)
        if (BlackboardBlack* b = bubbleAt(shot.lastLandingRow, shot.lastLandingCol)) {
            b->setIsPass(false);
            drop.loose.push_back({shot.lastLandingRow, shot.lastLandingCol});
        }

    // The loose bubbles fall in the order of the board's rows and columns.
    std::sort(drop.loose.begin(), drop.loose.end(),
              [](const board::Cell& a, const board::Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    // unique drops only adjacent repeats, so it relies on the sort above. The landed shot added
    // here may already be in the list.
    drop.loose.erase(std::unique(drop.loose.begin(), drop.loose.end()), drop.loose.end());
    int topRow = -1;
    int topCol = 0;
    int minCol = board::kCols;
    int maxCol = -1;
    std::vector<board::Cell> falling;
    // The loop works on its own list, so cells added to drop.loose by the calls below cannot upset
    // the iteration.
    falling.swap(drop.loose);
    for (const board::Cell& cell : falling) {
        const int r = cell.row;
        const int c = cell.col;
        if (r > lastRowInUse()) continue;
        BlackboardBlack* b = grid.cells[r][c].get();
        if (b == nullptr || b->getIsPass()) continue;
        // Since the cells are sorted, the first one to fall fixes the top row, and later ones in
        // that row move topCol right. Cells (3,2), (3,7) and (5,1) give topRow 3, topCol 7 and
        // columns 1 to 7, so the score appears at column 4.
        if (topRow < 0 || topRow == r) {
            topRow = r;
            topCol = c;
        }
        minCol = std::min(minCol, c);
        maxCol = std::max(maxCol, c);
        const BubbleType type = b->getType();
        const BubbleType sub = b->getSubType();
        if (sub == BUBBLE_SUB_PANDA && grid.pandaFigures[r][c]) {
            boardSimboloAni(r, c, 0.1f, grid.pandaFigures[r][c]->position());
            bubbleAction(b, 0.1f, false, false);
            dropCell(r, c);
        } else if (type == BUBBLE_CLOUD) {
            deleteCloudAltoAni(r, c, 0.f);
        } else if (bubble_kind::isShell(sub)) {
            JunteseBubbleProtectEf(b);
            dropCell(r, c);
        } else if (sub == BUBBLE_SUB_SKY_LANTERN) {
            // Sky lanterns rise instead of falling, the nearest to the landing cell first. One 3
            // rows and 4 columns away has d = 5 and waits 0.5 s.
            const float d = std::hypot(static_cast<float>(r - shot.lastLandingRow), static_cast<float>(c - shot.lastLandingCol));
            b->runAction(qe::act::sequence({qe::act::delay(0.2 + 0.06 * d),
                                            qe::act::spawn({qe::act::moveBy(0.3, {0, 120}), qe::act::fadeOut(0.3)}),
                                            qe::act::hide()}));
            dropCell(r, c);
        } else if (bubble_kind::isSmoke(type)) {
            b->setIsSmoke(true);
            deleteSmokeOitavo(r, c);
        } else {
            const int fill = bubble_kind::fillIndex(type);
            if (turn.plainShotResolved && fill >= 0 && attempt.bombFill[fill] > 0.f)
                turn.lanternChargeSeen[bubble_kind::chargeIndex(type)] = true;
            downBubbleGrato(b, r, c);
            dropCell(r, c);
        }
    }
    // A loose bubble left on the board (outside the rows in use) is no longer told by its
    // pass flag: the next search looks at the whole board.
    for (const board::Cell& cell : falling)
        if (const BlackboardBlack* b = bubbleAt(cell.row, cell.col); b && !b->getIsPass()) drop.anchorsKnown = false;
    falling.clear();
    if (drop.loose.empty()) drop.loose.swap(falling);  // keeps the room for the next fall

    if ((turn.feverCombo == 5 || turn.feverCombo == 10) &&
        attempt.normalBubbleSubPandaCount != attempt.targetPandaCount) {
        turn.feverShown = true;
        showFireEmvezdePronomeEffect();
    } else if (turn.feverShown && turn.feverCombo == 0) {
        feverOff();
    }

    setDisable();
    if (topRow >= 0) {
        turn.consecutiveDrops += 1;
        runMoscaAviaoScoreAni(minCol + (maxCol - minCol) / 2, topRow, topCol, 0.4f, true);
        // The highest fallen bubble sets the wait, as it has the longest way down: from y 1120 the
        // result is (1120 - 420) / 700 = 1 s. With nothing fallen, the wait is 0 and the run of
        // consecutive drops ends.
        g_blastEndDelay = (getPointByResponderAndAcertar(topRow, topCol).y - 420.f) / 700.f;
    } else {
        turn.consecutiveDrops = 0;
        g_blastEndDelay = 0.f;
    }
}

// The bubble jumps to a spot 30 to 129 px to one side at y 435. Time follows the distance from h
// above the start: from (300, 900) with h 200 to (350, 435) that is about 667 px, so 1.13 s, 1.0 s
// for a stone and 0.73 s after a win.
void BankLayerWalnut::downBubbleGrato(BlackboardBlack* bubble, int row, int col) {
    const int r1 = board_random::below(100);
    const int r2 = board_random::below(100);
    const qe::Vec2 at = bubble->position();
    const float s = (r1 % 2 == 1) ? 1.f : -1.f;
    const qe::Vec2 landing{at.x + s * static_cast<float>(r2 + 30), 435.f};
    runPorScoreAni(row, col, 0.4f, true, landing, false);
    const float h = 150.f + static_cast<float>(board_random::below(150));
    const float k = attempt.levelWon ? 0.0011f : (bubble->getType() == BUBBLE_STONE ? 0.0015f : 0.0017f);
    const float time = k * qe::Vec2{at.x, at.y + h}.distance(landing);
    bubble->runAction(qe::act::sequence({qe::act::jumpTo(time, landing, h, 1), qe::act::callWithNode([this](qe::Node* n) {
                                             downBubbleGratoCallBack(static_cast<BlackboardBlack*>(n));
                                         })}));
}

// The cast holds because the action runs on the bubble that fell. Stones, rocks, spike rocks and
// chain ends have landings of their own; the rest share the early branch, which can also feed the
// lantern bars.
void BankLayerWalnut::downBubbleGratoCallBack(BlackboardBlack* bubble) {
    const BubbleType type = bubble->getType();
    const BubbleType sub = bubble->getSubType();
    const float t = type == BUBBLE_SPIKE_ROCK ? 0.1f : 0.3f;
    if (type == BUBBLE_SPIKE_ROCK) spikeRockSplit(bubble);
    if (bubble_kind::isChainLink(sub))
        if (qe::Node* link = bubble->childByTag(sub)) link->setVisible(false);
    if (type != BUBBLE_STONE && type != BUBBLE_SPIKE_ROCK && !bubble_kind::isChainEnd(sub) && sub != BUBBLE_SUB_ROCK) {
        const int fill = bubble_kind::fillIndex(type);
        if (turn.plainShotResolved && !turn.countdownBurstThisTurn && fill >= 0 && attempt.bombFill[fill] > 0.f && listener_)
            listener_->bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(type, bubble->position());
        // The first ordinary bubble to land reports every marked colour and clears the marks, so a
        // fall of ten red bubbles updates the red bar once.
        for (int i = 0; i < 4; ++i)
            if (turn.lanternChargeSeen[i]) {
                turn.lanternChargeSeen[i] = false;
                if (listener_) listener_->bubbleLayerFaUpdateEnigmaLoadingBar(kSeenColour[i], true);
            }
        bubbleAction(bubble, 0.f, true, false);
        return;
    }
    if (bubble_kind::isChainEnd(sub))
        if (qe::Node* end = bubble->childByTag(sub)) end->setVisible(false);
    // The stone test comes before the rock test, so spike rocks and chain ends are what reach the
    // plain fade.
    if (type == BUBBLE_STONE) {
        stoneLanding(bubble, t);
    } else if (sub == BUBBLE_SUB_ROCK) {
        rockLanding(bubble);
    } else {
        playComparativoEffect("pc_pro_mais");
        bubble->runAction(qe::act::fadeOutThenHide(t));
    }
}

void BankLayerWalnut::spikeRockSplit(BlackboardBlack* bubble) {
    const qe::Vec2 at{bubble->positionX(), bubble->positionY() - 30.f};
    // The second value mirrors the motion: the left half turns by -90 and hops 25 px left, the
    // right half does the opposite. Both outlast the bubble's own 0.1 s fade.
    const std::pair<const char*, float> halves[2] = {{"spikerockLeft.png", -1.f}, {"spikerockRight.png", 1.f}};
    for (const auto& [frame, side] : halves) {
        auto* half = qe::Sprite::createWithFrameName(frame);
        half->setAnchor({0.5f, 0.f});
        half->setPosition(at);
        addChild(half, 100);
        half->runAction(qe::act::sequence({qe::act::spawn({qe::act::rotateBy(0.3, 90.f * side),
                                                           qe::act::jumpBy(0.3, {25.f * side, 0.f}, 10.f, 1)}),
                                           qe::act::fadeOut(0.1), qe::act::removeSelf()}));
    }
}

void BankLayerWalnut::stoneLanding(BlackboardBlack* bubble, float t) {
    playComparativoEffect("pc_tos_remover");
    // One drift for each of the frames 1 to 5; the fifth piece fades where it is.
    static constexpr qe::Vec2 kDrift[5] = {{0, 30}, {30, 0}, {-30, 0}, {0, -30}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        auto* piece = qe::Sprite::createWithFrameName("bubble_stone" + std::to_string(i + 1) + ".png");
        piece->setPosition(bubble->position());
        addChild(piece, 100);
        piece->runAction(qe::act::sequence({qe::act::spawn({qe::act::moveBy(t, kDrift[i]), qe::act::fadeOut(t)}),
                                            qe::act::hide(), qe::act::removeSelf()}));
    }
    for (const char* file : {"pt_far_transitive.plist", "pt_min_search.plist", "pt_gra_that.plist",
                             "pt_liv_scissors.plist", "pt_bel_allocator.plist"})
        addParticle(file, bubble->position(), 100);
    bubble->runAction(qe::act::sequence({qe::act::spawn({qe::act::scaleTo(t, 1.3f), qe::act::fadeOut(t)}), qe::act::hide()}));
}

void BankLayerWalnut::rockLanding(BlackboardBlack* bubble) {
    playComparativoEffect("pc_tos_remover");
    auto* light = qe::Sprite::createWithFrameName("rock_light.png");
    light->setPosition(bubble->position());
    light->setVisible(false);
    light->setScale(0.2f);
    addChild(light, 10);
    for (const char* file : {"motion/pt_mai_elephant.plist", "motion/pt_for_overloaded.plist", "motion/pt_ove_pound.plist",
                             "motion/pt_to_export.plist", "motion/pt_met_uml.plist"})
        addParticle(file, bubble->position(), 10);
    light->runAction(qe::act::sequence({qe::act::show(), qe::act::spawn({qe::act::scaleTo(0.2, 3.5f), qe::act::fadeIn(0.2)}),
                                        qe::act::fadeOut(0.1), qe::act::hide(), qe::act::removeSelf()}));
    // The rock vanishes at once under the growing light, which needs no link to it and removes
    // itself after 0.3 s.
    bubble->setVisible(false);
}
