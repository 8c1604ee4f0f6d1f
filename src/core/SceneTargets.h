#pragma once

namespace qe {
class Scene;
}

// The scenes the loading scene can switch to. Each scene registers how it is made.
enum TargetScenes : int {
    TARGET_SCENE_HOME = 1,
    TARGET_SCENE_LEVEL = 2,
    TARGET_SCENE_COIN_DROP = 5,
};

using TargetSceneMaker = qe::Scene* (*)();

// Registers (or replaces) the maker of a target; a null maker removes it.
void registerTargetScene(TargetScenes target, TargetSceneMaker maker);
bool hasTargetScene(TargetScenes target);
// A new scene for the target; nullptr, reported as a fault, when none is registered or its
// maker made none.
qe::Scene* createTargetScene(TargetScenes target);

// Called when the home and level scenes are left: nothing to release.
void EmbreveCaches();
