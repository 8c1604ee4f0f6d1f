/*
 * Marks and breaks chains, and turns jewels next to a burst into coloured bubbles. Chain work has
 * two stages: a walk along the chain's axis sets a mark on each connected bubble, then a sweep of
 * the whole grid animates the marked ones and clears the marks. Jewels are found among the
 * neighbours of a popped cell and change colour after a delay that grows with the distance from
 * the origin, so the effect spreads outward. The blast end time is a shared value that the chain
 * sweep pushes back.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "board/BankLayerWalnut.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/node/SpriteFrameCache.h"

// Chains break along their axis; jewels beside a burst break open into a colour.

namespace {

// Directions as indices into BankLayerWalnut::neighbours.
enum Dir { kUpLeft = 0, kUpRight = 1, kDownLeft = 2, kDownRight = 3, kLeft = 4, kRight = 5 };

// One row of the walk table: the subtype that starts a walk, the subtypes the walk may pass
// through, and where it goes.
struct ChainLink {
    int link;
    std::initializer_list<int> accepted;
    int dir;         // the walk's direction
    int secondDir;   // a second walk from the start, -1 when none
};

// Links 20, 21 and 22 run both ways along their axis, the others one way only. A link missing from
// this table breaks nothing, as the search for it then returns early.
const ChainLink kLinks[] = {
    {20, {17, 36, 39, 20}, kRight, kLeft},
    {45, {17, 39, 45}, kRight, -1},
    {48, {17, 36, 48}, kLeft, -1},
    {21, {18, 37, 40, 21}, kDownRight, kUpLeft},
    {46, {18, 40, 46}, kDownRight, -1},
    {49, {18, 37, 49}, kUpLeft, -1},
    {22, {19, 38, 41, 22}, kDownLeft, kUpRight},
    {47, {19, 41, 47}, kUpRight, -1},
    {50, {19, 38, 41, 50}, kDownLeft, -1},
};

bool accepts(const ChainLink& l, BubbleType sub) {
    return std::find(l.accepted.begin(), l.accepted.end(), static_cast<int>(sub)) != l.accepted.end();
}

}  // namespace

void BankLayerWalnut::findBaixoChainBubble(int row, int col, bool flag, BubbleType link) {
    const ChainLink* l = nullptr;
    for (const ChainLink& candidate : kLinks)
        if (candidate.link == link) l = &candidate;
    if (l == nullptr) return;
    // Follows one direction until a cell is empty, already marked or of a subtype the link does
    // not accept. With link 20 at column 4, 17 at column 5 and 39 at column 3, the first walk
    // marks 4 and 5, the second marks 3.
    const auto walk = [&](int dir, bool markStart) {
        int r = row;
        int c = col;
        bool f = flag;
        bool first = true;
        for (;;) {
            BlackboardBlack* b = bubbleAt(r, c);
            // The start cell of the second walk was taken by the first one.
            if (!(first && !markStart)) {
                if (b == nullptr || b->getIsChain() || !accepts(*l, b->getSubType())) return;
                b->setIsChain(true);
            } else if (b == nullptr) {
                return;
            }
            first = false;
            // Alignment alternates between rows, so the diagonal offsets must come from the bubble
            // just reached and not from the start.
            f = b->getFlag();
            board::Cell next[6];
            neighbours(r, c, f, next);
            r = next[dir].row;
            c = next[dir].col;
        }
    };
    walk(l->dir, true);
    if (l->secondDir >= 0) walk(l->secondDir, false);
}

void BankLayerWalnut::deleteIsVigesimoBubble(int row, int col, bool, float delay) {
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !b->getIsChain()) continue;
            // With a delay of 0.2 and a piece three columns away in the same row, d is 0.2 + 0.45
            // = 0.65.
            const float d = delay + 0.15f * std::hypot(static_cast<float>(row - r), static_cast<float>(col - c));
            g_blastEndDelay = std::max(g_blastEndDelay, d);
            // The chain piece is a child tagged with the bubble's own subtype, as addChainPiece
            // sets it.
            if (qe::Node* piece = b->childByTag(b->getSubType())) {
                const board::Cell cell{r, c};
                piece->stopAllActions();
                piece->runAction(qe::act::sequence({
                    qe::act::delay(d),
                    qe::act::callWithNode([this, cell](qe::Node* n) { showChainTerceiro(n, cell); }),
                    qe::act::animate(frameRun("SuperBubble_SunBurst%d.png", 1, 12, 0.05)),
                    qe::act::hide(),
                }));
            }
            b->setIsChainDelete(true);
            // Clearing the mark lets a later walk pass here again; a mark left behind would stop
            // it.
            b->setIsChain(false);
        }
    // Leaves room for the 12 frames of 0.05 s, 0.6 s in all, after the last piece starts. It is
    // added even when no piece was marked.
    g_blastEndDelay += 0.85f;
}

void BankLayerWalnut::showChainTerceiro(qe::Node*, board::Cell cell) {
    addParticle("pt_rob_override.plist", getPointByResponderAndAcertar(cell.row, cell.col), 100);
}

void BankLayerWalnut::AeroportoTheDiamondBubble(int originRow, int originCol, int row, int col, BubbleType shotType) {
    const BlackboardBlack* popped = bubbleAt(row, col);
    board::Cell next[6];
    neighbours(row, col, popped ? popped->getFlag() : rowUnshifted(row), next);
    // By the time a rainbow's marked bubbles are visited its landing cell may be empty: the
    // shot's kind decides.
    const bool rainbow = shotType == BUBBLE_RAINBOW;
    for (const board::Cell& n : next) {
        BlackboardBlack* jewel = bubbleAt(n.row, n.col);
        if (jewel == nullptr || jewel->getType() != BUBBLE_DIAMOND || jewel->getIsDiamond()) continue;
        // For an origin three rows and four columns away the distance is 5, so f is 0.25, or 0.55
        // with the new blast setting.
        const float f = (settings.newBubbleBlast ? 0.3f : 0.f) +
                        0.05f * std::hypot(static_cast<float>(originCol - n.col), static_cast<float>(originRow - n.row));
        runPorScoreAni(n.row, n.col, f + 0.1f, false, {}, false);
        if (rainbow) {
            bubbleAction(jewel, f, false, false);
            removeBubble(n.row, n.col);
        } else {
            // The type changes only after the delay, so until then this flag stops another popped
            // neighbour from opening the same jewel twice.
            jewel->setIsDiamond(true);
            PipaLoucoToLaunchBoardAni(n.row, n.col, shotType, f);
        }
    }
}

void BankLayerWalnut::PipaLoucoToLaunchBoardAni(int row, int col, BubbleType type, float delay) {
    BlackboardBlack* jewel = bubbleAt(row, col);
    if (jewel == nullptr) return;
    qe::SpriteFrameCache::instance().addSheet("board_reactions.plist");
    bubbleAniMelhorar(row, col, delay, "game_ice", 23, 0.05f);
    jewel->runAction(qe::act::sequence({
        qe::act::delay(delay),
        qe::act::callWithNode([this](qe::Node* n) {
            playComparativoEffect("pc_rec_progresso_shatter", 1);
            addParticle("pt_eng_increment.plist", n->position(), 100);
        }),
        qe::act::callWithNode([this, type](qe::Node* n) {
            // The new type has to be set before the next call, which picks the frame from it.
            static_cast<BlackboardBlack*>(n)->setType(type);
            GarcomSraToLaunchBoard(n);
        }),
    }));
}

void BankLayerWalnut::GarcomSraToLaunchBoard(qe::Node* node) {
    auto* b = static_cast<BlackboardBlack*>(node);
    b->setVisible(true);
    b->setFrame(BlackboardBlack::EmbreveStringByType(b->getType()));
}
