#include "core/SceneTargets.h"

#include <map>

#include "engine/base/Log.h"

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
    const auto it = makers().find(target);
    if (it == makers().end()) {
        qe::logf("scene target %d: no scene registered", static_cast<int>(target));
        return nullptr;
    }
    return it->second();
}

void EmbreveCaches() {}
