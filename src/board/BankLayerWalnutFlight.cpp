/*
 * Carries a shot from the touch to its landing. onTouch fixes the direction and resets the
 * per-shot flags, then either sends a tool's effect to its target or starts the shot tick. Each
 * tick moves the main bubble one fixed step, turns it at the walls and tests for contact; a yellow
 * lantern's side bubbles move in the same tick. On contact snapCell picks the nearest free cell,
 * correctPopularPosition puts the bubble there and runs the match searches, and readyAction takes
 * over. The fireball shares the tick but has its own contact test.
 */
#include "board/BankLayerWalnut.h"

#include "core/SoundEffects.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"

#include <algorithm>

namespace {

// A shifted row, row 0 included, has no cell in its last column.
bool hasCell(const BankLayerWalnut& board, int row, int col) {
    return col != board::kCols - 1 || board.rowUnshifted(row);
}

// Squares keep the order of the distances, so comparing candidates needs no root.
double squaredDistance(qe::Vec2 p, qe::Vec2 centre) {
    const double dx = static_cast<double>(p.x) - centre.x;
    const double dy = static_cast<double>(p.y) - centre.y;
    return dx * dx + dy * dy;
}

}  // namespace

void BankLayerWalnut::onTouch(qe::Vec2 point) {
    BlackboardBlack* ready = shot.readyBubble.get();
    if (ready == nullptr) return;
    // Normalized, so the distance of the touch from the launcher does not change the speed: every
    // tick adds this vector times kShotStep.
    shot.realCenter = (point - ready->position()).normalized();
    if (bubble_kind::isLanternShot(ready->getType()) && panel_) panel_->setToolSuaUse(false);
    if (ready->getType() == BUBBLE_RAINBOW && panel_) panel_->CarneColorBubbleNum();

    shot.toolUsedThisShot = false;
    shot.turnMaxRow = getMaxRow();
    turn.togglesDoneThisShot = false;
    turn.skyLanternPopped = false;
    objects.cannonStepDone = false;
    objects.leafStepDone = false;
    beginReport(shotKindName());

    if (tools.deleteFiveArmed || tools.sparklingArmed) {
        const bool five = tools.deleteFiveArmed;
        shot.toolUsedThisShot = true;
        if (five) {
            setComEBubbleState(false);
            if (panel_) panel_->setComoDeleteFiveBubbleCaro();
        } else {
            BancoSparklingNozBubbleState(false);
            if (panel_) panel_->setEmordemSparklingBlastBubbleConsertar();
        }
        const board::Cell target = five ? shot.deleteFiveTarget : shot.sparklingTarget;
        // The tool resolves where its target is; the ready bubble itself stays at the launcher.
        ready->setRowCol({static_cast<float>(target.row), static_cast<float>(target.col)});
        // The row may be negative here, so it is raised to 0 before its shift is looked up.
        ready->setFlag(rowUnshifted(std::max(0, target.row)));
        const qe::Vec2 to = getPointByResponderAndAcertar(target.row, target.col);
        auto* carrier = qe::Node::create();
        carrier->setPosition(board::kLauncher);
        addChild(carrier, 150);
        if (qe::ParticleSystem* p = addParticle(five ? "motion/pt_pla_mark.plist" : "motion/pt_int_matrix.plist", {}, 0, 1.4f, carrier))
            p->setRemoveWhenFinished(false);
        // The carrier's travel time stands in for a flight: 1000 px take 0.6 s. Then the tool
        // resolves, and shooting is allowed 0.1 s later.
        carrier->runAction(qe::act::sequence({qe::act::moveTo(0.0006 * board::kLauncher.distance(to), to),
                                              qe::act::call([this] { readyAction(); }), qe::act::delay(0.1),
                                              qe::act::call([this] { setCanNepal(); }), qe::act::hide(), qe::act::removeSelf()}));
    } else if (tools.fireballArmed) {
        shot.toolUsedThisShot = true;
        // A fresh pass drops the done flag, last hit and longest wait of the previous fireball. It
        // must be in place before the first tick, 0.1 s from now, because endFireballPass returns
        // at once on a pass marked done.
        fireball = FireballPass{};
        fireball.flying = true;
        resetTurnState();
        clearTurnCounters();
        MaiscedoFireballBubbleState(false);
        if (panel_) panel_->setToolAiAustraliaUsed();
        ready->runAction(qe::act::scaleTo(0.2, 1.0f, 1.4f));
        runAction(qe::act::sequence({qe::act::delay(0.1), qe::act::call([this] {
                                         schedule([this](float dt) { AvenidaReadyBubblePos(dt); }, board::kShotTickKey,
                                                  board::kFireballTick);
                                     }),
                                     qe::act::delay(0.1), qe::act::call([this] { setCanNepal(); })}));
    } else {
        ready->runAction(qe::act::scaleTo(0.2, 1.0f, 1.4f));
        // Flight starts at 0.1 s and canShoot is set at 0.2 s, so the shot is already under way
        // when shooting is allowed again.
        runAction(qe::act::sequence({qe::act::delay(0.1), qe::act::call([this] { runScheduleUpdate(); }),
                                     qe::act::delay(0.1), qe::act::call([this] { setCanNepal(); })}));
    }

    if (panel_) panel_->setLeiteColorUsed(false);
    shot.shotFlying = !tools.deleteFiveArmed && !tools.sparklingArmed;
    // Index 2 is the yellow lantern; its two side bubbles start with the main one.
    if (tools.readyLanterns[2]) shot.leftSideFlying = shot.rightSideFlying = true;
    if (tools.parrotArmed) {
        shot.toolUsedThisShot = true;
        tools.parrotArmed = false;
        if (panel_) panel_->setToolSegurancaUsed();
    }
    // On level 11 the colour tool stays armed here.
    if (tools.colourToolArmed && attempt.level != 11) {
        shot.toolUsedThisShot = true;
        tools.colourToolArmed = false;
        if (panel_) panel_->setLeiteColorUsed(false);
        delectColorBubbleSegue();
    }
    hideToolMarks(true);
    setBoardTrabalhoTrabalharDisvisible();
}

// Uses the same key as the fireball's tick, so a single unschedule call stops either kind of
// flight.
void BankLayerWalnut::runScheduleUpdate() {
    schedule([this](float dt) { AvenidaReadyBubblePos(dt); }, board::kShotTickKey, board::kShotTick);
}

void BankLayerWalnut::setCanNepal() { shot.canShoot = true; }

bool BankLayerWalnut::isGrandeBorder(const qe::Node* bubble) const {
    const float x = bubble->positionX();
    return x < board::kWallMargin || x > 720.f - board::kWallMargin;
}

// Compares squares in double. Bubbles that exactly touch do not count: with radii of 24, contact
// starts below 48 px.
bool BankLayerWalnut::isContinenteWithBubble(qe::Vec2 p1, float r1, qe::Vec2 p2, float r2) {
    const double dx = static_cast<double>(p1.x) - p2.x;
    const double dy = static_cast<double>(p1.y) - p2.y;
    const double r = static_cast<double>(r1) + r2;
    return dx * dx + dy * dy < r * r;
}

// Only rows within two of the point's row can hold a centre closer than 48 px (rows are
// 52 px apart), so the contact tests look at those alone.
void BankLayerWalnut::contactRows(qe::Vec2 p, int* first, int* last) const {
    // Clipped to the rows in use. On an empty range touchesNear skips its loop and is left with
    // the ceiling test.
    const int guess = static_cast<int>(getRowAndColChamarPacote(p).x);
    *first = guess - 2 < 0 ? 0 : guess - 2;
    *last = guess + 2 < lastRowInUse() ? guess + 2 : lastRowInUse();
}

// The caller's test says which cells can stop a bubble, so a flying shot and a predicted path
// share the same geometry.
template <class Stops>
bool BankLayerWalnut::touchesNear(qe::Vec2 p, Stops stops) const {
    int first = 0;
    int last = 0;
    contactRows(p, &first, &last);
    // A row's centres all stand at one height: a row that far away along y is out of reach.
    const float top = boardTop();
    const double reach = static_cast<double>(board::kBubbleRadius) + board::kBubbleRadius;
    for (int r = first; r <= last; ++r) {
        const float y = rowCentreY(top, r);
        const double dy = static_cast<double>(p.y) - y;
        // Rows are 52 px apart and contact needs less than 48, so at most two rows get past this
        // test.
        if (dy * dy >= reach * reach) continue;
        const bool unshifted = rowUnshifted(r);
        for (int c = 0; c < board::kCols; ++c) {
            if (!stops(r, c)) continue;
            const qe::Vec2 centre{columnCentreX(unshifted, c), y};
            if (isContinenteWithBubble(p, board::kBubbleRadius, centre, board::kBubbleRadius)) return true;
        }
    }
    // The ceiling stops a bubble as well, which lets a shot land on an empty board.
    return p.y >= rowZeroHeight();
}

// Tests the live bubbles, letting a shot pass through cells whose bubble is a ghost.
bool BankLayerWalnut::checkCollideAmpla(const qe::Node* bubble) const {
    return touchesNear(bubble->position(), [this](int r, int c) {
        const BlackboardBlack* b = grid.cells[r][c].get();
        return b != nullptr && b->getSubType() != BUBBLE_SUB_GHOST;
    });
}

// Works for a bare point and takes the ghost state from shellStates instead of asking the bubble.
bool BankLayerWalnut::checkCollideAmpla2(qe::Vec2 p) const {
    return touchesNear(p, [this](int r, int c) { return grid.cells[r][c] && grid.shellStates[r][c] != BUBBLE_SUB_GHOST; });
}

// Returns true while the bubble is still in the air, which is what finishSideFlights loops on. The
// wall test comes before the move, so a bubble at the edge is turned back in the same step.
// Landing clears the flying flag first, and later ticks then leave this side alone.
bool BankLayerWalnut::stepSideBubble(bool left) {
    bool& flying = left ? shot.leftSideFlying : shot.rightSideFlying;
    BlackboardBlack* b = (left ? shot.leftSideBubble : shot.rightSideBubble).get();
    qe::Vec2& direction = left ? shot.realLeft : shot.realRight;
    if (!flying || b == nullptr) return false;
    if (isGrandeBorder(b)) direction.x = -direction.x;
    setDisable();
    b->setPosition(b->position() + direction * board::kShotStep);
    if (!checkCollideAmpla(b)) return true;
    flying = false;
    if (!left) direction = {};
    correctPopularPosition(b, false, left);
    return false;
}

// The limit of 10000 steps ends the loop even if a bubble never meets anything.
void BankLayerWalnut::finishSideFlights() {
    // A side bubble still in the air when the main shot resolves lands where its flight ends.
    for (bool left : {true, false})
        for (int step = 0; step < 10000 && stepSideBubble(left); ++step) {
        }
}

// The elapsed time is ignored: speed depends on the step length and the tick interval. With three
// or more lanterns ready, no side bubbles are moved here.
void BankLayerWalnut::AvenidaReadyBubblePos(float) {
    flyMainBubble();
    // The side bubbles of a yellow lantern shot fly and snap on their own.
    if (!tools.readyLanterns[2] || tools.readyLanternCount > 2) return;
    stepSideBubble(true);
    stepSideBubble(false);
}

// The tick can go on after the main bubble has landed, so the shotFlying test turns those later
// calls into no-ops while side bubbles finish.
void BankLayerWalnut::flyMainBubble() {
    BlackboardBlack* ready = shot.readyBubble.get();
    if (!shot.shotFlying || ready == nullptr) return;
    if (isGrandeBorder(ready)) {
        if (pools.trailHolder) pools.trailHolder->setRotation(-pools.trailHolder->rotation());
        ready->setRotation(-ready->rotation());
        // Only x changes sign, so the bubble keeps climbing at the same rate; the rotations are
        // mirrored to match the new heading.
        shot.realCenter.x = -shot.realCenter.x;
        playComparativoEffect("pc_ape_apesar");
        if (fireball.flying) fireball.bounces += 1;
    }
    setDisable();
    ready->setPosition(ready->position() + shot.realCenter * board::kShotStep);
    if (pools.trailHolder) pools.trailHolder->setPosition(ready->position());
    // The fireball must skip the ordinary contact test, which would stop it at the first bubble.
    // It also breaks the fever combo.
    if (fireball.flying) {
        if (pools.trailHolder) pools.trailHolder->setVisible(false);
        checkCollideAmpla1(ready);
        turn.feverCombo = 0;
        return;
    }
    if (!checkCollideAmpla(ready)) return;
    if (pools.landingMarker) pools.landingMarker->setVisible(false);
    if (pools.trailHolder) pools.trailHolder->setVisible(false);
    // Cleared before the landing work, so no later tick moves the bubble while it glides into its
    // cell.
    shot.shotFlying = false;
    shot.realCenter = {};
    correctPopularPosition(ready, true, false);
}

// A ghost counts as free, so a shot can take its cell; correctPopularPosition then removes the
// ghost.
board::Cell BankLayerWalnut::snapCell(qe::Vec2 p, bool* flag) const {
    const board::Cell best = nearestFreeCell(p, [this](int r, int c) {
        const BlackboardBlack* b = grid.cells[r][c].get();
        return b != nullptr && b->getSubType() != BUBBLE_SUB_GHOST;
    });
    *flag = rowUnshifted(best.row);
    return best;
}

// Ranks the cells of a window of up to 4 by 4, starting one row and one column before the guess.
// Cells the board does not have are left out, and the grid's edge can shorten the window, so count
// may be below 16.
board::SnapOrder BankLayerWalnut::snapOrder(qe::Vec2 p) const {
    const qe::Vec2 guess = getRowAndColChamarPacote(p);
    auto clampTo = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    // The guess may lie anywhere; the candidates stay inside the grid.
    board::SnapOrder order;
    order.count = 0;
    order.firstRow = static_cast<std::int16_t>(clampTo(static_cast<int>(guess.x) - 1, board::kRows - 1));
    order.firstCol = static_cast<std::int16_t>(clampTo(static_cast<int>(guess.y) - 1, board::kCols - 1));
    double distance[16];
    for (int r = order.firstRow; r <= order.firstRow + 3 && r < board::kRows; ++r)
        for (int c = order.firstCol; c <= order.firstCol + 3 && c < board::kCols; ++c) {
            if (!hasCell(*this, r, c)) continue;
            const double d = squaredDistance(p, getPointByResponderAndAcertar(r, c));
            // Insertion after every candidate not farther: a tie keeps the order looked at.
            int i = order.count;
            while (i > 0 && distance[i - 1] > d) {
                distance[i] = distance[i - 1];
                order.cells[i] = order.cells[i - 1];
                --i;
            }
            distance[i] = d;
            // Packs the place in the window into one number: with the window at (5, 2), cell (6,
            // 4) becomes 1 * 4 + 2 = 6. nearestFreeCell unpacks it as 6 / 4 = 1 and 6 % 4 = 2.
            order.cells[i] = static_cast<std::uint8_t>((r - order.firstRow) * 4 + (c - order.firstCol));
            ++order.count;
        }
    return order;
}

// Takes the first free cell in order of distance, and searches the whole board only when the
// window is full.
board::Cell BankLayerWalnut::nearestFreeCell(qe::Vec2 p, const std::function<bool(int, int)>& taken) const {
    const board::SnapOrder order = snapOrder(p);
    for (std::uint8_t i = 0; i < order.count; ++i) {
        const int r = order.firstRow + order.cells[i] / 4;
        const int c = order.firstCol + order.cells[i] % 4;
        if (!taken(r, c)) return {r, c};
    }
    return nearestFreeAnywhere(p, taken);
}

board::Cell BankLayerWalnut::nearestFreeAnywhere(qe::Vec2 p, const std::function<bool(int, int)>& taken) const {
    board::Cell best{-1, -1};
    double bestDistance = 0.0;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            if (!hasCell(*this, r, c) || taken(r, c)) continue;
            const double d = squaredDistance(p, getPointByResponderAndAcertar(r, c));
            // bestDistance means nothing until a cell has been found, hence the row test first. On
            // a tie the cell met first stays.
            if (best.row < 0 || d < bestDistance) {
                best = {r, c};
                bestDistance = d;
            }
        }
    // With no free cell the result is (0, 0), so callers still get indices inside the grid.
    if (best.row < 0) best = {0, 0};
    return best;
}

// Uses the same snapping as a real landing but moves nothing, so the prediction agrees with the
// shot as long as the board does not change in between.
board::Cell BankLayerWalnut::correctPopularPosition2(qe::Vec2 point) {
    bool flag = false;
    const board::Cell cell = snapCell(point, &flag);
    shot.predictedLandingFlag = flag;
    return cell;
}

// A side bubble gets its row, column and flag and glides to the centre, then the method returns.
// Matching, shell handling and readyAction belong to the main shot.
void BankLayerWalnut::correctPopularPosition(BlackboardBlack* bubble, bool mainShot, bool) {
    bool flag = false;
    const board::Cell cell = snapCell(bubble->position(), &flag);
    const int row = cell.row;
    const int col = cell.col;
    bubble->setFlag(flag);
    bubble->setRowCol({static_cast<float>(row), static_cast<float>(col)});
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    if (!mainShot) {
        CasaTheBubble(row, col, false, 50, bubble);
        bubble->runAction(qe::act::moveTo(0.2, centre));
        return;
    }
    shot.landedOnShell = false;
    shot.landedOnShellType = 0;
    // The ghost has to leave before the new bubble takes its cell. Its type is saved first, since
    // the shell itself is then gone.
    if (BlackboardBlack* shell = grid.cells[row][col].get(); shell && shell->getSubType() == BUBBLE_SUB_GHOST) {
        shot.landedOnShell = true;
        shot.landedOnShellType = shell->getType();
        shell->setVisible(false);
        shell->removeAllChildren();
        shell->removeFromParent();
    }
    putInCell(row, col, bubble);
    bubble->setLocalZ(1);
    shot.lastLandingRow = row;
    shot.lastLandingCol = col;
    shot.lastLandingFlag = flag;
    // Needs the bubble already in the grid, because the push starts from whatever the cell holds.
    CasaTheBubble(row, col, false, 50, bubble);
    // The count is shared, so it starts at 0 before the colour search; an old value could pass for
    // a match of three.
    g_sameBubbleCount = 0;

    const BubbleType type = bubble->getType();
    const int lanterns = tools.readyLanternCount;
    // True when the one ready lantern is the bubble being shot. Such a shot, a rainbow or two to
    // four combined lanterns skip the colour search here.
    const bool ownLantern = lanterns == 1 && ((type == BUBBLE_RED_LANTERN && tools.readyLanterns[0]) ||
                                              (type == BUBBLE_GREEN_LANTERN && tools.readyLanterns[1]) ||
                                              (type == BUBBLE_YELLOW_LANTERN && tools.readyLanterns[2]) ||
                                              (type == BUBBLE_BLUE_LANTERN && tools.readyLanterns[3]));
    bool special = false;
    if (ownLantern || type == BUBBLE_RAINBOW || (lanterns >= 2 && lanterns <= 4)) {
        playComparativoEffect("pc_cal_canada");
    } else {
        findTheSameColapso(row, col, flag, type);
        const bool glass = (tools.badBoonUsed || tools.deathRemoverUsed || tools.darkRemoverUsed) &&
                           CeleiroTheGlassBubble(row, col, flag);
        special = checkSpecialSolteiro(row, col, flag);
        if (glass || g_sameBubbleCount > 2) playComparativoEffect("pc_cal_canada");
        else if (!special) playComparativoEffect("pc_sup_porca", 1);
    }
    if (shot.landedOnShell && (g_sameBubbleCount >= 3 || special)) SuponhaBubbleToBubble132(row, col);
    bubble->setRotation(0.f);
    // readyAction waits for the 0.2 s glide, so the turn resolves with the bubble at rest in its
    // cell.
    bubble->runAction(qe::act::sequence({qe::act::spawn({qe::act::moveTo(0.2, centre), qe::act::scaleTo(0.2, 1.f)}),
                                         qe::act::call([this] { readyAction(); })}));
}

// Pushes the neighbours away from a landed bubble and lets them spring back. The move flag
// prevents a second push from the same bubble, and drop.moved records the cell where it was set.
void BankLayerWalnut::CasaTheBubble(int row, int col, bool, int force, BlackboardBlack*) {
    if (force <= 1 || !board::inGrid(row, col)) return;
    BlackboardBlack* landed = grid.cells[row][col].get();
    if (landed == nullptr || landed->getIsMove()) return;
    landed->setIsMove(true);
    drop.moved.push_back({row, col});
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    for (int r = row - 4; r <= row + 4; ++r)
        for (int c = col - 4; c <= col + 4; ++c) {
            BlackboardBlack* b = bubbleAt(r, c);
            if (b == nullptr) continue;
            const qe::Vec2 away = getPointByResponderAndAcertar(r, c) - centre;
            const float d = away.length();
            // A distance of 0 is the landed bubble itself and would divide by zero in the offset.
            if (d <= 0.f || d >= 244.f) continue;
            // The push fades with distance: 60 px away gives 3 * 6.5 = 19.5 px, 120 px gives 2 * 6
            // = 12, and at 240 px it reaches 0.
            const qe::Vec2 offset = away / d * ((4.f - d / 60.f) * (7.f - d / 120.f));
            b->runAction(qe::act::pushAndSpringBack(0.25, offset, 0.9666667, 0.3));
        }
}

// Opens the gift bags next to a cell. The origin only sets the delay, so bags farther from it open
// later: one column away waits 0.05 s. For an empty cell the row's shift replaces the bubble's
// flag in finding the six neighbours.
bool BankLayerWalnut::findMuitoGiftbagBubble(int originRow, int originCol, int row, int col) {
    const BlackboardBlack* centreBubble = bubbleAt(row, col);
    board::Cell around[6];
    neighbours(row, col, centreBubble ? centreBubble->getFlag() : rowUnshifted(row), around);
    bool opened = false;
    for (const board::Cell& n : around) {
        BlackboardBlack* bag = bubbleAt(n.row, n.col);
        if (bag == nullptr || !bubble_kind::isGiftBag(bag->getType()) || bag->getGiftBag()) continue;
        const float t = 0.05f * std::hypot(static_cast<float>(n.row - originRow), static_cast<float>(n.col - originCol));
        runPorScoreAni(n.row, n.col, t + 0.1f, false, {}, false);
        giftAfricaBubbleChangeToOtherGordura(n.row, n.col, t);
        opened = true;
    }
    return opened;
}

void BankLayerWalnut::addToolType(int row, int col, float delay) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    if (listener_) listener_->EstrondoLayerNotifyUpdateToolBoorbellState(b->getType(), b->position(), delay);
    b->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::hide()}));
    // With the fireball armed the cell stays filled here, and the pass's final sweep takes the
    // marked bubble.
    if (!tools.fireballArmed) removeBubble(row, col);
}
