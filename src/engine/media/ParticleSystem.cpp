/*
 * Simulates only the timing of a particle effect: an emission phase, a fade lasting life plus
 * variance, then a finished state. Definitions come from a per-file cache or from the caller's
 * dictionary, are checked by checkParticleDefinition(), and are copied into the node by apply(),
 * which restarts the clock. Once the node enters the scene, a scheduled callback feeds advance(),
 * which moves it through the phases and can remove it from its parent at the end.
 */
#include "engine/media/ParticleSystem.h"

#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/ResourceMisses.h"
#include "engine/base/Time.h"
#include "engine/services/Files.h"
#include "engine/services/PropertyList.h"

namespace qe {
namespace {

constexpr std::string_view kScheduleKey = "\x01particles";

std::map<std::string, std::unique_ptr<Value>, std::less<>>& definitions() {
    static auto* d = new std::map<std::string, std::unique_ptr<Value>, std::less<>>();
    return *d;
}

}  // namespace

std::optional<std::string> checkParticleDefinition(const Value& d) {
    if (!d.isMap()) return "a particle definition is a dict";
    const Value* duration = d.find("duration");
    if (!duration || !duration->isNumber()) return "duration is a required number";
    // -1 is the only negative accepted: -0.5 is a fault here, although setDuration() would turn it
    // into kEndless.
    if (duration->asDouble() < 0 && duration->asDouble() != -1.0) return "duration is -1 or not negative";
    for (const char* key : {"life", "lifeVariance"}) {
        const Value* v = d.find(key);
        if (v && (!v->isNumber() || v->asDouble() < 0)) return std::string(key) + " is a number, not negative";
    }
    const Value* max = d.find("maxParticles");
    if (max && (!max->isInt() || max->asInt() < 0)) return "maxParticles is an integer, not negative";
    const Value* texture = d.find("texture");
    if (texture && !texture->isString()) return "texture is a string";
    return std::nullopt;
}

// The pointer belongs to the cache and is good until clearParticleDefinitions(). Failures are not
// cached, so each call for a bad file tries it again and reports another miss.
const Value* particleDefinition(std::string_view file) {
    auto& defs = definitions();
    auto it = defs.find(file);
    if (it != defs.end()) return it->second.get();
    if (!Files::shared().exists(file)) {
        reportMiss("particle", file);
        return nullptr;
    }
    PropertyListError error;
    std::optional<Value> v = PropertyList::read(file, &error);
    // Without a value the fault is the read error; with one, it is whatever the definition check
    // finds.
    std::optional<std::string> fault = v ? checkParticleDefinition(*v) : error.text();
    if (fault) {
        log("particle: " + (v ? std::string(file) + ": " + *fault : *fault));
        reportMiss("particle", file);
        return nullptr;
    }
    return defs.emplace(std::string(file), std::make_unique<Value>(std::move(*v))).first->second.get();
}

void clearParticleDefinitions() { definitions().clear(); }

ParticleSystem* ParticleSystem::create(std::string_view file) { return qe::create<ParticleSystem>(file); }

ParticleSystem* ParticleSystem::createWithDefinition(const Value& definition, std::string_view name) {
    auto* p = new ParticleSystem();
    if (!p->initWithDefinition(definition, name)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystem::init() { return Node::init(); }

bool ParticleSystem::init(std::string_view file) {
    if (!Node::init()) return false;
    file_ = file;
    if (const Value* d = particleDefinition(file)) apply(*d, file);
    return true;
}

bool ParticleSystem::initWithDefinition(const Value& definition, std::string_view name) {
    if (!Node::init()) return false;
    file_ = name;
    if (std::optional<std::string> fault = checkParticleDefinition(definition)) {
        log("particle: " + std::string(name) + ": " + *fault);
        reportMiss("particle", name.empty() ? std::string_view("(dictionary)") : name);
        // Still a success: duration, life and variance stay 0 and nothing is emitting, so the
        // first advance() marks the system finished.
        return true;
    }
    apply(definition, name);
    return true;
}

// Expects a definition that has passed checkParticleDefinition(); both callers see to that.
// Restarting comes last because restart() looks at the new duration and particle limit.
void ParticleSystem::apply(const Value& d, std::string_view name) {
    definition_ = d;
    file_ = name;
    duration_ = static_cast<float>(d["duration"].asDouble());
    life_ = static_cast<float>(d["life"].asDouble(1.0));
    lifeVariance_ = static_cast<float>(d["lifeVariance"].asDouble(0.0));
    maxParticles_ = d["maxParticles"].asInt(100);
    texture_ = d["texture"].asString("");
    restart();
}

void ParticleSystem::setDuration(float seconds) {
    duration_ = seconds < 0.f ? kEndless : seconds;
    // Emission stops at the current time, not at the new duration. With 3 s elapsed,
    // setDuration(0.01) sets stoppedAt_ to 3, so the fade runs its full length from now. Once
    // emission is over, a longer duration does not revive it.
    if (emitting_ && duration_ >= 0.f && elapsed_ >= duration_ - kTimeEpsilon) stopEmission();
}

void ParticleSystem::stopEmission() {
    if (!emitting_) return;
    emitting_ = false;
    stoppedAt_ = elapsed_;
}

void ParticleSystem::restart() {
    elapsed_ = 0.0;
    stoppedAt_ = 0.0;
    finished_ = false;
    emitting_ = true;
    // With nothing to emit, the stop is recorded at time 0 and only the fade remains.
    if (duration_ == 0.f || maxParticles_ == 0) stopEmission();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A node may enter more than once; a second callback under another registration would advance
    // time twice per frame.
    if (!isScheduled(kScheduleKey)) schedule([this](float dt) { advance(dt); }, kScheduleKey);
}

void ParticleSystem::advance(double dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (emitting_ && duration_ >= 0.f && elapsed_ >= duration_ - kTimeEpsilon) {
        emitting_ = false;
        // Uses the planned end rather than elapsed_, so a late frame does not lengthen the fade.
        // With duration 1, life 0.5 and variance 0.25, a step that reaches 1.1 still finishes at
        // 1.75, not 1.85.
        stoppedAt_ = duration_;
    }
    // Waits for the longest possible particle life; the epsilon keeps rounding in the summed steps
    // from costing an extra frame.
    if (emitting_ || elapsed_ < stoppedAt_ + life_ + lifeVariance_ - kTimeEpsilon) return;
    finished_ = true;
    if (autoRemove_ && parent()) {
        // Kept to the end of the frame: this runs from the node's own schedule.
        retain();
        removeFromParent();
        autorelease();
    }
}

}  // namespace qe
