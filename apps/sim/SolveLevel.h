#pragma once
// One level of `solve`: its tries played on a bare board by the simulator's player, and the
// lines they print. Each try is a fresh attempt hosted headless (the level tick, a silent
// listener); before every shot each aim direction is looked ahead with the board's own
// aim-line march. The greedy player plays the shot that frees the most pandas, then removes
// the most bubbles; the strong one looks two shots ahead (MoveSearch.h). Either plays it as
// a real touch.

#include <cstddef>
#include <memory>
#include <string>

namespace qe {
class SettingsStore;
}

namespace sim {

enum class TryOutcome { Won, Lost, Stalled };

enum class Player { Greedy, Strong };

struct TryResult {
    TryOutcome outcome = TryOutcome::Stalled;
    bool deathBubble = false;  // lost: the death line was crossed (else the shots ran out)
    int shotsUsed = 0;
    int shotsTotal = 0;
    long long score = 0;
    int freed = 0;
    int target = 0;
    double time = 0.0;      // game time when the level was decided
    double played = 0.0;    // game time stepped in all, the closing frames included
};

// One attempt on the level's profile: the profile counts the attempts, so each try plays the
// next row of the level's launcher colours. The draws and the clock follow from the seed, the
// level and the attempt alone.
TryResult playTry(int level, int attempt, long long seed, const std::shared_ptr<qe::SettingsStore>& profile,
                  Player player = Player::Greedy);

struct SolvedLevel {
    int level = 0;
    int played = 0;
    int solved = 0;
    int solvedInShots = 0;  // won within the level's shots, none added
    double shotShare = 0.0;  // the shares of the level's shots its won tries used, summed
    int stalls = 0;
    std::size_t misses = 0;  // resource misses reported while the level was played
    double gameTime = 0.0;   // game time its tries stepped
    // One line a try, after each decided turn's shot line with `verbose`:
    // `level N try K won|lost out-of-shots|lost death-bubble|stalled shots=U/S[ (A added)] score=P
    // freed=F/T time=G.Gs`.
    std::string text;
};

// Plays the level's tries on a fresh profile.
SolvedLevel solveLevel(int level, long long seed, long long tries, bool verbose, Player player = Player::Greedy);

}  // namespace sim
