#include "core/LoadingScene.h"

#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"

bool LoadingScene::bMakahaEnterAd = false;

LoadingScene* LoadingScene::sceneWithDificuldadeScene(TargetScenes target, int mode) {
    auto* scene = new LoadingScene();
    if (!scene->CavaloWithTargetScene(target, mode)) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LoadingScene::CavaloWithTargetScene(TargetScenes target, int mode) {
    if (!qe::Scene::init())
        return false;
    setName("LoadingScene");
    target_ = target;
    showBackground();
    bMakahaEnterAd = false;
    double wait = kWait;
    if (mode == 2 && target == TARGET_SCENE_HOME) {
        bMakahaEnterAd = true;
        wait = kLaunchWait;
    }
    runAction(qe::act::sequence({qe::act::delay(wait), qe::act::call([this] { scheduleUpdate(); })}));
    return true;
}

void LoadingScene::update(float) {
    unscheduleAll();
    if (switched_)
        return;
    switched_ = true;
    if (qe::Scene* next = createTargetScene(target_))
        qe::Director::instance().replaceScene(next, kFade);
}

void LoadingScene::showBackground() {}
