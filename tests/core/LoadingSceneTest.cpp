/*
 * Checks how long a loading scene waits, which scene it switches to and which background it shows.
 * Time moves by stepping the director frame by frame, so waits are checked to the exact frame at
 * 60 frames a second. The fixture notes the name of each scene that starts, which lets a test tell
 * one switch from several.
 */
#include "core/LoadingScene.h"

#include "SceneTestBase.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/base/Faults.h"
#include "engine/director/Director.h"
#include "engine/layout/NodeLookup.h"
#include "home/GameJackpotScene.h"

namespace {

using core_test::SceneTestBase;

// Adds a record of started scenes to the shared scene fixture. The hook is set after the base is
// ready and removed before the base is torn down.
class Loading : public SceneTestBase {
protected:
    Loading() : SceneTestBase(Sound::Unset) {}

    void SetUp() override {
        SceneTestBase::SetUp();
        // The callback captures this fixture, so it must be removed before the fixture is
        // destroyed.
        hook = director().addSceneStartedHook([this](qe::Scene* s) { started.push_back(s->name()); });
    }
    void TearDown() override {
        director().removeSceneStartedHook(hook);
        SceneTestBase::TearDown();
    }
    static qe::Director& director() { return qe::Director::instance(); }
    LoadingScene* show(TargetScenes target, int mode) {
        LoadingScene* scene = LoadingScene::sceneWithDificuldadeScene(target, mode);
        director().runScene(scene);
        return scene;
    }
    std::string running() const { return director().runningScene()->name(); }
    // The backgrounds and captions that are visible, in layout order.
    static std::vector<std::string> visibleSet(qe::Node* scene) {
        std::vector<std::string> out;
        // The result of each lookup is dereferenced at once, so all six nodes must exist in the
        // layout, including the hidden ones.
        for (const char* name : {"load_bg_1", "load_bg_2", "load_bg_1_", "tx_loading_1", "load_bg_2_", "tx_loading_2"})
            if (qe::searchNode(scene, name)->isVisible())
                out.push_back(name);
        return out;
    }

    int hook = 0;
    std::vector<std::string> started;
};

TEST_F(Loading, TheLaunchLoadWaitsThreeSecondsAndMarksTheEntryAdvertisement) {
    show(TARGET_SCENE_HOME, 2);
    EXPECT_TRUE(LoadingScene::bMakahaEnterAd);
    // 180 frames at 60 a second make the 3.0 seconds. The end of the wait and the switch fall on
    // different frames, hence the separate step below.
    director().stepFrames(180);  // 3.0 s: the wait has just ended
    EXPECT_EQ(running(), "LoadingScene");
    director().stepFrames(1);    // the switch, on the next frame
    EXPECT_EQ(running(), "TopicMapWaikikiLayer");
    EXPECT_EQ(gameType, 1);
    EXPECT_EQ(gameSceneType, 1);
    ASSERT_NE(director().outgoingScene(), nullptr);  // fading out
    EXPECT_EQ(director().outgoingScene()->name(), "LoadingScene");
    // Half a second is enough for the fade to finish and the old scene to be let go.
    director().stepFrames(30);
    EXPECT_EQ(director().outgoingScene(), nullptr);
    director().run(2.0);  // frames go on: the switch happened once
    EXPECT_EQ(started, (std::vector<std::string>{"LoadingScene", "TopicMapWaikikiLayer"}));
}

TEST_F(Loading, EveryOtherLoadWaitsHalfASecond) {
    struct Case { TargetScenes target; int mode; const char* scene; int type; };
    // Mode 2 lengthens the wait for the home target but not for a level, which is what the last
    // case shows.
    for (const Case c : {Case{TARGET_SCENE_HOME, 0, "TopicMapWaikikiLayer", 1},
                         Case{TARGET_SCENE_LEVEL, 0, "GameBadCheer", 2},
                         Case{TARGET_SCENE_COIN_DROP, 0, "GameJackpotScene", 6},
                         Case{TARGET_SCENE_LEVEL, 2, "GameBadCheer", 2}}) {
        // Set beforehand so that finding it false proves that this load cleared it.
        LoadingScene::bMakahaEnterAd = true;
        director().reset();
        show(c.target, c.mode);
        EXPECT_FALSE(LoadingScene::bMakahaEnterAd);
        // 30 frames are 0.5 s; as with the long wait, the switch comes on the frame after.
        director().stepFrames(30);
        EXPECT_EQ(running(), "LoadingScene");
        director().stepFrames(1);
        EXPECT_EQ(running(), c.scene);
        EXPECT_EQ(gameType, c.type);
    }
}

TEST_F(Loading, TheVisibleBackgroundFollowsTheScreenAndTheStyle) {
    struct Case { bool tall; bool styled; std::vector<std::string> visible; };
    const Case cases[] = {
        {false, false, {"load_bg_1"}},
        {false, true, {"load_bg_1_", "tx_loading_1"}},
        {true, false, {"load_bg_2"}},
        {true, true, {"load_bg_2_", "tx_loading_2"}},
    };
    for (const Case& c : cases) {
        // Both choices are made before the scene is created. The screen shape picks between the 1
        // and 2 sets, and the style picks the names with a trailing underscore together with their
        // caption.
        set_18Fogosdeartificio(c.tall);
        OutroDefaultBool("show_load_bg_2", c.styled);
        LoadingScene* scene = show(TARGET_SCENE_HOME, 0);
        EXPECT_EQ(visibleSet(scene), c.visible) << "tall " << c.tall << " styled " << c.styled;
    }
}

TEST_F(Loading, ATargetWithoutASceneIsAFault) {
    // Registering null takes the target's scene away, and hasTargetScene confirms at the end that
    // it is back.
    registerTargetScene(TARGET_SCENE_COIN_DROP, nullptr);
    qe::Faults::instance().expect("scene target 5: no scene registered");
    show(TARGET_SCENE_COIN_DROP, 0);
    // One second runs well past the half-second wait, so a switch retried on later frames would
    // push the fault count above 1.
    director().run(1.0);
    EXPECT_EQ(qe::Faults::instance().count(), 1u);  // the switch is tried once
    // The registration outlives the test, so later loads of this target depend on it being
    // restored.
    registerTargetScene(TARGET_SCENE_COIN_DROP, &GameJackpotScene::createScene);
    EXPECT_TRUE(hasTargetScene(TARGET_SCENE_COIN_DROP));
}

}  // namespace
