#pragma once

#include <cstdint>
// A skeletal animation stand-in: plays the named animations of its descriptor on tracks, on
// virtual time, by their durations. Nothing is drawn; what plays where is state to query.
//
// Per track: setAnimation replaces what plays (and what was queued); queueAnimation appends an
// entry that starts `delay` seconds after the one before it has played once through (at once,
// plus the delay, on an empty track). A looping entry completes a pass every duration and
// plays on until replaced or followed; a single entry completes once and holds its last pose.
// Every completed pass calls the completion handler. Time advances by the frame's dt times the
// time scale; time left over at a change carries into the next entry.
//
// Without a completion handler nothing outside sees a skeleton's time pass until it is asked
// or changed: it then plays the frames it was owed, one by one as they came, so what it
// answers is what advancing every frame would have given.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/SkeletonData.h"
#include "engine/node/Node.h"
#include "engine/sched/FrameDebt.h"

namespace qe {

class Skeleton : public Node {
public:
    static constexpr int kTrackCount = 4;

    // Files with or without their extensions. Missing or malformed files: a miss ("skeleton",
    // the descriptor's file name) and a skeleton without animations. `scale` sizes the content
    // (the descriptor's size times scale); the node's own scale stays 1.
    static Skeleton* create(std::string_view skeletonFile, std::string_view atlasFile, float scale = 1.f);
    // Descriptor and atlas sharing one base name: "figures/guide2" -> ".skel" and ".atlas".
    static Skeleton* create(std::string_view basePath, float scale = 1.f);
    bool init() override;
    bool init(std::string_view skeletonFile, std::string_view atlasFile, float scale);

    // False, with a miss ("animation", "FILE:NAME"), for a name the descriptor lacks or a track
    // outside 0..kTrackCount-1; the track is then left as it was.
    bool setAnimation(int track, std::string_view name, bool loop);
    bool queueAnimation(int track, std::string_view name, bool loop, float delay = 0.f);
    void clearTrack(int track);
    void clearTracks();

    // Back to the set-up pose; it holds until an animation next advances.
    void setToSetupPose();
    bool isInSetupPose() const {
        settle();
        return setupPose_;
    }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) {
        settle();
        timeScale_ = s < 0.f ? 0.f : s;
    }
    // A skin of the descriptor ("default" always exists); else a miss ("skin", "FILE:NAME")
    // and the skin stays.
    bool setSkin(std::string_view name);
    const std::string& skin() const { return skin_; }
    bool isFlippedX() const { return flipX_; }
    void setFlippedX(bool f) { flipX_ = f; }

    using CompletionHandler = std::function<void(int track, const std::string& animation)>;
    void setCompletionHandler(CompletionHandler h);

    // The animation playing on the track ("" when none has started), its time into the
    // current entry, whether it loops, and how many entries wait behind it.
    std::string animationOn(int track) const;
    double trackTime(int track) const;
    bool isLooping(int track) const;
    std::size_t queuedCount(int track) const;
    // A single entry that has played to its end (a looping one never is).
    bool isTrackComplete(int track) const;

    bool hasAnimation(std::string_view name) const;
    // The animation's duration at time scale 1, or -1 when absent (no miss).
    double animationDuration(std::string_view name) const;
    const SkeletonData* data() const { return data_.get(); }
    const std::string& file() const { return file_; }

    void onEnter() override;
    std::string typeName() const override { return "Skeleton"; }

    // Advances every track by dt seconds of time-scale 1 (the frame schedule calls it).
    void advance(double dt);

public:
    Skeleton() = default;

private:
    struct Entry {
        std::string name;
        double duration = 0.0;
        bool loop = false;
        double delay = 0.0;
    };
    struct Track {
        std::optional<Entry> current;
        double time = 0.0;
        int passes = 0;
        double idle = 0.0;  // time waited on an empty track for the first queued entry
        std::deque<Entry> queue;
        unsigned generation = 0;  // bumped by every change from outside
    };

    std::optional<Entry> entryFor(int track, std::string_view name, bool loop, float delay);
    // Plays the frames owed (the state is then what it would be had every frame played).
    void settle() const;
    void play(double dt);
    // `keep` holds this node from the first completion handler on (a handler may remove it).
    void advanceTrack(int index, double dt, Ref<Skeleton>& keep);
    void complete(int track, const std::string& name);

    std::shared_ptr<const SkeletonData> data_;
    std::string file_;
    Track tracks_[kTrackCount];
    std::uint8_t busy_ = 0;  // a bit a track that holds an entry or a queue
    std::string skin_ = "default";
    CompletionHandler onComplete_;
    FrameDebt owed_{[this](float dt) { play(dt); }};
    float timeScale_ = 1.f;
    bool setupPose_ = true;
    bool flipX_ = false;
};

}  // namespace qe
