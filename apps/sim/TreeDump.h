#pragma once

#include <string>
#include <vector>

namespace qe {
class Node;
}

namespace sim {

// One line per node of the subtree, two spaces of indent per depth:
//   <type> name=<name> tag=<tag> visible=<0|1> pos=<x>,<y>
std::vector<std::string> dumpTree(const qe::Node* root);

// Whole numbers without decimals, others with up to two ("12.5", "-0.33").
std::string formatNumber(float v);

}  // namespace sim
