#pragma once
// What a run prints of the levels it plays: a `shot` line for every decided turn (the board's
// report) and a `result` line when the level is decided:
//   result level=N won stars=S score=X shots=U/T      when the level-complete dialog opens
//   result level=N out-of-shots | death-bubble        when the out-of-moves offer opens
// N is the level index played, U the shots spent of T in all (added shots included).

#include <optional>
#include <string>

#include "board/ShotReport.h"
#include "engine/base/Object.h"

class GameBadCheer;

namespace sim {

class Transcript;

struct LevelResult {
    int level = 0;
    bool won = false;
    std::string how;  // "won", "out-of-shots", "death-bubble"
    int stars = 0;
    long long score = 0;
    int shotsUsed = 0;
    int shotsTotal = 0;
};

class LevelWatch {
public:
    // Takes the board's turn reports while it lives.
    explicit LevelWatch(Transcript& transcript);
    ~LevelWatch();
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    // Looks at the running scene after a frame.
    void afterFrame();
    // The latest result, if a level was decided.
    const std::optional<LevelResult>& lastResult() const { return last_; }

private:
    void report(LevelResult result);

    Transcript& transcript_;
    qe::Ref<GameBadCheer> level_;
    int levelIndex_ = 0;
    bool passShown_ = false;
    bool offerShown_ = false;
    std::optional<ShotReport> lastShot_;
    std::optional<LevelResult> last_;
};

}  // namespace sim
