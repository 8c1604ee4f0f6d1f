// What the booster bar asks of the level scene beyond the listener: the super swap's burst at
// the shot counter and the dimming over the board during a booster's introduction.
#include "level/GameBadCheer.h"

#include "core/SoundEffects.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"

namespace {
qe::ParticleSystem* burstAt(qe::Node* parent, const char* file, qe::Vec2 at, float scale, int z) {
    auto* p = qe::ParticleSystem::create(file);
    p->setAnchor({0.5f, 0.5f});
    p->setPosition(at);
    p->setScale(scale);
    p->setRemoveWhenFinished(true);
    parent->addChild(p, z);
    return p;
}
}  // namespace

void GameBadCheer::addSuperSwapIdaevolta() {
    playComparativoEffect("pc_mai_poderia", 1);
    const qe::Vec2 middle{m_storeBottom->contentSize().width / 2, m_storeBottom->contentSize().height / 2};
    burstAt(m_storeBottom, "motion/pt_jus_size.plist", middle, 1.8f, -1);
    burstAt(m_storeBottom, "motion/pt_mob_operator.plist", middle, 4.f, -1);
    burstAt(m_storeBottom, "motion/pt_acr_wrapper.plist", middle, 1.6f, -1);
    burstAt(this, "motion/pt_sep_dictionaries.plist", m_storeBottom->position(), 0.8f, 1);
}

void GameBadCheer::dimForBooster(bool shown) { m_toastMask->setVisible(shown); }
