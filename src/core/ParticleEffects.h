#pragma once

#include "engine/base/Geometry.h"

namespace qe {
class Node;
class ParticleSystem;
}  // namespace qe

// A one-shot particle effect from a definition file: anchor, then position, then scale; it
// removes itself when finished. Added to parent and returned.
qe::ParticleSystem* LadoaladoParticleEffect(qe::Node* parent, const char* plist, qe::Vec2 position,
                                            qe::Vec2 anchor, float scale);
