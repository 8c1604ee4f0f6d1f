#pragma once
// Taps by node name, as a finger would make them: `tap NAME` and `wait-for NAME` in scripts,
// `touch=1` in the tree dump. A tap lands at the centre of the node's content rectangle and
// reaches the node only when the engine would hand a touch beginning there to its listener.

#include <string_view>
#include <unordered_map>

#include "engine/base/Geometry.h"

namespace qe {
class Node;
class TouchListener;
}  // namespace qe

namespace sim {

// Why a tap would not reach a node: its centre is off the screen; it or an ancestor is hidden,
// it has no size or a clipping ancestor cuts its centre away; it does not take touches now
// (disabled, touch off, paused); a node above it takes the touch first (a mask, a dialog).
enum class TapMiss { None, OffScreen, Hidden, Covered, Disabled };

// "off-screen", "hidden", "covered", "disabled"; "" for None.
const char* missName(TapMiss miss);

// What a tap would meet now, taken once: the touch listeners and the screen.
class TapCheck {
public:
    TapCheck();

    // A node a tap by name can be for: it has a touch listener, or is a widget.
    bool isTouchNode(const qe::Node* node) const;
    TapMiss miss(const qe::Node* node) const;

private:
    std::unordered_map<const qe::Node*, qe::TouchListener*> listeners_;
    qe::Rect screen_;
};

struct TapTarget {
    qe::Node* node = nullptr;  // null: no touch node below root has the name
    TapMiss miss = TapMiss::None;
    bool reaches() const { return node && miss == TapMiss::None; }
};

// The node below root that a tap on the name is for. A path "a/b/c" names a node "c" with an
// ancestor "b" that has an ancestor "a" (other nodes may stand between). Of several, the
// topmost one a tap would reach; when none would, the one nearest to it (covered, then
// disabled, off-screen, hidden), with why.
TapTarget findTapTarget(const qe::Node* root, std::string_view path);

// The node a tap on the name would reach now, or null.
qe::Node* findTappable(const qe::Node* root, std::string_view path);

// Where a tap on the node lands: the centre of its content rectangle in design coordinates.
qe::Vec2 tapPoint(const qe::Node* node);

}  // namespace sim
