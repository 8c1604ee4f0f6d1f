/*
 * Resolves a name path to one node and says whether a touch at its centre would arrive.
 * findTapTarget takes a TapCheck snapshot of listeners and screen, collects the matching touch
 * nodes below root, orders them by the dispatcher's touch order and keeps the one nearest to
 * reachable. TapCheck::miss also asks the live dispatcher who would claim the point, so a check
 * belongs to the moment it was made: its snapshot holds raw pointers to the listeners.
 */
#include "NodeTap.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/node/Node.h"
#include "engine/ui/Widget.h"

namespace sim {
namespace {

// The parts point into the caller's text. An empty path gives none, and one trailing slash adds
// none: "a/b/" splits as a, b, while "/a" gives an empty part and then a.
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
    // Ancestors that do not match are skipped: for "a/c", a node c under b under a matches. Root
    // is the last one compared, so its own name can fill a part.
    for (const qe::Node* up = node->parent(); want != parts.rend(); up = up->parent()) {
        if (!up || up == root->parent()) return false;
        if (up->name() == *want) ++want;
    }
    return true;
}

void collect(const qe::Node* node, const qe::Node* root, const std::vector<std::string_view>& parts,
             const TapCheck& check, std::vector<qe::Node*>& out) {
    // A parent is tested before its children, and the descent goes on below a match, so nested
    // nodes of one name are all gathered.
    for (qe::Node* c : node->children()) {
        if (check.isTouchNode(c) && matches(c, root, parts)) out.push_back(c);
        collect(c, root, parts, check, out);
    }
}

// How near a miss is to a tap that reaches: the reason a name names when no node would take it.
int nearness(TapMiss m) {
    switch (m) {
    case TapMiss::None: return 0;
    case TapMiss::Covered: return 1;
    case TapMiss::Disabled: return 2;
    case TapMiss::OffScreen: return 3;
    case TapMiss::Hidden: return 4;
    }
    return 5;
}

}  // namespace

const char* missName(TapMiss miss) {
    switch (miss) {
    case TapMiss::None: return "";
    case TapMiss::OffScreen: return "off-screen";
    case TapMiss::Hidden: return "hidden";
    case TapMiss::Covered: return "covered";
    case TapMiss::Disabled: return "disabled";
    }
    return "";
}

TapCheck::TapCheck() {
    qe::Director& director = qe::Director::instance();
    for (qe::TouchListener* l : director.input().touchOrder())
        if (l->node()) listeners_.emplace(l->node(), l);  // the first, topmost, of a node's own
    screen_ = {director.visibleOrigin(), director.visibleSize()};
}

bool TapCheck::isTouchNode(const qe::Node* node) const {
    return listeners_.count(node) || dynamic_cast<const qe::ui::Widget*>(node);
}

TapMiss TapCheck::miss(const qe::Node* node) const {
    const qe::Rect box = node->worldBoundingBox();
    if (!node->isVisibleInTree() || box.size.width <= 0.f || box.size.height <= 0.f) return TapMiss::Hidden;
    const auto found = listeners_.find(node);
    auto* widget = dynamic_cast<const qe::ui::Widget*>(node);
    // A widget that has no listener ends here as Disabled, which also keeps the later read of
    // found->second valid.
    if (found == listeners_.end() || !found->second->isEnabled() || (widget && !widget->isEnabled()))
        return TapMiss::Disabled;
    const qe::Vec2 at = tapPoint(node);
    if (!screen_.contains(at)) return TapMiss::OffScreen;
    const qe::TouchListener* own = found->second;
    if (own->covers && !own->covers(at)) return TapMiss::Hidden;
    // Several listeners may claim one point; the node counts as reached when its own first
    // listener is among them.
    const auto claimers = qe::Director::instance().input().claimersAt(at);
    return std::find(claimers.begin(), claimers.end(), own) != claimers.end() ? TapMiss::None : TapMiss::Covered;
}

TapTarget findTapTarget(const qe::Node* root, std::string_view path) {
    if (!root) return {};
    const auto parts = splitPath(path);
    const TapCheck check;
    std::vector<qe::Node*> named;
    collect(root, root, parts, check, named);
    // Topmost first, as the dispatcher asks them; nodes it does not ask come last.
    std::unordered_map<const qe::Node*, std::size_t> rank;
    // A node with several listeners keeps the rank of its first, since emplace leaves an existing
    // key alone.
    for (const qe::TouchListener* l : qe::Director::instance().input().touchOrder())
        rank.emplace(l->node(), rank.size());
    auto rankOf = [&rank](const qe::Node* n) {
        const auto it = rank.find(n);
        return it == rank.end() ? rank.size() : it->second;
    };
    std::stable_sort(named.begin(), named.end(),
                     [&](const qe::Node* a, const qe::Node* b) { return rankOf(a) < rankOf(b); });
    TapTarget best;
    for (qe::Node* n : named) {
        const TapMiss m = check.miss(n);
        // Only a strictly nearer miss replaces the best, so among equals the topmost stays:
        // Hidden, Covered, Covered ends with the second.
        if (!best.node || nearness(m) < nearness(best.miss)) best = {n, m};
        if (m == TapMiss::None) break;
    }
    return best;
}

qe::Node* findTappable(const qe::Node* root, std::string_view path) {
    const TapTarget t = findTapTarget(root, path);
    return t.reaches() ? t.node : nullptr;
}

qe::Vec2 tapPoint(const qe::Node* node) {
    const qe::Rect box = node->worldBoundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

}  // namespace sim
