#pragma once

#include <functional>
#include <string>

// One line of what a turn did, handed to an observer when the turn is decided: the turn's
// number in the attempt, what was shot ("red", "rainbow", "red-lantern", "merge-red-green",
// "delete-five", "sparkling", "fireball", "lightning"...), the bubbles it popped and dropped,
// the pandas it freed, the attempt's score so far with this turn's points in, and the shots
// spent and in all (spent plus left; a tool's shot spends none). An elves' flight after the
// turn reports the turn again with its totals.
struct ShotReport {
    int number = 0;
    std::string kind;
    int popped = 0;
    int dropped = 0;
    int pandas = 0;
    long long score = 0;
    int shotsUsed = 0;
    int shotsTotal = 0;
};

using ShotObserver = std::function<void(const ShotReport&)>;

// One process-wide observer (the simulator's transcript); none by default.
void setShotObserver(ShotObserver observer);
