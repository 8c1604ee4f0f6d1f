#pragma once
// Script lines that play a level on the board and use its boosters, as the level scene's
// booster bar and out-of-shots dialog call them:
//
//   board LEVEL          open level LEVEL (0..839) on a board of its own, hosted headless
//   arm KIND             red | green | yellow | blue (lanterns) | parrot | colour | delete-five |
//                        sparkling | fireball | sight | swap
//   booster KIND         anti-badboon | anti-death | anti-dark | lightning | add-shots CODE
//
// `arm` and `booster` act on the board of the running scene; without one they print
// "board none". A remover prints "booster glass=N": the bubbles it turns to glass.

#include <optional>
#include <string>
#include <vector>

#include "Script.h"

namespace sim {

class Transcript;

// The step of a board line; nullopt with `why` set when the line is wrong, nullopt with `why`
// empty when the line is not a board line at all.
std::optional<ScriptStep> parseBoardLine(const std::vector<std::string>& words, std::string& why);

void runBoardStep(const ScriptStep& step, Transcript& transcript);

}  // namespace sim
