/*
 * Resolves slash-separated paths one name at a time, each by a breadth-first search from the node
 * found before. findNode adds the reporting of a miss on top of searchNode.
 */
#include "engine/layout/NodeLookup.h"

#include <deque>

#include "engine/base/ResourceMisses.h"

namespace qe {
namespace {

// Starts from the children, so `from` itself can never match.
Node* nearest(const Node* from, std::string_view name) {
    std::deque<const Node*> queue(from->children().begin(), from->children().end());
    while (!queue.empty()) {
        const Node* n = queue.front();
        queue.pop_front();
        if (n->name() == name) return const_cast<Node*>(n);
        queue.insert(queue.end(), n->children().begin(), n->children().end());
    }
    return nullptr;
}

}  // namespace

Node* searchNode(const Node* root, std::string_view path) {
    if (!root) return nullptr;
    if (path == "." || path.empty()) return const_cast<Node*>(root);
    const Node* at = root;
    while (at && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // There is no backtracking: for "a/b", if the nearest "a" has no "b" below it, the search
        // fails even when another "a" has one. An empty name, as in "a//b", finds nothing.
        at = name.empty() ? nullptr : nearest(at, name);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

std::string lookupLabel(const Node* root, std::string_view path) {
    std::string label = root ? root->name() : std::string("(null)");
    // An unnamed root shows its type in parentheses instead.
    if (label.empty()) label = "(" + (root ? root->typeName() : std::string("node")) + ")";
    return label + ":" + std::string(path);
}

void reportNodeMiss(std::string_view label) { reportMiss("node", label); }

Node* findNode(const Node* root, std::string_view path) {
    Node* n = searchNode(root, path);
    if (!n) reportNodeMiss(lookupLabel(root, path));
    return n;
}

}  // namespace qe
