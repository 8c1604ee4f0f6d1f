#include "NodeTap.h"

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/node/Node.h"

namespace sim {
namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The node is named by the last part and its ancestors, nearest first, hold the others in
// order, all below root.
bool matches(const qe::Node* node, const qe::Node* root, const std::vector<std::string_view>& parts) {
    if (parts.empty() || node->name() != parts.back()) return false;
    auto want = parts.rbegin() + 1;
    for (const qe::Node* up = node->parent(); want != parts.rend(); up = up->parent()) {
        if (!up || up == root->parent()) return false;
        if (up->name() == *want) ++want;
    }
    return true;
}

bool isBelow(const qe::Node* node, const qe::Node* root) {
    for (const qe::Node* n = node; n; n = n->parent())
        if (n == root) return true;
    return false;
}

}  // namespace

qe::Node* findTappable(const qe::Node* root, std::string_view path) {
    if (!root) return nullptr;
    const auto parts = splitPath(path);
    for (qe::TouchListener* listener : qe::Director::instance().input().touchOrder()) {
        qe::Node* node = listener->node();
        if (!node || !listener->isEnabled() || !node->isRunning() || !node->isVisibleInTree()) continue;
        // Scaled to nothing is out of sight too (dialogs close that way).
        const qe::Rect box = node->worldBoundingBox();
        if (box.size.width <= 0.f || box.size.height <= 0.f) continue;
        if (isBelow(node, root) && matches(node, root, parts)) return node;
    }
    return nullptr;
}

qe::Vec2 tapPoint(const qe::Node* node) {
    const qe::Rect box = node->worldBoundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

}  // namespace sim
