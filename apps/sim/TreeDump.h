#pragma once

#include <string>
#include <vector>

namespace qe {
class Node;
}

namespace sim {

// One line per node of the subtree, two spaces of indent per depth:
//   <type> name=<name> tag=<tag> visible=<0|1> pos=<x>,<y> world=<x>,<y> size=<w>,<h>
//     [touch=1] [text="<label text>"]
// visible is the node's effective visibility (a child of a hidden node is hidden); world and
// size are its content rectangle in design coordinates; touch=1 marks a node that `tap NAME`
// would reach now (NodeTap.h); text is a label's string, escaped.
std::vector<std::string> dumpTree(const qe::Node* root);

// Whole numbers without decimals, others with up to two ("12.5", "-0.33").
std::string formatNumber(float v);

}  // namespace sim
