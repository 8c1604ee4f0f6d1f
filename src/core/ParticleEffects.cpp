/*
 * Configures the particle system fully before attaching it, returns null when creation fails, and
 * skips attaching when parent is null, leaving that to the caller.
 */
#include "core/ParticleEffects.h"

#include "engine/media/ParticleSystem.h"

qe::ParticleSystem* LadoaladoParticleEffect(qe::Node* parent, const char* plist, qe::Vec2 position,
                                            qe::Vec2 anchor, float scale) {
    auto* system = qe::ParticleSystem::create(plist != nullptr ? plist : "");
    if (system == nullptr)
        return nullptr;
    system->setAnchor(anchor);
    system->setPosition(position);
    system->setScale(scale);
    system->setRemoveWhenFinished(true);
    if (parent != nullptr)
        parent->addChild(system);
    return system;
}
