#pragma once

// An editor layout on the board with its timeline running on the layout's root.

#include <string_view>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Node.h"

class BoardLayout : public qe::Node {
public:
    // Null (after the layout's own miss) when the file is absent.
    static BoardLayout* create(std::string_view file);
    bool init() override { return true; }

    void gotoFrameAndPause(int frame);
    void play(int startFrame, int endFrame, bool loop);
    int currentFrame() const;
    qe::Timeline* timeline() const { return timeline_.get(); }
    std::string typeName() const override { return "BoardLayout"; }

    BoardLayout() = default;

private:
    qe::Ref<qe::Timeline> timeline_;
};
