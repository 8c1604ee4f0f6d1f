#pragma once
// Scenario scripts: one step a line, run in order; only `wait` lets game time pass.
//
//   wait S                      S seconds of game time (frames of the animation interval)
//   tap X Y | down X Y | move X Y | up X Y      touches in design coordinates
//   tap NAME                    taps the topmost visible node NAME (or a path a/b/c) that
//                               takes touches; none: a transcript line "miss node NAME"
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
        Wait, Tap, TapNode, Down, Move, Up, Back, Autoplay, Clock,
        HostValue, HostVideoStatus, HostVideoWatched, HostItemBought, HostOfferwallStatus,
        HostOfferwallCoins, HostCommand, HostBigAd,
        DumpSettings, DumpTree,
        Board,  // id: the board action, value: its number (BoardScript.cpp)
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;
    float x = 0.f, y = 0.f;
    int id = 0;     // host value id
    int value = 0;  // the host call's number; autoplay's shot limit (0: none)
    bool lose = false;  // autoplay: shots that burst nothing
    std::string name;   // tap: the node name or path
    std::string text;   // the line as written
};

struct ScriptError {
    int line = 0;
    std::string message;
};

std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, ScriptError* error);

}  // namespace sim
