#pragma once
// Frame animations: a list of sprite-frame names, each shown for its own delay.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"

namespace qe {

class Animation : public Object {
public:
    struct Frame {
        std::string name;  // sprite-frame name
        double delay = 0.0;
    };

    static Animation* create();
    // Every frame shown for delayPerFrame.
    static Animation* create(const std::vector<std::string>& frameNames, double delayPerFrame);
    // Numbered frames: the pattern's single "%d" replaced by each number from `first` to
    // `last`, counting down when last < first.
    static Animation* fromPattern(std::string_view pattern, int first, int last,
                                  double delayPerFrame);
    bool init() { return true; }

    void addFrame(std::string_view frameName, double delay);
    const std::vector<Frame>& frames() const { return frames_; }
    // Sum of the frames' delays.
    double duration() const;
    // A new animation with the frames in reverse order.
    Animation* reversed() const;

    // Restores the sprite's previous frame when the animation ends.
    bool restoresOriginalFrame() const { return restore_; }
    void setRestoresOriginalFrame(bool v) { restore_ = v; }
    // How many times the frames play per run (>= 1).
    unsigned loops() const { return loops_; }
    void setLoops(unsigned n) { loops_ = n == 0 ? 1 : n; }

public:
    Animation() = default;

private:
    std::vector<Frame> frames_;
    bool restore_ = false;
    unsigned loops_ = 1;
};

class AnimationCache {
public:
    static AnimationCache& instance();
    void add(std::string_view key, Animation* animation);
    // The animation or nullptr; get() reports a miss of kind "animation", find() stays quiet.
    Animation* get(std::string_view key) const;
    Animation* find(std::string_view key) const;
    void remove(std::string_view key);
    void clear();
    std::size_t size() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, Ref<Animation>, std::less<>> animations_;
};

}  // namespace qe
