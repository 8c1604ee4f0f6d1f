/*
 * Popped elf bubbles launch figures from a fixed pool, and showElvesMovIng later sends them to
 * bubbles that no other elf has reserved. On landing, showElvesMovIngEnd removes the bubble by the
 * route its kind needs. A timer that outlasts the longest flight then resets the turn and restarts
 * the chain through checkDireitaState. turn.elfCount is both the next free slot and the number of
 * figures to send, while objects.elvesPending records that a flight is still owed.
 */
#include <algorithm>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardRandom.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/media/Skeleton.h"

// Elves jump out of their popped bubbles, and after the scroll each flies to a bubble near the
// bottom and takes it off the board; the end-of-shot chain then runs once more.

namespace {

constexpr int kElfPool = 20;

// The ranges include both ends: type 12 is refused, 13 passes and 14 is refused again.
bool noElfType(BubbleType t) {
    return (t >= 6 && t <= 12) || t == 14 || (t >= 65 && t <= 69) || (t >= 79 && t <= 84) || t == 116;
}

bool noElfSub(BubbleType s) {
    return s == 15 || (s >= 17 && s <= 19) || (s >= 36 && s <= 44) || s == 63 || s == 87 || s == 88 || s == 89 ||
           s == 891 || (s >= 131 && s <= 134);
}

}  // namespace

bool BankLayerWalnut::checkElvesDelect(const BlackboardBlack* b) {
    return b != nullptr && !noElfType(b->getType()) && !noElfSub(b->getSubType());
}

// Figures are created once and then reused, so a later call just hides them and resets the flight
// state. A slot whose creation failed stays null and is tried again next time, hence the null
// tests wherever the pool is used.
void BankLayerWalnut::initSkeletonElvesMove() {
    for (auto& elf : objects.elfSkeletons) {
        if (!elf) {
            elf = qe::Skeleton::create("spine/elves/elves.skel", "spine/elves/elves.atlas", 1.f);
            if (elf) addChild(elf.get(), 10);
        }
        if (elf) elf->setVisible(false);
    }
    turn.elfCount = 0;
    objects.elvesPending = false;
    std::fill(std::begin(objects.elfTargets), std::end(objects.elfTargets), board::Cell{});
}

// Each 0.8-second move ends by calling this again for a new random point, so the wandering goes on
// until the figure's actions are stopped.
void BankLayerWalnut::moveElvesAni(qe::Skeleton* elf, int row, int col) {
    if (elf == nullptr) return;
    const qe::Vec2 to{static_cast<float>(18 + board_random::below(23)), static_cast<float>(18 + board_random::below(23))};
    elf->runAction(qe::act::sequence({qe::act::moveTo(0.8, to), qe::act::callWithNode([this, row, col](qe::Node* n) {
                                          moveElvesAni(static_cast<qe::Skeleton*>(n), row, col);
                                      })}));
}

bool BankLayerWalnut::boardBusy() const { return shot.shotFlying || !shot.canShoot || turn.turnPending; }

void BankLayerWalnut::releaseElf(qe::Vec2 from) { showElvesMove(from, 0.f); }

void BankLayerWalnut::showElvesMove(qe::Vec2 position, float delay) {
    // Set before the pool check, so that an elf without a figure also leaves a flight pending.
    objects.elvesPending = true;
    playComparativoEffect("pc_chu_trafego", 1);
    // Beyond the pool an elf is freed without a figure: it neither shows nor flies.
    if (turn.elfCount >= kElfPool) return;
    qe::Skeleton* elf = objects.elfSkeletons[turn.elfCount].get();
    turn.elfCount += 1;
    if (elf == nullptr) return;
    // A reused figure may still be running actions from an earlier jump, which would compete with
    // the new scale and position.
    elf->stopAllActions();
    elf->setAnimation(0, "2_hit", false);
    elf->queueAnimation(0, "animation", true);
    elf->setTimeScale(1.f);
    elf->setPosition(position);
    elf->setScale(0.5f);
    elf->runAction(qe::act::sequence(
        {qe::act::delay(std::max(0.f, delay)), qe::act::show(), qe::act::scaleTo(0.3, 2.5f), qe::act::scaleTo(0.2, 1.5f)}));
}

// The result is a cell packed into a Vec2, row in x and column in y, not a point on screen; -1, -1
// means no bubble is left to take.
qe::Vec2 BankLayerWalnut::getElvesMovePos() {
    std::vector<board::Cell> candidates;
    const int lowest = getMaxRow();
    // With getMaxRow() at 14 the scan ends at row 5; with 4 it runs up to row 0.
    for (int r = lastRowInUse(); r >= 0 && r >= lowest - 9; --r)
        for (int c = 0; c < board::kCols; ++c)
            if (checkElvesDelect(bubbleAt(r, c))) candidates.push_back({r, c});
    // Only cells no earlier elf of this flight has taken; when none is left the elf stays.
    std::vector<board::Cell> free;
    for (const board::Cell& c : candidates)
        if (std::find(std::begin(objects.elfTargets), std::end(objects.elfTargets), c) == std::end(objects.elfTargets))
            free.push_back(c);
    if (free.empty()) return {-1.f, -1.f};
    const board::Cell pick = free[static_cast<size_t>(board_random::below(static_cast<int>(free.size())))];
    return {static_cast<float>(pick.row), static_cast<float>(pick.col)};
}

void BankLayerWalnut::showElvesMovIng() {
    if (!objects.elvesPending || attempt.levelWon) return;
    // The turn's touch may already be back and a new shot on its way: the elves then wait
    // for that turn's chain rather than start a second chain beside it.
    if (boardBusy()) return;
    // Cleared only after the busy test, so a flight that was put off stays pending for a later
    // call.
    objects.elvesPending = false;
    float tMax = 0.f;
    bool flew = false;
    const int count = std::min(turn.elfCount, kElfPool);
    for (int i = 0; i < count; ++i) {
        const qe::Vec2 t = getElvesMovePos();
        const board::Cell target{static_cast<int>(t.x), static_cast<int>(t.y)};
        // Stored before the next pick, because getElvesMovePos reads this list to keep two elves
        // off one bubble.
        objects.elfTargets[i] = target;
        qe::Skeleton* elf = objects.elfSkeletons[i].get();
        BlackboardBlack* b = board::inGrid(target) ? bubbleAt(target.row, target.col) : nullptr;
        if (elf == nullptr || b == nullptr) continue;
        flew = true;
        elf->setAnimation(0, "animation", true);
        const qe::Vec2 to = b->position();
        // Time grows with distance, which gives the elves one common speed: 400 units take 0.6
        // seconds.
        const float time = 0.0015f * elf->position().distance(to);
        tMax = std::max(tMax, time);
        elf->stopAllActions();
        elf->runAction(qe::act::sequence({qe::act::show(), qe::act::moveTo(time, to),
                                          qe::act::callWithNode([this, target](qe::Node* n) { showElvesMovIngEnd(n, target); })}));
        if (qe::ParticleSystem* trail = addParticle("motion/pt_sur_moist.plist", elf->position(), 9)) {
            trail->setDuration(time);
            trail->runAction(qe::act::moveTo(time, to));
        }
    }
    std::fill(std::begin(objects.elfTargets), std::end(objects.elfTargets), board::Cell{});
    if (!flew) return;
    setDisable();
    auto* timer = qe::Node::create();
    addChild(timer);
    // The wait covers the slowest elf plus the 0.3 seconds its landing takes: a longest flight of
    // 0.6 seconds puts the reset at 0.9.
    timer->runAction(qe::act::sequence({qe::act::delay(tMax + 0.3), qe::act::call([this] {
                                            turn.elfCount = 0;
                                            if (boardBusy()) return;  // that shot's chain decides
                                            // The moves an elf took off a cover are still to come.
                                            const bool moves = turn.addMovesPending;
                                            resetTurnState();
                                            clearTurnCounters();
                                            turn.addMovesPending = moves;
                                            turn.elfCount = 0;
                                            checkDireitaState(0.3f);
                                        }),
                                        qe::act::removeSelf()}));
}

void BankLayerWalnut::showElvesMovIngEnd(qe::Node* elf, board::Cell target) {
    playComparativoEffect("pc_rec_canto", 1);
    if (auto* s = dynamic_cast<qe::Skeleton*>(elf)) s->setAnimation(0, "4_last", false);
    elf->runAction(qe::act::sequence({qe::act::delay(0.3), qe::act::hide()}));
    // The cell is looked up again on arrival, since its bubble may have gone during the flight.
    BlackboardBlack* b = board::inGrid(target) ? bubbleAt(target.row, target.col) : nullptr;
    if (b == nullptr) return;
    const int row = target.row, col = target.col;
    const BubbleType sub = b->getSubType();
    const BubbleType type = b->getType();
    // There is no return here: the panda is freed first, then the bubble goes on to the branch for
    // its kind.
    if (sub == BUBBLE_SUB_PANDA && grid.pandaIcons[row][col]) {
        boardSimboloAni(row, col, 0.3f, grid.pandaIcons[row][col]->position());
        turn.turnPandasFreed += 1;
    }
    // Chain links, smoke, clouds and rocks are handed to their own routines and return at once, so
    // the general removal at the end does not run on top of those.
    if (bubble_kind::isChainLink(sub)) {
        TelefoneAndDeleteBateriaBubble(row, col, b->getFlag(), sub, 0.3f);
        return;
    }
    if (sub == BUBBLE_SUB_ADD_MOVES || type == BUBBLE_DIAMOND || bubble_kind::isSpikes(type)) {
        if (sub == BUBBLE_SUB_ADD_MOVES) bVisitanteRemainingCount(row, col, 0.3f, true);
        bubbleAction(b, 0.3f, false, false);
        removeBubble(row, col);
        return;
    }
    if (bubble_kind::isSmoke(type)) {
        b->setIsSmoke(true);
        deleteSmokeOitavo(row, col);
        return;
    }
    if (type == BUBBLE_CLOUD) {
        deleteCloudAltoAni(row, col, 0.3f);
        return;
    }
    if (sub == BUBBLE_SUB_ROCK) {
        deleteRockAlturaAni(row, col, 0.3f);
        return;
    }
    runPorScoreAni(row, col, 0.7f, false, {}, false);
    // The action needs the bubble, so it has to start before removeBubble takes it out of its
    // cell.
    bubbleAction(b, 0.3f, false, false);
    removeBubble(row, col);
}
