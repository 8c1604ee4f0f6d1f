#include "engine/input/DrawingOrder.h"

#include <algorithm>
#include <cstdint>

#include "engine/node/Node.h"

namespace qe {
namespace {

// Children are sorted by local order, so those drawn before their parent come first.
std::uint32_t childrenDrawnBefore(const Node* n) {
    std::uint32_t k = 0;
    for (const Node* c : n->children()) {
        if (c->localZ() >= 0) break;
        ++k;
    }
    return k;
}

}  // namespace

std::vector<std::size_t> topmostFirst(std::span<Node* const> nodes, const Node* root) {
    // A node's key, read from the root down: at each level the child's place among its
    // siblings, where the parent itself takes the place just after the children drawn before
    // it. Keys compare in drawing order, lexicographically.
    struct Item {
        std::size_t at;
        float globalZ;
        std::size_t keyBegin;
        std::size_t keyEnd;
    };
    std::vector<std::uint32_t> keys;
    std::vector<Item> items;
    std::vector<std::uint32_t> path;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node* n = nodes[i];
        if (!n) continue;
        path.clear();
        path.push_back(childrenDrawnBefore(n));
        const Node* at = n;
        for (const Node* p = at->parent(); p; at = p, p = p->parent()) {
            const auto& siblings = p->children();
            const auto place = static_cast<std::uint32_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin());
            path.push_back(at->localZ() < 0 ? place : place + 1);
        }
        if (at != root) continue;
        const std::size_t begin = keys.size();
        keys.insert(keys.end(), path.rbegin(), path.rend());
        items.push_back({i, n->globalZ(), begin, keys.size()});
    }
    std::stable_sort(items.begin(), items.end(), [&keys](const Item& a, const Item& b) {
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        return std::lexicographical_compare(keys.begin() + b.keyBegin, keys.begin() + b.keyEnd,
                                            keys.begin() + a.keyBegin, keys.begin() + a.keyEnd);
    });
    std::vector<std::size_t> out;
    out.reserve(items.size());
    for (const Item& it : items) out.push_back(it.at);
    return out;
}

}  // namespace qe
