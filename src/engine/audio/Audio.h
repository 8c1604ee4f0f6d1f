#pragma once
// The audio engine: effects played once (or looping) by file name, and one background music.
// Every file must exist among the resources: a missing one is a miss ("sound", file) and
// nothing plays. Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace qe {

class Audio {
public:
    static Audio& shared();

    // An id (> 0) for stopEffect, or 0 when the file does not exist.
    int playEffect(std::string_view file, bool loop = false, float volume = 1.f);
    void stopEffect(int id);

    // Replaces the music playing. False (and a miss) when the file does not exist; the
    // music playing before then goes on.
    bool playMusic(std::string_view file, bool loop = true);
    // The music stays loaded: isMusicPlaying() turns false, music() keeps the name.
    void stopMusic();
    // Nothing here knows a file's length, so music plays until stopped or replaced.
    bool isMusicPlaying() const { return musicPlaying_; }
    const std::string& music() const { return music_; }

    // The backend (a RecordingAudioBackend from the start); nullptr installs a fresh recorder.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The recorder when the backend is one, else nullptr.
    RecordingAudioBackend* recorder();

    // Stops the music and forgets it, restarts the effect ids (tests, session restarts).
    void reset();

private:
    Audio();
    std::shared_ptr<AudioBackend> backend_;
    std::string music_;
    bool musicPlaying_ = false;
    int nextId_ = 1;
};

}  // namespace qe
