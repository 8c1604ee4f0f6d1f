#include "AutoPlay.h"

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

bool decided(BankLayerWalnut* board) { return board->attempt.levelWon || board->attempt.levelLost; }

// A booster or lantern sits on the ready bubble: swapping would drop it.
bool toolArmed(const BankLayerWalnut* board) {
    const BoardTools& t = board->tools;
    return t.parrotArmed || t.colourToolArmed || t.readyLanternCount > 0 || t.deleteFiveArmed || t.sparklingArmed ||
           t.fireballArmed;
}

}  // namespace

BankLayerWalnut* findBoard(qe::Node* root) { return root ? search(root) : nullptr; }

void autoplay(const AutoPlayRequest& request, Transcript& transcript, const std::function<bool()>& step) {
    auto& director = qe::Director::instance();
    auto& input = director.input();
    double lastShot = director.gameTime();
    double nextTry = 0.0;
    int fired = 0;
    bool swapped = false;
    for (;;) {
        BankLayerWalnut* board = findBoard(director.runningScene());
        if (board && decided(board)) return;
        if (request.maxShots > 0 && fired >= request.maxShots) return;
        const double now = director.gameTime();
        if (board && readyForShot(board) && now >= nextTry) {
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
            if (swap) {
                swapped = true;
            } else if (board->shot.shotFlying) {
                ++fired;
                swapped = false;
                lastShot = now;
            } else {
                nextTry = now + kRetryAfter;
            }
        } else if (now - lastShot >= kBlockedAfter) {
            transcript.event("autoplay blocked");
            return;
        }
        if (!step()) return;
    }
}

}  // namespace sim
