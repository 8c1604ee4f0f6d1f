/*
 * Runs the cannon step of a turn, in which cannons pick an empty cell, turn toward it, recoil and
 * send a bubble there. One scan of the grid starts a chain of timed actions for each firing
 * cannon, so the target is chosen at once but the bubble enters the grid only when its flight
 * ends. The claims list keeps cannons of one step off each other's targets, and the landing looks
 * at the cell again because the board may have changed meanwhile. Slow cannons fire on every
 * second step, steered by a phase flag that flips after each scan.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardRandom.h"
#include "board/WhenPosAnd.h"
#include "engine/action/Actions.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;

// A set cannonEnabled entry means the kind fires on each step; a clear one means it needs a step
// to charge first. The index is an offset from BUBBLE_CANNON_FIRST, so pass cannon types only.
bool isSlow(const BoardGrid& grid, const BlackboardBlack* cannon) {
    return !grid.cannonEnabled[cannon->getType() - BUBBLE_CANNON_FIRST];
}

// The barrel's charge particle: its first particle child, tagged on first use.
qe::Node* charge(qe::Node* barrel) {
    if (barrel == nullptr) return nullptr;
    if (qe::Node* c = barrel->childByTag(board::kCannonFrontTag)) return c;
    for (qe::Node* child : barrel->children())
        if (dynamic_cast<qe::ParticleSystem*>(child) != nullptr) {
            child->setTag(board::kCannonFrontTag);
            return child;
        }
    return nullptr;
}

void showCharge(qe::Node* barrel, bool visible) {
    if (qe::Node* c = charge(barrel)) c->setVisible(visible);
}

// The barrel's recoil, away from the target; on the far left of the half turn the vertical
// part keeps the sign of the upper half. The fired bubble starts the opposite way, toward the
// target.
qe::Vec2 alongBarrel(float a, float length) {
    const float y = (a >= 3.14f && a <= kPi) ? length * std::sin(a) : -length * std::sin(a);
    return {length * std::cos(a), y};
}

}  // namespace

// With the phase flag clear, slow cannons just show their charge while the others fire; with it
// set, both fire. cannonStepDone is set before the scan, so a repeated call does nothing until it
// is cleared.
void BankLayerWalnut::fireComerCreatePiscinaBubbleType() {
    if (!presence.cannons || objects.cannonStepDone) return;
    objects.cannonStepDone = true;
    objects.anchoredCannonSeen = false;
    // Claims last for one step; kept longer, they would block cells that no cannon is aiming at
    // any more.
    objects.cannonClaims.clear();
    for (int r = 0; r <= std::min(lastRowInUse(), board::kRows - 1); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = bubbleAt(r, c);
            if (b == nullptr || !bubble_kind::isCannon(b->getType()) || !b->getIsPass()) continue;
            objects.anchoredCannonSeen = true;
            const bool slow = isSlow(grid, b);
            if (!objects.cannonPhase && slow) showCharge(grid.cannonFronts[r][c].get(), true);
            if (!slow || objects.cannonPhase) connonCreateNewAtrasado(r, c);
        }
    turn.cannonsPresent = objects.anchoredCannonSeen;
    objects.cannonPhase = !objects.cannonPhase;
}

void BankLayerWalnut::connonCreateNewAtrasado(int row, int col) {
    BlackboardBlack* cannon = bubbleAt(row, col);
    if (cannon == nullptr) return;
    qe::Node* barrel = grid.cannonFronts[row][col].get();
    const qe::Vec2 target = VermeCreateBoardPos(row, col);
    const board::Cell to{static_cast<int>(target.x), static_cast<int>(target.y)};
    // A search without result gives -1, -1, which inGrid rejects. A slow cannon then drops its
    // charge, because the phase flips anyway and it has to charge again.
    if (!board::inGrid(to) || grid.cells[to.row][to.col] || barrel == nullptr) {
        if (isSlow(grid, cannon)) showCharge(barrel, false);
        return;
    }
    const qe::Vec2 from = getPointByResponderAndAcertar(row, col);
    const qe::Vec2 dest = getPointByResponderAndAcertar(to.row, to.col);
    const float dx = dest.x - from.x, dy = dest.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // The x part is negated: a target straight to the left gives 0, one straight to the right
    // gives about 3.14. Equal points would divide by zero, hence the fallback to 0.
    const float a = len > 0.f ? std::atan2(dy / len, -dx / len) : 0.f;
    const float o = cannon->getOldRadians();
    cannon->setOldRadians(a);
    float t = o - a;
    // Crossing the back of the circle takes the short way round.
    if (std::fabs(o) > 1.56f && std::fabs(a) > 1.56f && a * o < 0.f) t = 2.f * kPi - (std::fabs(a) + std::fabs(o));
    const qe::Vec2 recoil = alongBarrel(a, 5.f);
    const board::Cell at{row, col};
    qe::Ref<qe::Node> keep(cannon);
    barrel->stopAllActions();
    // A half turn takes 3.14159 * 0.0477465 = 0.15 s, smaller turns less in proportion. The two
    // moves cancel out, so the barrel is back in place when the bubble is created, and keep holds
    // the cannon until then.
    barrel->runAction(qe::act::sequence({
        qe::act::rotateTo(std::fabs(t) * 0.047746483, a * kDegreesPerRadian),
        qe::act::callWithNode([this](qe::Node* n) { CorrerFireParticle(n); }),
        qe::act::moveBy(0.1, recoil),
        qe::act::moveBy(0.1, {-recoil.x, -recoil.y}),
        qe::act::call([this, keep, at, to, a] { TamanhoCannonCreateBubble(keep.get(), at, to, a); }),
    }));
}

// Finds the nearest empty cell that touches a bubble and is not yet claimed. The result carries
// the row in x and the column in y.
qe::Vec2 BankLayerWalnut::VermeCreateBoardPos(int r, int j) {
    const int rowEnd = std::min(r + 8, board::kRows), rowStart = std::max(r - 8, 0);
    const int colEnd = std::min(j + 8, board::kCols), colStart = std::max(j - 8, 0);
    std::vector<qe::Ref<WhenPosAnd>> candidates;
    const int s = rowStart + board_random::below(rowEnd - rowStart);
    // Rows wrap at rowEnd, so the scan covers 0 to rowEnd - 1 from a random start; columns work
    // the same way. The start only changes the order, which decides between equally near cells.
    for (int i = 0; i < rowEnd; ++i) {
        const int row = (s + i) % rowEnd;
        const int t = colStart + board_random::below(colEnd - colStart);
        const int width = rowUnshifted(row) ? board::kCols : board::kCols - 1;
        for (int k = 0; k < colEnd; ++k) {
            const int col = (t + k) % colEnd;
            if (col >= width || grid.cells[row][col]) continue;
            qe::Ref<WhenPosAnd> cand(WhenPosAnd::create());
            cand->row = row;
            cand->col = col;
            candidates.push_back(cand);
        }
    }
    float best = 999999.f;
    qe::Vec2 result{-1.f, -1.f};
    for (const auto& cand : candidates) {
        const int row = cand->row, col = cand->col;
        const float d = std::sqrt(static_cast<float>((j - col) * (j - col) + (r - row) * (r - row)));
        // The distance must be strictly smaller, so the first of several equally near cells wins.
        if (d >= best || checkBSameAnimal(row, col) || !SurfistaAroundNotEmpty(row, col)) continue;
        best = d;
        result = {static_cast<float>(row), static_cast<float>(col)};
        // Each cell that becomes the nearest so far is claimed, not just the final choice, so
        // later cannons of this step pass over all of them.
        objects.cannonClaims.push_back({row, col});
    }
    return result;
}

bool BankLayerWalnut::SurfistaAroundNotEmpty(int r, int j) const {
    if (r < 0 || j < 0 || r > board::kRows - 1 || j > board::kCols - 1) return false;
    const bool left = rowUnshifted(r);
    auto held = [this](int row, int col) { return board::inGrid(row, col) && grid.cells[row][col]; };
    for (int dr : {-1, 1}) {
        const int row = r + dr;
        if ((dr < 0 && r < 1) || (dr > 0 && r > board::kRows - 2)) continue;
        // Unshifted rows touch columns j - 1 and j in the rows above and below, shifted rows j and
        // j + 1. Cell (4, 5) in an unshifted row checks (3, 4), (3, 5), (5, 4) and (5, 5), then
        // (4, 4) and (4, 6).
        if (left) {
            if (j >= 1 && held(row, j - 1)) return true;
            if (held(row, j)) return true;
        } else {
            if (held(row, j)) return true;
            if (j <= 10 && held(row, j + 1)) return true;
        }
    }
    return (j >= 1 && held(r, j - 1)) || (j <= 10 && held(r, j + 1));
}

bool BankLayerWalnut::checkBSameAnimal(int row, int col) const {
    return std::find(objects.cannonClaims.begin(), objects.cannonClaims.end(), board::Cell{row, col}) !=
           objects.cannonClaims.end();
}

BubbleType BankLayerWalnut::getSurfandoConnonSurfarType(BlackboardBlack* cannon) {
    if (attempt.level == 360) {
        switch (cannon->getType()) {
            case 79: return 2;
            case 80: return (board_random::next() & 1) ? 1 : 3;
            case 81: {
                static constexpr BubbleType kinds[3] = {2, 1, 3};
                return kinds[board_random::below(3)];
            }
            default: {
                static constexpr BubbleType kinds[3] = {2, 1, 4};
                return kinds[board_random::below(3)];
            }
        }
    }
    const int n = std::clamp(attempt.boardTypeCount, 0, 6);
    // An empty list is the board's list of a board without colours: red alone.
    if (n == 0) return BUBBLE_RED;
    return attempt.boardColours[board_random::below(n)];
}

void BankLayerWalnut::CorrerFireParticle(qe::Node* barrel) {
    showCharge(barrel, false);  // tags the charge before the flash joins the barrel
    if (qe::ParticleSystem* p = addParticle("pt_dea_there.plist", {0.f, barrel->contentSize().height / 2}, 100, 1.f, barrel))
        p->setAnchor({0.f, 0.5f});
}

// The colour is drawn only while the cannon has none, and stays stored on it, so the flying bubble
// and the one that lands are of the same type.
void BankLayerWalnut::TamanhoCannonCreateBubble(qe::Node* node, board::Cell from, board::Cell to, float a) {
    auto* cannon = static_cast<BlackboardBlack*>(node);
    if (cannon->getConnonType() == 0) cannon->setConnonType(getSurfandoConnonSurfarType(cannon));
    BlackboardBlack* flying = BlackboardBlack::initWithType(cannon->getConnonType());
    if (flying == nullptr) return;
    addChild(flying, 100);
    const qe::Vec2 start = cannon->position();
    const qe::Vec2 lean = alongBarrel(a, 45.f);
    flying->setPosition(start.x - lean.x, start.y - lean.y);
    const qe::Vec2 dest = getPointByResponderAndAcertar(to.row, to.col);
    const float dx = dest.x - flying->position().x, dy = dest.y - flying->position().y;
    // A distance of 500 gives 0.005 s, so nearly all of the visible wait is the 0.1 s delay before
    // the move.
    const double flight = std::sqrt(dx * dx + dy * dy) * 0.00001;
    qe::Ref<qe::Node> keep(cannon);
    flying->runAction(qe::act::sequence({
        qe::act::delay(0.1),
        qe::act::moveTo(flight, dest),
        qe::act::call([this, keep, from, to] { cannonReguaBubble(keep.get(), from, to); }),
        qe::act::hide(),
        qe::act::removeSelf(),
    }));
}

// The flying bubble is only for show and removes itself; a new one with the row's alignment,
// position and shadow goes into the grid.
void BankLayerWalnut::cannonReguaBubble(qe::Node* node, board::Cell from, board::Cell to) {
    auto* cannon = static_cast<BlackboardBlack*>(node);
    // Cannons that fire on each step recharge here, ahead of the cell check, so a blocked landing
    // recharges them too. Slow ones wait for the next charging step.
    if (!isSlow(grid, cannon) && board::inGrid(from)) showCharge(grid.cannonFronts[from.row][from.col].get(), true);
    // The cell may have been filled while the bubble flew; it never replaces a bubble.
    if (!board::inGrid(to) || grid.cells[to.row][to.col]) return;
    BlackboardBlack* b = BlackboardBlack::initWithType(cannon->getConnonType());
    if (b == nullptr) return;
    b->setFlag(rowUnshifted(to.row));
    b->setRowCol({static_cast<float>(to.row), static_cast<float>(to.col)});
    b->setPosition(getPointByResponderAndAcertar(to.row, to.col));
    addChild(b, 1);
    addShadow(b);
    putInCell(to.row, to.col, b);
}
