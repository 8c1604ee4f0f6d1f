#pragma once

#include <string>
#include <vector>

// `texts L`: one line per text id 0 to 499 of language L: ID<TAB>FONT<TAB>TEXT, line feeds
// written as \n.
int runTextsCommand(const std::vector<std::string>& args);

// `text ID L [--font-size F]`: the same line for one id, then the scale that its box gives
// the label with real text measurement at font size F (default 30).
int runTextCommand(const std::vector<std::string>& args);
