#pragma once
// Finding what a player would tap by its node name: `tap NAME` in scripts.

#include <optional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace qe {
class Node;
}

namespace sim {

// The topmost node under root that matches the name and takes touches now: running, visible
// with every ancestor, not scaled to nothing, with an enabled touch listener. A path "a/b/c" names a node "c" with
// an ancestor "b" that has an ancestor "a" (other nodes may stand between). "Topmost" is the
// order in which the input dispatcher asks listeners.
qe::Node* findTappable(const qe::Node* root, std::string_view path);

// Where a tap on the node lands: the centre of its content rectangle in design coordinates.
qe::Vec2 tapPoint(const qe::Node* node);

}  // namespace sim
