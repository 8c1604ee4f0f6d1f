#pragma once
// A layout file's timeline: frames at 60 a second, optional keyframes (position, scale,
// rotation, opacity, visibility, colour of named nodes) and named frame events. It is an
// action: run it on the node it animates (as a rule the layout's root) and it advances on
// virtual time with that node (paused with it, stopped by its clean-up).
//
// Timeline::load gives a fresh timeline each time. Running a timeline on a node that already
// has one replaces the old one, which stops. Frames count from 0 to frameCount() - 1; a frame
// outside them is a miss ("timeline-frame", "FILE:N") and is clamped.
//
// play(start, end, loop) shows `start` at once and moves one frame per 1/60 s; the frame
// `end` is reached after (end - start) / 60 s. Once, it stays there and stops; looping, the
// frame after `end` is `start` again. Each time `end` is reached the last-frame handler runs;
// events run for every frame entered, in order, even when one frame step covers several.
// Handlers run from the frame loop, never from play() itself.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action/Action.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/node/Node.h"

namespace qe {

class Timeline : public Action {
public:
    static constexpr double kFramesPerSecond = 60.0;

    // A missing or malformed file is a miss ("layout", file) and gives a timeline of one frame.
    static Timeline* load(std::string_view file);
    static Timeline* create(std::shared_ptr<const LayoutDocument> document);
    bool init(std::shared_ptr<const LayoutDocument> document);

    const std::string& file() const { return file_; }
    int frameCount() const;
    int currentFrame() const { return current_; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int rangeStart() const { return start_; }
    int rangeEnd() const { return end_; }

    // Goes to a frame and pauses there.
    void showFrame(int frame);
    void play(int start, int end, bool loop);
    // Every frame of the timeline.
    void playAll(bool loop) { play(0, frameCount() - 1, loop); }
    // Holds a play() at the current frame; resume() goes on from there.
    void pause();
    void resume();

    void setLastFrameHandler(std::function<void()> handler) { onLastFrame_ = std::move(handler); }
    using EventHandler = std::function<void(const std::string& event, int frame)>;
    void setEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }

    // The timeline running on a node, or nullptr.
    static Timeline* of(const Node* node);

    void start(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return replaced_; }
    void stop() override;
    void targetDestroyed() override;

public:
    Timeline() = default;

protected:
    ~Timeline() override;

private:
    int checked(int frame);
    int frameAt(long long step) const;
    void enter(int frame, unsigned generation);
    void applyKeys();
    void detach();

    std::shared_ptr<const LayoutDocument> document_;
    std::string file_;
    std::vector<Ref<Node>> trackNodes_;  // per track of the document; null where absent
    std::function<void()> onLastFrame_;
    EventHandler onEvent_;
    double time_ = 0.0;     // since play()
    long long entered_ = 0;  // frame steps entered since play(); -1 before the first
    int current_ = 0;
    int start_ = 0;
    int end_ = 0;
    unsigned generation_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool replaced_ = false;
};

}  // namespace qe
