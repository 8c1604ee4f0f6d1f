#include "home/TopicMapWaikikiLayer.h"

#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"

namespace {
const bool registered = (registerTargetScene(TARGET_SCENE_HOME, &TopicMapWaikikiLayer::createScene), true);
}

qe::Scene* TopicMapWaikikiLayer::createScene() {
    auto* scene = qe::Scene::create();
    scene->setName("TopicMapWaikikiLayer");
    scene->addChild(create());
    return scene;
}

bool TopicMapWaikikiLayer::init() {
    if (!qe::Layer::init())
        return false;
    gameType = 1;
    gameSceneType = 1;
    return true;
}
