#pragma once
// A particle-system stand-in: it emits for its duration, then lives on while the last
// particles fade (their life), then is finished. Nothing is drawn.
//
// Definition (a property-list dict; other keys are kept for the game and ignored here):
//   duration      real     emission seconds; -1 emits until the duration is changed (required)
//   life          real     seconds a particle lives (default 1)
//   lifeVariance  real     up to this much longer (default 0)
//   maxParticles  integer  (default 100)
//   texture       string   image of a particle (optional)

#include <optional>
#include <string>
#include <string_view>

#include "engine/node/Node.h"
#include "engine/services/Value.h"

namespace qe {

// Definition files, each read once. A missing or malformed file gives nullptr and a miss
// ("particle", file); a malformed one is also logged with its fault.
const Value* particleDefinition(std::string_view file);
void clearParticleDefinitions();
// The fault of a definition, or nothing when it is sound.
std::optional<std::string> checkParticleDefinition(const Value& definition);

class ParticleSystem : public Node {
public:
    static constexpr float kEndless = -1.f;

    static ParticleSystem* create(std::string_view file);
    // From a dictionary the caller keeps (a copy is taken); `name` only labels it. A faulty
    // dictionary is a miss ("particle", name) and gives a system that ends at once.
    static ParticleSystem* createWithDefinition(const Value& definition, std::string_view name = {});
    bool init() override;
    bool init(std::string_view file);
    bool initWithDefinition(const Value& definition, std::string_view name);

    // Emission seconds; kEndless (-1) for no end. A duration shorter than the time already
    // emitted ends the emission at once (0.01 is the usual way to stop an endless one).
    float duration() const { return duration_; }
    void setDuration(float seconds);
    float life() const { return life_; }
    float lifeVariance() const { return lifeVariance_; }
    int maxParticles() const { return maxParticles_; }
    const std::string& texture() const { return texture_; }
    const std::string& file() const { return file_; }
    const Value& definition() const { return definition_; }

    // Seconds since the emission (re)started.
    double elapsed() const { return elapsed_; }
    bool isEmitting() const { return emitting_; }
    // Emission over and the last particle gone.
    bool isFinished() const { return finished_; }
    // Ends the emission now; the last particles still fade.
    void stopEmission();
    // Starts emitting again from elapsed 0.
    void restart();

    bool removesWhenFinished() const { return autoRemove_; }
    void setRemoveWhenFinished(bool remove) { autoRemove_ = remove; }

    void onEnter() override;
    std::string typeName() const override { return "ParticleSystem"; }

    void advance(double dt);

public:
    ParticleSystem() = default;

private:
    void apply(const Value& definition, std::string_view name);

    Value definition_;
    std::string file_;
    std::string texture_;
    float duration_ = 0.f;
    float life_ = 0.f;
    float lifeVariance_ = 0.f;
    int maxParticles_ = 0;
    double elapsed_ = 0.0;
    double stoppedAt_ = 0.0;
    bool emitting_ = false;
    bool finished_ = false;
    bool autoRemove_ = false;
};

}  // namespace qe
