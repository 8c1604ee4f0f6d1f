#include "level/GameBadCheer.h"

#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"

namespace {
const bool registered = (registerTargetScene(TARGET_SCENE_LEVEL, &GameBadCheer::createScene), true);
}

qe::Scene* GameBadCheer::createScene() {
    auto* scene = qe::Scene::create();
    scene->setName("GameBadCheer");
    scene->addChild(create());
    return scene;
}

bool GameBadCheer::init() {
    if (!qe::Layer::init())
        return false;
    gameSceneType = 2;
    gameType = 2;
    return true;
}
