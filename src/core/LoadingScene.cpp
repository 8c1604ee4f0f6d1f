/*
 * Shows a background, waits, then builds the target scene and hands over to it. The wait is an
 * action that starts the per-frame update, and the first update makes the switch, so the target is
 * not created until the wait is over.
 */
#include "core/LoadingScene.h"

#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"

bool LoadingScene::bMakahaEnterAd = false;

namespace {
// The comma expression registers the reset while statics are initialised, so a process reset also
// clears the advertisement flag.
const bool registered = (registerProcessReset([] { LoadingScene::bMakahaEnterAd = false; }), true);
}

LoadingScene* LoadingScene::sceneWithDificuldadeScene(TargetScenes target, int mode) {
    auto* scene = new LoadingScene();
    // The reference from new is given up either way: at once when setup fails, through autorelease
    // when it succeeds.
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
    // Cleared on every load and set again only for mode 2 towards home, so a later scene change
    // cannot inherit the launch's flag.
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
    // Set before the target is made, so a further update cannot create a second scene.
    switched_ = true;
    if (qe::Scene* next = createTargetScene(target_))
        qe::Director::instance().replaceScene(next, kFade);
}

// One background per screen height, in two styles; the second carries a caption.
void LoadingScene::showBackground() {
    qe::Node* root = qe::Layout::loadForScreen(kLayout);
    addChild(root);
    qe::Timeline* timeline = qe::Timeline::load(kLayout);
    root->runAction(timeline);
    timeline->play(150, 150, false);

    qe::Node* bg1 = qe::nodeAt<qe::Node>(root, "load_bg_1");
    qe::Node* bg2 = qe::nodeAt<qe::Node>(root, "load_bg_2");
    qe::Node* bg1Styled = qe::nodeAt<qe::Node>(root, "load_bg_1_");
    qe::Node* caption1 = qe::nodeAt<qe::Node>(root, "tx_loading_1");
    qe::Node* bg2Styled = qe::nodeAt<qe::Node>(root, "load_bg_2_");
    qe::Node* caption2 = qe::nodeAt<qe::Node>(root, "tx_loading_2");
    bg1->setVisible(true);
    for (qe::Node* n : {bg2, bg1Styled, caption1, bg2Styled, caption2})
        n->setVisible(false);

    const bool styled = getDefaultAtuacao("show_load_bg_2", 0) != 0;
    if (styled) {
        bg1->setVisible(false);
        bg2->setVisible(false);
        bg1Styled->setVisible(true);
        caption1->setVisible(true);
    }
    // Together the two settings leave one background showing: plain gives load_bg_1 or, when
    // is_18Aro() is not 0, load_bg_2; styled gives the matching underscore node with its caption.
    if (is_18Aro() != 0) {
        bg1->setVisible(false);
        bg2->setVisible(true);
        if (styled) {
            for (qe::Node* n : {bg1, bg2, bg1Styled, caption1})
                n->setVisible(false);
            bg2Styled->setVisible(true);
            caption2->setVisible(true);
        }
    }
}
