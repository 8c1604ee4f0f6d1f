#pragma once
// Where nodes stand in a tree's drawing order, found from each node's own ancestry instead of
// a walk over the whole tree.

#include <cstddef>
#include <span>
#include <vector>

namespace qe {

class Node;

// The positions in `nodes` of those under `root` (root included), topmost first: higher global
// drawing order first, then later in drawing order first (a node's children with negative
// local order are drawn before it, the others after), then earlier position first.
std::vector<std::size_t> topmostFirst(std::span<Node* const> nodes, const Node* root);

}  // namespace qe
