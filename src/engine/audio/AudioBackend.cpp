/*
 * Records audio calls in a log instead of making sound, and gives each entry a short text form.
 * The four backend calls go through record(), which also passes the entry to the observer, and the
 * readers return copies in recorded order.
 */
#include "engine/audio/AudioBackend.h"

namespace qe {

std::string AudioCall::describe() const {
    switch (kind) {
    // Only a departure from the defaults in Audio is spelled out: effects normally play once and
    // music normally loops.
    case Kind::Effect: return "sound " + file + (loop ? " loop" : "");
    case Kind::StopEffect: return "sound-stop " + std::to_string(id);
    case Kind::Music: return "music " + file + (loop ? "" : " once");
    case Kind::StopMusic: return "music-stop";
    }
    return {};
}

void RecordingAudioBackend::playEffect(int id, std::string_view file, std::string_view, bool loop, float volume) {
    record({AudioCall::Kind::Effect, std::string(file), id, loop, volume});
}

void RecordingAudioBackend::stopEffect(int id) { record({AudioCall::Kind::StopEffect, {}, id, false, 1.f}); }

void RecordingAudioBackend::playMusic(std::string_view file, std::string_view, bool loop) {
    record({AudioCall::Kind::Music, std::string(file), 0, loop, 1.f});
}

void RecordingAudioBackend::stopMusic() { record({AudioCall::Kind::StopMusic, {}, 0, false, 1.f}); }

std::vector<AudioCall> RecordingAudioBackend::calls() const { return log_.all(); }

std::vector<std::string> RecordingAudioBackend::effects() const {
    std::vector<std::string> out;
    // all() returns a copy that lives as long as the loop, so the log's lock is not held
    // meanwhile.
    for (const auto& c : log_.all())
        if (c.kind == AudioCall::Kind::Effect) out.push_back(c.file);
    return out;
}

void RecordingAudioBackend::clear() { log_.clear(); }

}  // namespace qe
