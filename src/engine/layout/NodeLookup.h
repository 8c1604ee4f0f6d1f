#pragma once
// Looking nodes up by nested name. A path is names separated by '/'; each name is searched
// breadth-first below the node the previous one found, so "panel/btn_ok" is the nearest
// "btn_ok" anywhere below the nearest "panel", and a direct child wins over a deeper node.

#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/node/Node.h"

namespace qe {

// nullptr when absent; no miss.
Node* searchNode(const Node* root, std::string_view path);

// As searchNode, but an absent node is a resource miss ("node", "ROOT:PATH" with the root's
// name).
Node* findNode(const Node* root, std::string_view path);

// The name a miss below `root` is reported under.
std::string lookupLabel(const Node* root, std::string_view path);
void reportNodeMiss(std::string_view label);

// Typed and never null: an absent node, or one of another type, is a miss and gives a fresh
// stand-in T outside any tree, so that code setting it up runs on harmlessly.
template <class T>
T* nodeAt(const Node* root, std::string_view path) {
    Node* n = searchNode(root, path);
    if (T* typed = dynamic_cast<T*>(n)) return typed;
    std::string label = lookupLabel(root, path);
    if (n) label += " (a " + n->typeName() + ")";
    reportNodeMiss(label);
    return create<T>();
}

// As nodeAt, for a node whose pointer is kept: a stand-in joins `keeper`, hidden, so that it
// lives as long as the keeper does.
template <class T>
T* keptNodeAt(Node* keeper, const Node* root, std::string_view path) {
    T* found = nodeAt<T>(root, path);
    if (!found->parent()) {
        found->setVisible(false);
        keeper->addChild(found);
    }
    return found;
}

}  // namespace qe
