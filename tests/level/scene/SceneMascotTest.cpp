// The panda mascot and the aim feedback beside the launcher.
#include "SceneFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"

namespace scene_test {
namespace {

// Checks which mascot pose and animation the level scene shows, and how the aim arrow follows the
// aim, the shot and super sight. The enumerators follow the order of the scene's pose array, so
// they serve both as indexes into it and as the values that shownPoses returns. Each test starts a
// level, drives the scene through its public calls and reads the nodes back, running time only
// where an animation, a delay or a burst has to finish.
enum Pose { kCentre, kPass, kCentreCry, kLose, kLeft1, kLeft2, kRight1, kRight2 };

class SceneMascot : public SceneTest {
protected:
    GameBadCheer* playing() {
        simpleLevel(3, 20, 2);
        return startFixture(12);
    }
    // A touch point 300 units from (360, 270), with theta in radians from straight up and positive
    // to the right: 0.3501 gives about (463, 552).
    static qe::Vec2 aimAt(float theta) { return qe::Vec2{360, 270} + qe::Vec2{std::sin(theta), std::cos(theta)} * 300.f; }
    static std::vector<int> shownPoses(GameBadCheer* level) {
        std::vector<int> shown;
        const auto poses = level->mascotPoses();
        // A slot may hold no skeleton; it then counts as not shown.
        for (int i = 0; i < 8; ++i)
            if (poses[static_cast<std::size_t>(i)] && poses[static_cast<std::size_t>(i)]->isVisible()) shown.push_back(i);
        return shown;
    }
};

TEST_F(SceneMascot, TheMascotTurnsWithTheAim) {
    GameBadCheer* level = playing();
    // The angles sit close to the points where the pose changes: 0.34 is still centre, 0.3501
    // already turns. The cases share one level, so the last also checks the return from the far
    // left pose to the centre.
    const std::pair<float, int> cases[] = {{0.f, kCentre},      {0.3501f, kRight1}, {-0.3501f, kLeft1},
                                           {0.7001f, kRight2},  {-0.7001f, kLeft2}, {0.34f, kCentre}};
    for (const auto& [theta, pose] : cases) {
        level->setCannonLiga(aimAt(theta));
        EXPECT_EQ(shownPoses(level), std::vector<int>{pose}) << theta;
        EXPECT_TRUE(level->aimArrow()->isVisible());
        // The arrow's rotation is in degrees, so theta 0.7001 is expected as about 40.11.
        EXPECT_NEAR(level->aimArrow()->rotation(), theta * 57.29578f, 0.01f);
    }
}

TEST_F(SceneMascot, ACryingMascotThrowsCryingAndStandsAgain) {
    GameBadCheer* level = playing();
    level->setPandaCry(true);
    // Aiming picks the pose, so the crying state has to be set first to get the crying variant of
    // the centre.
    level->setCannonLiga(aimAt(0.f));
    EXPECT_EQ(shownPoses(level), std::vector<int>{kCentreCry});
    level->pandaDropBallCara();
    qe::Skeleton* cry = level->mascotPoses()[kCentreCry];
    EXPECT_EQ(cry->animationOn(0), "cryPutHandAni");
    EXPECT_FLOAT_EQ(cry->timeScale(), 2.5f);
    // Long enough for the sped-up throw to end; the standing animation must then be back at normal
    // speed.
    run(0.6);
    EXPECT_EQ(cry->animationOn(0), "standCryAni");
    EXPECT_FLOAT_EQ(cry->timeScale(), 1.f);
}

// The two win animations alternate from win to win, unless the costume has only one.
TEST_F(SceneMascot, WinsAlternateTheCheer) {
    for (const auto& [costume, first, second] :
         {std::tuple{0, "passAni2", "passAni"}, std::tuple{1, "passAni", "passAni"}}) {
        nextAttempt();
        FormatoDefaultInt("costume_select_cur", costume);
        // Starting from false makes costume 0 begin with passAni2, so the order of the pair is
        // known.
        OutroDefaultBool("bShowPincelparaescritaAni2", false);
        GameBadCheer* level = playing();
        level->MamaeLayerNotifyMaePandaHappy(true);
        EXPECT_EQ(level->mascotPoses()[kPass]->animationOn(0), first) << costume;
        level->MamaeLayerNotifyMaePandaHappy(true);
        EXPECT_EQ(level->mascotPoses()[kPass]->animationOn(0), second) << costume;
        EXPECT_TRUE(level->levelDecided());
    }
}

// Super sight pins the arrow: it stays while the finger moves, hides with the shot and shows
// again 0.1 s after the board reports the new shot count.
TEST_F(SceneMascot, SuperSightPinsTheArrow) {
    GameBadCheer* level = playing();
    level->showSuper_aimColuna();
    qe::Sprite* arrow = level->aimArrow();
    // An ordinary hide request has no effect on a pinned arrow; only the shot below hides it.
    level->hideArrowVir();
    EXPECT_TRUE(arrow->isVisible());
    level->pandaDropBallCara();
    EXPECT_FALSE(arrow->isVisible());
    level->bubbleLayerNotifyUpdateCercadeBubbleCount(10, false);
    EXPECT_FALSE(arrow->isVisible());
    // Just past the 0.1 s delay, which starts with the count update and not with the shot.
    run(0.15);
    EXPECT_TRUE(arrow->isVisible());
}

// Super swap: its sound, three bursts behind the shot-store counter and one over it.
TEST_F(SceneMascot, SuperSwapBurstsAtTheShotStore) {
    GameBadCheer* level = playing();
    qe::Audio::shared().recorder()->clear();
    const std::size_t before = level->children().size();
    level->addSuperSwapIdaevolta();
    const std::vector<std::string> played = qe::Audio::shared().recorder()->effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "pc_mai_poderia.ogg"), played.end());
    int behind = 0;
    // A negative order draws a child behind its parent, which tells these bursts from the one
    // added to the level itself.
    for (qe::Node* child : level->storeBottom()->children())
        if (dynamic_cast<qe::ParticleSystem*>(child) && child->localZ() == -1) ++behind;
    EXPECT_EQ(behind, 3);
    EXPECT_EQ(level->children().size(), before + 1);
    run(3.0);  // the bursts end and go
    EXPECT_TRUE(level->storeBottom()->children().empty());
}

}  // namespace
}  // namespace scene_test
