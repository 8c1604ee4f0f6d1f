#pragma once
// Scenario scripts: one step a line, run in order; only `wait`, `wait-for` and `autoplay` let
// game time pass.
//
//   wait S                      S seconds of game time (frames of the animation interval)
//   tap X Y | down X Y | move X Y | up X Y      touches in design coordinates
//   tap NAME                    taps the centre of node NAME (or a path a/b/c) as a finger
//                               would; "miss node NAME [REASON]" where none would take it
//                               (NodeTap.h)
//   wait-for NAME [MAX]         frames until `tap NAME` would reach the node, MAX seconds at
//                               most (30); then "miss node NAME REASON" if it never did
//   autoplay [win|lose] [MAX]   plays the running level's shots until it is decided
//   clock +S                    moves the wall clock S seconds on, without frames
//   back                        the Back key
//   host value ID N             the host answers N to value query ID from now on
//   host video-status N | host video-watched | host item-bought N
//   host offerwall-status N | host offerwall-coins N | host command N | host big-ad
//   dump settings | dump tree
//   board LEVEL | arm KIND | booster KIND     a level on the board and its boosters (BoardScript.h)
//
// Blank lines and lines starting with '#' are skipped. A --max-time given with a script cuts
// the step it reaches and ends the run there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct ScriptStep {
    enum class Kind {
        Wait, WaitFor, Tap, TapNode, Down, Move, Up, Back, Autoplay, Clock,
        HostValue, HostVideoStatus, HostVideoWatched, HostItemBought, HostOfferwallStatus,
        HostOfferwallCoins, HostCommand, HostBigAd,
        DumpSettings, DumpTree,
        Board,  // id: the board action, value: its number (BoardScript.cpp)
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;  // wait, wait-for, clock
    float x = 0.f, y = 0.f;
    int id = 0;     // host value id
    int value = 0;  // the host call's number; autoplay's shot limit (0: none)
    bool lose = false;  // autoplay: shots that burst nothing
    std::string name;   // tap, wait-for: the node name or path
    std::string text;   // the line as written
};

inline constexpr double kWaitForDefault = 30.0;

struct ScriptError {
    int line = 0;
    std::string message;
};

std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, ScriptError* error);

}  // namespace sim
