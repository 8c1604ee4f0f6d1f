/*
 * Maps each scene target to a maker function, so a scene can be created by target alone. A later
 * registration replaces the earlier one, and a null maker removes it.
 */
#include "core/SceneTargets.h"

#include <map>

#include "engine/base/Faults.h"

namespace {

std::map<int, TargetSceneMaker>& makers() {
    static std::map<int, TargetSceneMaker> m;
    return m;
}

}  // namespace

void registerTargetScene(TargetScenes target, TargetSceneMaker maker) {
    if (maker == nullptr)
        makers().erase(target);
    else
        makers()[target] = maker;
}

bool hasTargetScene(TargetScenes target) { return makers().count(target) != 0; }

qe::Scene* createTargetScene(TargetScenes target) {
    // Both failures, no maker or a maker returning null, report a fault and give null, which the
    // caller must handle.
    const auto it = makers().find(target);
    // A loading screen waiting for a target it can never make would stay up for ever.
    if (it == makers().end()) {
        qe::reportFaultf("scene target %d: no scene registered", static_cast<int>(target));
        return nullptr;
    }
    // The maker runs on every call; no scene is cached here.
    qe::Scene* scene = it->second();
    if (scene == nullptr)
        qe::reportFaultf("scene target %d: its maker made no scene", static_cast<int>(target));
    return scene;
}

void EmbreveCaches() {}
