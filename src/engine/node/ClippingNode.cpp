/*
 * Holds the stencil outside the child list, so Node's own walks over the children do not reach it.
 * Enter, exit and cleanup are therefore passed on to it here. Replacing the stencil of a running
 * node exits the old one and enters the new.
 */
#include "engine/node/ClippingNode.h"

namespace qe {

ClippingNode* ClippingNode::create() { return qe::create<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return qe::create<ClippingNode>(stencil); }

bool ClippingNode::init() { return true; }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // A child's onEnter may have called setStencil already, which enters the stencil itself.
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace qe
