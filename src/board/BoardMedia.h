#pragma once

// The board's door to skeletal animations, particle systems, editor layouts and sound
// effects. Every board file goes through these types and functions, so the board meets the
// engine's media API in this one place. Each checks that the resource it names exists and
// reports a resource miss otherwise.

#include <string>
#include <string_view>
#include <vector>

#include "engine/node/Node.h"
#include "engine/services/Value.h"

// A skeletal animation: named animations on tracks, a skin, a time scale, the set-up pose.
class BoardSkeleton : public qe::Node {
public:
    // From a skeleton and an atlas file; null (and a miss) when the skeleton file is absent.
    static BoardSkeleton* create(std::string_view skeletonFile, std::string_view atlasFile, float scale);

    // Starts an animation on a track at once; an unknown name is a miss and changes nothing.
    void setAnimation(int track, std::string_view name, bool loop);
    // Plays after the track's current animation (after `delay` more seconds).
    void addAnimation(int track, std::string_view name, bool loop, float delay = 0.f);
    void setToSetupPose();
    void clearTracks();
    void setTimeScale(float s) { timeScale_ = s; }
    float timeScale() const { return timeScale_; }
    void setSkin(int skin);
    int skin() const { return skin_; }

    // The animation playing on a track ("" when none) and whether it loops.
    std::string animation(int track) const;
    bool looping(int track) const;
    // Every animation started on any track, in order, with queued ones once they start.
    const std::vector<std::string>& played() const { return played_; }
    const std::string& skeletonFile() const { return file_; }
    bool hasAnimation(std::string_view name) const;

    void update(float dt) override;
    std::string typeName() const override { return "BoardSkeleton"; }

    BoardSkeleton() = default;

private:
    struct Entry {
        std::string name;
        bool loop = false;
        float delay = 0.f;
    };
    struct Track {
        Entry current;
        float elapsed = 0.f;
        std::vector<Entry> queue;
    };
    bool load(std::string_view skeletonFile, float scale);
    float durationOf(std::string_view name) const;
    void start(int track, Entry e);

    std::string file_;
    std::vector<std::pair<std::string, float>> animations_;  // name, seconds
    int skinCount_ = 0;
    int skin_ = 0;
    float timeScale_ = 1.f;
    Track tracks_[2];
    std::vector<std::string> played_;
};

// A particle system made from a definition; it can remove itself when its emission ends.
class BoardParticle : public qe::Node {
public:
    // From a definition file (read once per call; the board keeps its own cache of maps).
    static BoardParticle* create(std::string_view file);
    static BoardParticle* create(std::string_view file, const qe::Value& definition);

    // Seconds of emission; -1 emits until told otherwise. Setting a short duration ends it.
    void setDuration(float seconds);
    float duration() const { return duration_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool autoRemoveOnFinish() const { return autoRemove_; }
    bool isActive() const { return active_; }
    const std::string& file() const { return file_; }

    void update(float dt) override;
    std::string typeName() const override { return "BoardParticle"; }

    BoardParticle() = default;

private:
    std::string file_;
    float duration_ = -1.f;
    float elapsed_ = 0.f;
    float life_ = 0.f;  // longest particle life: the system lives this long after emitting
    bool autoRemove_ = false;
    bool active_ = true;
};

// A layout from an editor layout file with its timeline.
class BoardLayout : public qe::Node {
public:
    static BoardLayout* create(std::string_view file);

    void gotoFrameAndPause(int frame);
    void play(int startFrame, int endFrame, bool loop);
    int currentFrame() const;
    bool isPlaying() const { return playing_; }
    const std::string& file() const { return file_; }

    void update(float dt) override;
    std::string typeName() const override { return "BoardLayout"; }

    BoardLayout() = default;

private:
    std::string file_;
    int lastFrame_ = 0;
    int start_ = 0;
    int end_ = 0;
    float frame_ = 0.f;
    bool loop_ = false;
    bool playing_ = false;
};

// Reads a particle definition map; a missing or unreadable file is a miss and gives null.
qe::Value readParticleDefinition(std::string_view file);

// Plays a sound effect by base name (".ogg" when ogg is 1, else ".wav") while the "sound"
// setting is on.
void playBoardSound(const char* name, int ogg = 0);

// The effects played so far in this process (base name with its extension), for tests.
const std::vector<std::string>& boardSoundLog();
void clearBoardSoundLog();
