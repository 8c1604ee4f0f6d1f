/*
 * Resolves sound names to files and forwards the calls to a backend, itself keeping only the music
 * state and the next effect id. Both play calls look the name up first, so a missing file changes
 * no state and never reaches the backend.
 */
#include "engine/audio/Audio.h"

#include "engine/base/ResourceMisses.h"
#include "engine/services/Files.h"

namespace qe {

Audio& Audio::shared() {
    // Allocated once and never deleted, so it remains usable while other statics are being
    // destroyed.
    static auto* audio = new Audio();
    return *audio;
}

Audio::Audio() : backend_(std::make_shared<RecordingAudioBackend>()) {}

int Audio::playEffect(std::string_view file, bool loop, float volume) {
    std::string path = Files::shared().fullPath(file);
    if (path.empty()) {
        reportMiss("sound", file);
        return 0;
    }
    int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    backend_->playEffect(id, file, path, loop, volume);
    return id;
}

void Audio::stopEffect(int id) {
    // Drops the 0 that playEffect returns for a missing file, so callers can pass its result on
    // unchecked.
    if (id > 0) backend_->stopEffect(id);
}

bool Audio::playMusic(std::string_view file, bool loop) {
    std::string path = Files::shared().fullPath(file);
    if (path.empty()) {
        reportMiss("sound", file);
        return false;
    }
    music_ = file;
    musicPlaying_ = true;
    backend_->playMusic(file, path, loop);
    return true;
}

void Audio::stopMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    backend_->stopMusic();
}

void Audio::setBackend(std::shared_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
}

RecordingAudioBackend* Audio::recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

void Audio::reset() {
    stopMusic();
    music_.clear();
    // Ids given out before a reset come up again afterwards, so none should be kept across it.
    nextId_ = 1;
}

}  // namespace qe
