#pragma once
// `autoplay [win|lose] [MAX]`: plays the running level as a player would, with real touches.

#include <functional>

class BankLayerWalnut;

namespace qe {
class Node;
}

namespace sim {

class Transcript;

struct AutoPlayRequest {
    bool lose = false;  // shots that burst nothing, until the shots run out
    int maxShots = 0;   // 0: until the level is decided
};

// The board of the running level, if one is in the tree.
BankLayerWalnut* findBoard(qe::Node* root);

// Each time the board waits for a shot, plays the chosen move as a touch, until the level is
// decided, MAX shots were fired, or nothing took a shot for 30 s of frames stepped ("autoplay
// blocked REASON"). A loss already shown at the start (a paid continue followed) is played on.
// `step` advances one frame and returns false when the run must end.
void autoplay(const AutoPlayRequest& request, Transcript& transcript, const std::function<bool()>& step);

}  // namespace sim
