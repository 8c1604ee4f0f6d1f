#include "board/BoardMedia.h"

#include <algorithm>
#include <sstream>

#include "engine/base/ResourceMisses.h"
#include "engine/services/Files.h"
#include "engine/services/PropertyList.h"
#include "engine/services/SettingsStore.h"

namespace {

std::string withExtension(std::string_view file, std::string_view ext) {
    std::string name(file);
    const auto slash = name.find_last_of('/');
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ext;
    return name;
}

std::vector<std::string>& soundLog() {
    static std::vector<std::string> log;
    return log;
}

}  // namespace

// ---- skeleton ----

BoardSkeleton* BoardSkeleton::create(std::string_view skeletonFile, std::string_view atlasFile, float scale) {
    auto* s = qe::create<BoardSkeleton>();
    if (s == nullptr) return nullptr;
    if (!s->load(skeletonFile, scale)) return nullptr;
    const std::string atlas = withExtension(atlasFile, ".atlas");
    if (!qe::Files::shared().exists(atlas)) qe::reportMiss("file", atlas);
    return s;
}

bool BoardSkeleton::load(std::string_view skeletonFile, float scale) {
    file_ = withExtension(skeletonFile, ".skel");
    const auto text = qe::Files::shared().readText(file_);
    if (!text) {
        qe::reportMiss("file", file_);
        return false;
    }
    // One entry per line: "animation NAME SECONDS" or "skins COUNT"; '#' starts a comment.
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "animation") {
            std::string name;
            float seconds = 0.f;
            if (words >> name >> seconds) animations_.emplace_back(name, seconds);
        } else if (what == "skins") {
            words >> skinCount_;
        }
    }
    setScale(scale);
    scheduleUpdate();
    return true;
}

bool BoardSkeleton::hasAnimation(std::string_view name) const {
    return std::any_of(animations_.begin(), animations_.end(),
                       [&](const auto& a) { return a.first == name; });
}

float BoardSkeleton::durationOf(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.first == name) return a.second;
    return 0.f;
}

void BoardSkeleton::start(int track, Entry e) {
    Track& t = tracks_[track];
    t.current = std::move(e);
    t.elapsed = 0.f;
    played_.push_back(t.current.name);
}

void BoardSkeleton::setAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track > 1) return;
    if (!hasAnimation(name)) {
        qe::reportMiss("animation", file_ + ":" + std::string(name));
        return;
    }
    tracks_[track].queue.clear();
    start(track, Entry{std::string(name), loop, 0.f});
}

void BoardSkeleton::addAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0 || track > 1) return;
    if (!hasAnimation(name)) {
        qe::reportMiss("animation", file_ + ":" + std::string(name));
        return;
    }
    Track& t = tracks_[track];
    if (t.current.name.empty())
        start(track, Entry{std::string(name), loop, delay});
    else
        t.queue.push_back(Entry{std::string(name), loop, delay});
}

void BoardSkeleton::setToSetupPose() {
    for (Track& t : tracks_) t.elapsed = 0.f;
}

void BoardSkeleton::clearTracks() {
    for (Track& t : tracks_) t = Track{};
}

void BoardSkeleton::setSkin(int skin) {
    if (skin < 1 || skin > skinCount_) {
        qe::reportMiss("skin", file_ + ":" + std::to_string(skin));
        return;
    }
    skin_ = skin;
}

std::string BoardSkeleton::animation(int track) const {
    return track >= 0 && track <= 1 ? tracks_[track].current.name : std::string();
}

bool BoardSkeleton::looping(int track) const { return track >= 0 && track <= 1 && tracks_[track].current.loop; }

void BoardSkeleton::update(float dt) {
    for (int i = 0; i < 2; ++i) {
        Track& t = tracks_[i];
        if (t.current.name.empty() || t.current.loop) continue;
        t.elapsed += dt * timeScale_;
        if (t.queue.empty()) continue;
        const float length = durationOf(t.current.name) + t.queue.front().delay;
        if (t.elapsed >= length) {
            Entry next = t.queue.front();
            t.queue.erase(t.queue.begin());
            start(i, next);
        }
    }
}

// ---- particles ----

qe::Value readParticleDefinition(std::string_view file) {
    qe::PropertyListError error;
    auto v = qe::PropertyList::read(file, &error);
    return v ? *v : qe::Value();
}

BoardParticle* BoardParticle::create(std::string_view file) {
    return create(file, readParticleDefinition(file));
}

BoardParticle* BoardParticle::create(std::string_view file, const qe::Value& definition) {
    auto* p = qe::create<BoardParticle>();
    if (p == nullptr) return nullptr;
    p->file_ = std::string(file);
    p->duration_ = static_cast<float>(definition["duration"].asDouble(-1.0));
    p->life_ = static_cast<float>(definition["particleLifespan"].asDouble(0.0));
    p->scheduleUpdate();
    return p;
}

void BoardParticle::setDuration(float seconds) {
    duration_ = seconds;
    elapsed_ = 0.f;
}

void BoardParticle::update(float dt) {
    if (!active_ || duration_ < 0.f) return;
    elapsed_ += dt;
    if (elapsed_ < duration_ + life_) return;
    active_ = false;
    if (autoRemove_) {
        unscheduleUpdate();
        removeFromParent();
    }
}

// ---- layouts ----

BoardLayout* BoardLayout::create(std::string_view file) {
    if (!qe::Files::shared().exists(file)) {
        qe::reportMiss("file", file);
        return nullptr;
    }
    auto* l = qe::create<BoardLayout>();
    if (l == nullptr) return nullptr;
    l->file_ = std::string(file);
    l->setContentSize(720, 1280);
    l->scheduleUpdate();
    return l;
}

void BoardLayout::gotoFrameAndPause(int frame) {
    frame_ = static_cast<float>(frame);
    playing_ = false;
}

void BoardLayout::play(int startFrame, int endFrame, bool loop) {
    start_ = startFrame;
    end_ = endFrame;
    frame_ = static_cast<float>(startFrame);
    loop_ = loop;
    playing_ = true;
}

int BoardLayout::currentFrame() const { return static_cast<int>(frame_); }

void BoardLayout::update(float dt) {
    if (!playing_) return;
    frame_ += dt * 60.f;
    if (frame_ < static_cast<float>(end_)) return;
    if (loop_ && end_ > start_)
        frame_ = static_cast<float>(start_);
    else {
        frame_ = static_cast<float>(end_);
        playing_ = false;
    }
}

// ---- sounds ----

void playBoardSound(const char* name, int ogg) {
    if (name == nullptr || !qe::settings().getBool("sound", false)) return;
    const std::string file = std::string(name) + (ogg == 1 ? ".ogg" : ".wav");
    if (!qe::Files::shared().exists(file)) qe::reportMiss("sound", file);
    auto& log = soundLog();
    // A long run keeps only its recent effects.
    if (log.size() >= 4096) log.erase(log.begin(), log.begin() + 2048);
    log.push_back(file);
}

const std::vector<std::string>& boardSoundLog() { return soundLog(); }

void clearBoardSoundLog() { soundLog().clear(); }
