#pragma once
// Where the audio engine's calls end up. The headless build records them; a port to a device
// implements the same interface over its sound system.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/CallLog.h"

namespace qe {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `file` is the resource name as the game gave it, `path` the resolved file.
    virtual void playEffect(int id, std::string_view file, std::string_view path, bool loop, float volume) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void playMusic(std::string_view file, std::string_view path, bool loop) = 0;
    virtual void stopMusic() = 0;
};

struct AudioCall {
    enum class Kind { Effect, StopEffect, Music, StopMusic };
    Kind kind = Kind::Effect;
    std::string file;  // empty for the stops
    int id = 0;        // effects
    bool loop = false;
    float volume = 1.f;
    bool operator==(const AudioCall&) const = default;

    // "sound FILE", "sound-stop ID", "music FILE" (with " once" when not looping), "music-stop".
    std::string describe() const;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    void playEffect(int id, std::string_view file, std::string_view path, bool loop, float volume) override;
    void stopEffect(int id) override;
    void playMusic(std::string_view file, std::string_view path, bool loop) override;
    void stopMusic() override;

    std::vector<AudioCall> calls() const;
    // The effect files played, in order.
    std::vector<std::string> effects() const;
    void clear();

    // Called with every call as it is recorded (the simulator prints them).
    using Observer = CallLog<AudioCall>::Observer;
    void setObserver(Observer observer) { log_.setObserver(std::move(observer)); }

private:
    void record(AudioCall call) { log_.record(std::move(call)); }

    CallLog<AudioCall> log_;
};

}  // namespace qe
