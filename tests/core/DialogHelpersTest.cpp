/*
 * Drives the dialog helpers for sounds, idle animation and particles frame by frame and checks
 * what the engine played, ran or removed. A new running scene is made for each test, and the nodes
 * under test hang from it so that the director's steps reach them. Timing is checked on both sides
 * of the moment an effect is due. Sounds are read back as file names from the audio recorder,
 * whose list grows through a test.
 */
#include "SceneTestBase.h"
#include "core/DialogTimeline.h"
#include "core/ParticleEffects.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/audio/Audio.h"
#include "engine/base/Faults.h"
#include "engine/director/Director.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/TempDir.h"

namespace {

using core_test::SceneTestBase;

// The sound setting starts absent: the tests turn it on and off themselves.
class DialogHelpers : public SceneTestBase {
protected:
    DialogHelpers() : SceneTestBase(Sound::Unset) {}

    // The base set-up comes first, since the scene needs the engine state it prepares.
    void SetUp() override {
        SceneTestBase::SetUp();
        scene = runNewScene();
    }
    std::vector<std::string> played() { return qe::Audio::shared().recorder()->effects(); }
    qe::Scene* scene = nullptr;
};

// The second argument goes with the file type: 0 and 2 give a .wav name here, 1 gives .ogg.
TEST_F(DialogHelpers, EffectsPlayOnlyWhileSoundIsOn) {
    playComparativoEffect("pc_exp_maravilha", 0);  // absent setting: off
    EXPECT_TRUE(played().empty());
    OutroDefaultBool("sound", true);
    EXPECT_EQ(playComparativoEffect("pc_exp_maravilha", 0), 0);
    playComparativoEffect("pc_aov_laranja", 1);
    playComparativoEffect("pc_exp_maravilha", 2);
    EXPECT_EQ(played(), (std::vector<std::string>{"pc_exp_maravilha.wav", "pc_aov_laranja.ogg", "pc_exp_maravilha.wav"}));
    OutroDefaultBool("sound", false);
    playComparativoEffect("pc_exp_maravilha", 0);
    EXPECT_EQ(played().size(), 3u);
}

// At 60 frames a second the tenth is six frames: five steps stay silent and the sixth plays the
// sound.
TEST_F(DialogHelpers, DialogSoundsComeATenthOfASecondLater) {
    OutroDefaultBool("sound", true);
    auto* dialog = qe::Node::create();
    scene->addChild(dialog);
    enterLayerBostonEffect(dialog);
    // The delay is carried by a helper node under the dialog, so it shares the dialog's life.
    EXPECT_EQ(dialog->childCount(), 1u);
    qe::Director::instance().stepFrames(5);
    EXPECT_TRUE(played().empty());
    qe::Director::instance().stepFrames(1);  // 0.1 s
    EXPECT_EQ(played(), (std::vector<std::string>{"pc_aov_laranja.ogg"}));
    EXPECT_EQ(dialog->childCount(), 0u);  // the helper removed itself

    exitCopoSoundEffect(dialog);
    // Removing the dialog takes the waiting helper out of the scene. The 12 frames that follow are
    // twice the delay, so a late sound would have shown.
    dialog->removeFromParent();  // closed within 0.1 s: silent
    qe::Director::instance().stepFrames(12);
    EXPECT_EQ(played().size(), 1u);

    OutroDefaultBool("sound", false);
    auto* other = qe::Node::create();
    scene->addChild(other);
    exitCopoSoundEffect(other);
    qe::Director::instance().stepFrames(12);
    EXPECT_EQ(played().size(), 1u);
    // The fault is announced before the call that raises it with a null dialog.
    qe::Faults::instance().expect("dialog sound: no node");
    enterLayerBostonEffect(nullptr);
}

// The loop takes over when the opening reaches its first frame; a close before then
// cancels it.
TEST_F(DialogHelpers, TheIdleLoopStartsWhenTheOpeningReachesIt) {
    qe::Node* root = qe::Layout::load("hnb_firm_data.csb");
    scene->addChild(root);
    qe::Timeline* timeline = qe::Timeline::load("hnb_firm_data.csb");
    root->runAction(timeline);
    timeline->play(0, 40, false);
    // The waiting action runs on this node and the timeline on the root, so the wait can be
    // stopped without stopping the animation.
    auto* carrier = qe::Node::create();
    root->addChild(carrier);
    // The loop covers frames 40 to 100. The last argument is the frame the opening starts from, so
    // the wait lasts 40 frames.
    showPacienteAni(carrier, timeline, 40, 100, 0);
    qe::Director::instance().stepFrames(39);
    EXPECT_FALSE(timeline->isLooping());
    qe::Director::instance().stepFrames(1);  // 40 frames, 0.667 s: the opening's last frame
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_EQ(timeline->rangeStart(), 40);
    EXPECT_EQ(timeline->rangeEnd(), 100);

    timeline->play(40, 40, false);
    // Starting from 40 leaves a wait of zero frames, and one step is enough for the loop to begin.
    showPacienteAni(carrier, timeline, 40, 100, 40);  // already there: at once
    qe::Director::instance().stepFrames(1);
    EXPECT_TRUE(timeline->isLooping());

    timeline->play(0, 40, false);
    showPacienteAni(carrier, timeline, 40, 100, 0);
    qe::Director::instance().stepFrames(20);
    // Without this stop the wait would run out during the 60 frames below and the loop would
    // replace the closing range 140 to 150.
    stopDiscarAni(carrier);  // the close
    timeline->play(140, 150, false);
    qe::Director::instance().stepFrames(60);
    EXPECT_FALSE(timeline->isLooping());
    EXPECT_EQ(timeline->rangeStart(), 140);

    // A missing node or timeline is ignored, and no action is left on the carrier.
    showPacienteAni(nullptr, timeline, 40, 100, 0);
    showPacienteAni(carrier, nullptr, 40, 100, 0);
    EXPECT_EQ(carrier->runningActionCount(), 0u);
}

TEST_F(DialogHelpers, AParticleEffectIsPlacedAndRemovesItselfWhenFinished) {
    qe::test::TempDir dir;
    ASSERT_TRUE(qe::Files::writeFile(dir / "burst.plist",
                                     "<plist><dict><key>duration</key><real>0.3</real>"
                                     "<key>life</key><real>0.5</real></dict></plist>"));
    // The temporary folder is a resource root just for the load; the saved roots return before the
    // assertions, which could leave the test early.
    const auto roots = qe::Files::shared().resourceRoots();
    qe::Files::shared().addResourceRootFront(dir.path());
    qe::ParticleSystem* p = LadoaladoParticleEffect(scene, "burst.plist", {530, 1195}, {0.5f, 0.5f}, 0.8f);
    qe::Files::shared().setResourceRoots(roots);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), scene);
    EXPECT_EQ(p->position(), (qe::Vec2{530, 1195}));
    EXPECT_EQ(p->anchor(), (qe::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(p->scale(), 0.8f);
    EXPECT_TRUE(p->removesWhenFinished());
    // The effect lasts 0.8 s in all: it is still there at 0.7 s and gone at 0.9 s.
    qe::Director::instance().run(0.7);
    EXPECT_EQ(scene->childCount(), 1u);
    qe::Director::instance().run(0.2);  // emission 0.3 s, then the last particles' 0.5 s
    EXPECT_EQ(scene->childCount(), 0u);
}

}  // namespace
