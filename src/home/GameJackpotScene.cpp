#include "home/GameJackpotScene.h"

#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"

namespace {
const bool registered = (registerTargetScene(TARGET_SCENE_COIN_DROP, &GameJackpotScene::createScene), true);
}

qe::Scene* GameJackpotScene::createScene() {
    auto* scene = qe::Scene::create();
    scene->setName("GameJackpotScene");
    scene->addChild(create());
    return scene;
}

bool GameJackpotScene::init() {
    if (!qe::Layer::init())
        return false;
    gameType = 6;
    return true;
}
