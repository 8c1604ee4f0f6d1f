#include "AutoPlay.h"

#include <cmath>
#include <string>

#include "MoveChoice.h"
#include "Transcript.h"
#include "board/BankLayerWalnut.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"

namespace sim {
namespace {

constexpr double kBlockedAfter = 30.0;
// A touch the board did not take (something covered it) is tried again after this.
constexpr double kRetryAfter = 0.5;

BankLayerWalnut* search(qe::Node* node) {
    if (auto* board = dynamic_cast<BankLayerWalnut*>(node); board && board->isRunning()) return board;
    for (qe::Node* child : node->children())
        if (BankLayerWalnut* found = search(child)) return found;
    return nullptr;
}

// A booster or lantern sits on the ready bubble: swapping would drop it.
bool toolArmed(const BankLayerWalnut* board) {
    const BoardTools& t = board->tools;
    return t.parrotArmed || t.colourToolArmed || t.readyLanternCount > 0 || t.deleteFiveArmed || t.sparklingArmed ||
           t.fireballArmed;
}

// Why the board takes no shot now; `refused`: the last touch aimed at a waiting board fired
// nothing.
std::string blockedReason(const BankLayerWalnut* board, bool refused) {
    if (!board) return "no level";
    if (board->attempt.levelLost) return "level lost";
    if (refused) return "touch taken";
    if (board->shot.shotFlying || board->turn.turnPending) return "turn running";
    if (board->shot.introRunning) return "intro running";
    if (board->getRemainingBubbleCount() < 1) return "no shots";
    if (board->shot.readyMoving || !board->shot.readyBubble || board->shot.readyBubble->position() != board::kLauncher)
        return "launcher loading";
    return "board locked";
}

long long framesFor(double seconds) {
    const double interval = qe::Director::instance().animationInterval();
    return static_cast<long long>(std::ceil(seconds / (interval > 0 ? interval : 1.0 / 60.0)));
}

}  // namespace

BankLayerWalnut* findBoard(qe::Node* root) { return root ? search(root) : nullptr; }

void autoplay(const AutoPlayRequest& request, Transcript& transcript, const std::function<bool()>& step) {
    auto& director = qe::Director::instance();
    auto& input = director.input();
    // Guards count frames stepped: game time stands still while the frame loop does.
    const long long blockedAfter = framesFor(kBlockedAfter);
    const long long retryAfter = framesFor(kRetryAfter);
    long long frame = 0;
    long long lastShot = 0;
    long long nextTry = 0;
    int fired = 0;
    bool swapped = false;
    bool refused = false;
    // A loss already shown when autoplay starts is the one a paid continue answered: the flag
    // stays set until the next turn, so it ends nothing until it has been cleared once.
    const BankLayerWalnut* start = findBoard(director.runningScene());
    bool staleLoss = start && start->attempt.levelLost;
    for (;;) {
        BankLayerWalnut* board = findBoard(director.runningScene());
        if (board && !board->attempt.levelLost) staleLoss = false;
        if (board && (board->attempt.levelWon || (board->attempt.levelLost && !staleLoss))) return;
        if (request.maxShots > 0 && fired >= request.maxShots) return;
        if (board && readyForShot(board) && frame >= nextTry) {
            const BubbleType colour = board->shot.readyBubble->getType();
            BoardMoveScout scout(board);
            const Move move = request.lose ? idleMove(scout, colour) : bestMove(scout, colour);
            bool swap = false;
            if (!request.lose && !swapped && !toolArmed(board) && board->getRemainingBubbleCount() >= 2 &&
                board->shot.waitBubbles[0]) {
                const Move waiting = bestMove(scout, board->shot.waitBubbles[0]->getType());
                swap = waiting.valid && betterMove(waiting.outcome, move.outcome);
            }
            // The fireball never leaves along a line that meets a wall: it goes straight up.
            const qe::Vec2 at = swap ? swapPoint() : aimPoint(board->tools.fireballArmed ? qe::Vec2{0, 1} : move.direction);
            input.touchBegan(at);
            input.touchEnded(at);
            refused = false;
            if (swap) {
                swapped = true;
            } else if (board->shot.shotFlying) {
                ++fired;
                swapped = false;
                lastShot = frame;
            } else {
                refused = true;
                nextTry = frame + retryAfter;
            }
        }
        if (frame - lastShot >= blockedAfter) {
            transcript.event("autoplay blocked " + blockedReason(board, refused));
            return;
        }
        if (!step()) return;
        ++frame;
    }
}

}  // namespace sim
