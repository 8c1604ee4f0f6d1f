/*
 * Wraps a loaded layout in a node of the same size, starts its timeline on the layout's root and
 * forwards frame control to that timeline.
 */
#include "board/BoardMedia.h"

#include "engine/layout/Layout.h"

BoardLayout* BoardLayout::create(std::string_view file) {
    if (!qe::Layout::document(file)) {
        qe::Layout::load(file);  // reports the miss
        return nullptr;
    }
    auto* holder = qe::create<BoardLayout>();
    qe::Node* root = qe::Layout::load(file);
    holder->setContentSize(root->contentSize());
    holder->addChild(root);
    holder->timeline_ = qe::Timeline::load(file);
    root->runAction(holder->timeline_.get());
    return holder;
}

// Without a timeline the frame calls do nothing, and currentFrame gives 0.
void BoardLayout::gotoFrameAndPause(int frame) {
    if (timeline_) timeline_->showFrame(frame);
}

void BoardLayout::play(int startFrame, int endFrame, bool loop) {
    if (timeline_) timeline_->play(startFrame, endFrame, loop);
}

int BoardLayout::currentFrame() const { return timeline_ ? timeline_->currentFrame() : 0; }
