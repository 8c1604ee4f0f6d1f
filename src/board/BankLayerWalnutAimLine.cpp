/*
 * Predicts where the ready bubble will land and draws the dotted aim lines towards that place.
 * auxiliaryFormidavel marches a point along shot.realCenter, bouncing off the walls, snaps the end
 * to a cell and stores the cell with its six neighbours in shot. drawLine then places dots until
 * one comes near a bubble, and lineMoveAni keeps them flowing in a loop. The left and right lines
 * are offsets of the same shot.realCenter, so it must be set before any of the three. updateLine
 * chooses the dots' frame apart from their positions.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

namespace {

constexpr int kMainLine = 0;
constexpr int kLeftLine = 1;
constexpr int kRightLine = 2;

// The light set uses the type number as it is; the plain set falls back to number 2 for a kind
// that is not a colour.
std::string dotFrame(int type, bool light) {
    const bool colour = bubble_kind::isColour(type);
    if (light) return "bubble_point_light_" + std::to_string(type) + ".png";
    return "bubble_point_" + std::to_string(colour ? type : 2) + ".png";
}

}  // namespace

// Reaches only the dots counted in aimDotsUsed. The count survives a call without stopActions,
// because a later call must still find the dots that a running animation has shown again.
void BankLayerWalnut::hideAimDots(int line, bool stopActions) {
    for (int i = 0; i < pools.aimDotsUsed[line]; ++i) {
        qe::Sprite* dot = pools.aimDots[line][i].get();
        if (!dot) continue;
        if (stopActions) dot->stopAllActions();
        dot->setVisible(false);
    }
    // Running animations may show their dots again.
    if (stopActions) pools.aimDotsUsed[line] = 0;
}

// Leaves the dots' actions running, so the loop in lineMoveAni goes on; hideLine ends that loop,
// because it stops dot 0, which restarts it.
void BankLayerWalnut::setLineHide() {
    for (int line = 0; line < 3; ++line) hideAimDots(line, false);
    if (pools.fireballBounceMarker) pools.fireballBounceMarker->setVisible(false);
    if (pools.landingMarker) pools.landingMarker->setVisible(false);
}

void BankLayerWalnut::hideLine() {
    for (int line = 0; line < 3; ++line) hideAimDots(line, true);
    if (pools.fireballBounceMarker) pools.fireballBounceMarker->setVisible(false);
    if (pools.landingMarker) pools.landingMarker->setVisible(false);
}

void BankLayerWalnut::hideToolMarks(bool stopActions) {
    auto hide = [stopActions](qe::Sprite* s) {
        if (s == nullptr) return;
        if (stopActions) s->stopAllActions();
        s->setVisible(false);
    };
    for (int i = 0; i < 12; ++i) {
        hide(pools.deleteFiveMarks[i].get());
        hide(pools.deleteFiveOverlays[i].get());
    }
    for (int i = 0; i < 7; ++i) {
        hide(pools.sparklingMarks[i].get());
        hide(pools.sparklingOverlays[i].get());
    }
}

// If nothing is hit within kMarchLimit steps, the last point is snapped to a cell all the same.
// bouncePoint1 is overwritten at each bounce, so it ends as the latest one, or zero for a straight
// shot.
board::Cell BankLayerWalnut::predictLanding(qe::Vec2 direction) {
    qe::Vec2 p = shot.readyBubble ? shot.readyBubble->position() : board::kLauncher;
    qe::Vec2 d = direction;
    shot.bouncePoint1 = {};
    const float w = settings.visibleWidth;
    for (int step = 0; step < board::kMarchLimit; ++step) {
        // Flipping before the step makes that step undo the x move that crossed the margin, which
        // brings the point back inside.
        if (p.x < board::kWallMargin || p.x > w - board::kWallMargin) {
            d.x = -d.x;
            shot.bouncePoint1 = p;
        }
        p += d * board::kShotStep;
        if (checkCollideAmpla2(p)) break;
    }
    return correctPopularPosition2(p);
}

// The argument is ignored in favour of shot.realCenter. The neighbours must be filled and
// fireballBounceShown cleared before drawLine, since it stops on either of them.
void BankLayerWalnut::auxiliaryFormidavel(qe::Vec2) {
    shot.fireballBounceShown = false;
    const board::Cell landing = predictLanding(shot.realCenter);
    shot.predictedLanding = landing;
    shot.predictedLandingCentre = getPointByResponderAndAcertar(landing.row, landing.col);
    placeToolPreview(landing);
    if (BoardLayout* marker = pools.landingMarker.get()) {
        marker->setPosition(shot.predictedLandingCentre);
        marker->setVisible(true);
    }
    const int r = landing.row;
    const int c = landing.col;
    // Neighbouring rows are shifted by half a cell, so the flag picks the diagonal side. Landing
    // at (4, 5) with the flag off gives (3, 5), (3, 6), (5, 5), (5, 6), (4, 4) and (4, 6); with it
    // on, columns 6 in rows 3 and 5 become 4.
    const int side = shot.predictedLandingFlag ? -1 : 1;
    const board::Cell around[6] = {{r - 1, c}, {r - 1, c + side}, {r + 1, c}, {r + 1, c + side}, {r, c - 1}, {r, c + 1}};
    for (int i = 0; i < 6; ++i) shot.landingNeighbours[i] = around[i];
    shot.bouncePoint2 = {};
    drawLine(kMainLine, shot.realCenter, false);
}

void BankLayerWalnut::auxiliaryFormidavelLeft(qe::Vec2) {
    // Side lines need the yellow lantern and at most one other, the same limit that
    // updateMergeToolCompanhia uses for showing the side bubbles.
    if (!tools.readyLanterns[2] || tools.readyLanternCount > 2) return;
    // The result is not rescaled: (0, 1) becomes (-0.5, 1), about 1.12 long, so the side dots lie
    // further apart than those of the main line.
    shot.realLeft = {shot.realCenter.x - 0.5f, shot.realCenter.y};
    drawLine(kLeftLine, shot.realLeft, true);
}

void BankLayerWalnut::auxiliaryFormidavelRight(qe::Vec2) {
    if (!tools.readyLanterns[2] || tools.readyLanternCount > 2) return;
    shot.realRight = {shot.realCenter.x + 0.5f, shot.realCenter.y};
    drawLine(kRightLine, shot.realRight, true);
}

void BankLayerWalnut::drawLine(int line, qe::Vec2 direction, bool sideLine) {
    // The height of row 0 comes from its first bubble, or from the computed place of cell (0, 2)
    // when the row is empty.
    float top = getPointByResponderAndAcertar(0, 2).y;
    for (int c = 0; c < board::kCols; ++c)
        if (grid.cells[0][c]) {
            top = grid.cells[0][c]->positionY();
            break;
        }
    const float w = settings.visibleWidth;
    qe::Vec2 d = direction;
    qe::Vec2 p = board::kLauncher + d * board::kShotStep;
    int j = 0;
    int bounces = 0;
    int bounceAt = 0;
    bool limited = false;
    auto nearBubble = [&](const board::Cell& n) {
        const BlackboardBlack* b = bubbleAt(n.row, n.col);
        if (b == nullptr || b->getSubType() == BUBBLE_SUB_GHOST) return false;
        // Within 15 of the top row the distance no longer matters: any tested cell holding a
        // bubble other than a ghost ends the line.
        return p.distance(getPointByResponderAndAcertar(n.row, n.col)) <= 60.f || p.y >= top - 15.f;
    };
    for (;;) {
        // Returning here skips the animation, so a line that reaches this height keeps its dots
        // still and its last dot visible.
        if (p.y >= rowZeroHeight()) return;
        if (j > 89 || p.y >= 1400.f) break;
        bool stop = false;
        if (j > 0) {
            // A side line has no predicted landing, so it must test the whole board; the main line
            // needs only the six stored neighbours.
            if (sideLine) {
                for (int r = 0; r <= lastRowInUse() && !stop; ++r)
                    for (int c = 0; c < board::kCols && !stop; ++c) stop = nearBubble({r, c});
            } else {
                for (const board::Cell& n : shot.landingNeighbours) stop = stop || nearBubble(n);
            }
        }
        if (stop) break;
        if (p.x < board::kWallMargin || p.x > w - board::kWallMargin) {
            d.x = -d.x;
            ++bounces;
            if (bounces == 1) {
                bounceAt = j;
                // A limited line gets three more dots after its first bounce. With bounceAt 10,
                // dots 10, 11 and 12 are placed and the loop breaks at j = 13.
                limited = sideLine ? !shot.superSightOn
                                   : !(shot.superSightOn || tools.deleteFiveArmed || tools.sparklingArmed);
                if (!sideLine && tools.fireballArmed && pools.fireballBounceMarker) {
                    pools.fireballBounceMarker->setPosition(p);
                    pools.fireballBounceMarker->setVisible(true);
                    shot.fireballBounceShown = true;
                }
            }
            if (!sideLine) (bounces == 2 ? shot.bouncePoint2 : shot.bouncePoint1) = p;
        }
        if ((limited && j >= bounceAt + 3) || (!sideLine && shot.fireballBounceShown)) break;
        p += d * board::kShotStep;
        qe::Sprite* dot = pools.aimDots[line][j].get();
        dot->setPosition(p);
        dot->setVisible(true);
        pools.aimDotPositions[line][j] = p;
        ++j;
        // Taking the maximum keeps dots of an earlier, longer line within reach of hideAimDots.
        pools.aimDotsUsed[line] = std::max(pools.aimDotsUsed[line], j);
    }
    if (j > 0) {
        // The last dot sits on the point where the line stopped. It is hidden and its position
        // serves only as the target for the dot before it.
        pools.aimDots[line][j - 1]->setVisible(false);
        lineMoveAni(line, j - 1);
    }
}

// Each of the n dots glides to the next one's position, so aimDotPositions must hold n + 1
// entries.
void BankLayerWalnut::lineMoveAni(int line, int n) {
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) {
        qe::Sprite* dot = pools.aimDots[line][i].get();
        dot->stopAllActions();
        qe::FiniteAction* move = qe::act::moveTo(0.6, pools.aimDotPositions[line][i + 1]);
        if (i == 0) {
            dot->setUserInt(n);
            // Dot 0 drives the loop: when its move ends, all dots jump back to their own positions
            // and the next pass starts, which looks like an endless flow.
            dot->runAction(qe::act::sequence({move, qe::act::call([this, line, n] {
                                                   for (int k = 0; k < n; ++k)
                                                       pools.aimDots[line][k]->setPosition(pools.aimDotPositions[line][k]);
                                                   lineMoveAni(line, n);
                                               })}));
        } else if (i >= n - 2) {
            // The last two dots vanish on arrival, so each pass has to show them again first.
            dot->runAction(qe::act::sequence({qe::act::show(), move, qe::act::hide()}));
        } else {
            dot->runAction(move);
        }
    }
}

void BankLayerWalnut::placeToolPreview(board::Cell landing) {
    if (!tools.deleteFiveArmed && !tools.sparklingArmed) return;
    // The tool is centred one row above the landing cell, but not above row 0. The first bubble in
    // that row supplies the flag, which decides whether column 11 may be used or is pulled back to
    // 10.
    const int row = landing.row - 1 > 0 ? landing.row - 1 : 0;
    bool flag = false;
    for (int c = 0; c < board::kCols; ++c)
        if (grid.cells[row][c]) {
            flag = grid.cells[row][c]->getFlag();
            break;
        }
    int col = landing.col < 1 ? 0 : landing.col;
    if (col >= 11) col = flag ? 11 : 10;
    auto showMark = [this](qe::Sprite* mark, qe::Sprite* overlay, int r, int c) {
        mark->setPosition(getPointByResponderAndAcertar(r, c));
        mark->setVisible(true);
        if (bubbleAt(r, c) != nullptr) overlay->setVisible(true);
    };
    hideToolMarks(false);
    if (tools.deleteFiveArmed) {
        shot.deleteFiveTarget = {row, col};
        int k = 0;
        // Up to three columns on each side are marked, cut at the edges: column 5 gives 2 to 8,
        // column 1 gives 0 to 4.
        for (int c = col - 3 < 0 ? 0 : col - 3; c <= (col + 3 > 11 ? 11 : col + 3) && k < 12; ++c, ++k)
            showMark(pools.deleteFiveMarks[k].get(), pools.deleteFiveOverlays[k].get(), row, c);
    } else {
        shot.sparklingTarget = {row, col};
        const int up = row - 1;
        const int side = flag ? -1 : 1;
        // The centre and its surrounding cells; -2 in either coordinate drops a slot, as for the
        // right-hand cell when col is 11.
        const board::Cell marks[7] = {{row, col},      {row > 0 ? up : -2, col}, {up, col + side}, {row > 0 ? row + 1 : -2, col},
                                      {row + 1, col + side}, {row, col - 1},       {row, col <= 10 ? col + 1 : -2}};
        for (int k = 0; k < 7; ++k) {
            if (marks[k].row == -2 || marks[k].col == -2) continue;
            showMark(pools.sparklingMarks[k].get(), pools.sparklingOverlays[k].get(), marks[k].row, marks[k].col);
        }
    }
}

void BankLayerWalnut::GritarReadyAngle(qe::Vec2 point) {
    const qe::Vec2 v = point - board::kLauncher;
    // With x passed first, the angle is measured from straight up and grows to the right: (0, 1)
    // gives 0 degrees and (1, 1) gives 45.
    const float degrees = std::atan2(v.x, v.y) * 57.29578f;
    if (shot.readyBubble) shot.readyBubble->setRotation(degrees);
    if (pools.trailHolder) pools.trailHolder->setRotation(degrees);
}

void BankLayerWalnut::updateLine(BubbleType type, bool toolAware) {
    // Gray stands for a shot whose own colour does not count. Without toolAware, the three tools
    // in the second part leave the dots coloured.
    const bool gray = tools.readyLanternCount > 0 || tools.colourToolArmed ||
                      (toolAware && (tools.deleteFiveArmed || tools.sparklingArmed || tools.fireballArmed));
    const std::string frame = gray ? (shot.superSightOn ? "bubble_point_gray_light.png" : "bubble_point_gray.png")
                                   : dotFrame(type, shot.superSightOn);
    shot.aimColour = bubble_kind::isColour(type) ? type : BUBBLE_RED;
    qe::SpriteFrame* look = qe::SpriteFrameCache::instance().frame(frame);
    // The dots hold the frame they show, so the same pointer is the same frame.
    if (look == nullptr || look != pools.aimDotsLook) {
        for (auto& line : pools.aimDots)
            for (auto& dot : line)
                if (dot) dot->setFrame(look);
        pools.aimDotsLook = look;
    }
    if (scene_) scene_->updateArrowVela(type, gray);
}
