// The panda mascot beside the launcher and the aim arrow.
#include "level/GameBadCheer.h"

#include <cmath>

#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/node/SpriteFrameCache.h"

namespace {
constexpr qe::Vec2 kMascotAt{363, 281};
// At 2.5 times the speed, the half second before pandaStandPratica covers 1.25 s of the throw
// animation.
constexpr float kThrowTimeScale = 2.5f;
}  // namespace

// Builds one hidden pose and adds it to the scene. Skeleton 2 with m_pandaDir "spine/" loads
// "spine/skeletonPapa2.skel" and its atlas. A null animation leaves the pose without one until a
// later state starts it.
qe::Skeleton* GameBadCheer::makePose(int skeleton, bool mirrored, const char* animation) {
    const std::string base = m_pandaDir + "skeletonPapa" + std::to_string(skeleton);
    auto* pose = qe::Skeleton::create(base + ".skel", base + ".atlas", 1.f);
    pose->setPosition(kMascotAt);
    pose->setVisible(false);
    // Left and right share skeletons 2 and 3; the right-hand poses are the flipped ones.
    pose->setFlippedX(mirrored);
    if (animation) pose->setAnimation(0, animation, true);
    addChild(pose);
    return pose;
}

void GameBadCheer::buildMascot() {
    // The folder has to be chosen before the first makePose, which builds its file names from
    // m_pandaDir.
    m_pandaDir = getDefaultAtuacao("bNewPanda", 0) != 0 ? "spine/skeleton_panda_new/" : "spine/";
    m_pandaSkelFile = m_pandaDir + "skeletonPapa1.skel";
    m_pandaAtlasFile = m_pandaDir + "skeletonPapa1.atlas";
    m_pandaCentre = makePose(1, false, "standAni");
    initPandaVejoPass();
    m_pandaCentreCry = makePose(1, false, nullptr);
    m_pandaLose = makePose(1, false, nullptr);
    m_pandaRight1 = makePose(2, true, "stand2_1Ani");
    m_pandaRight2 = makePose(3, true, "stand3_2Ani");
    m_pandaLeft1 = makePose(2, false, "stand2_1Ani");
    m_pandaLeft2 = makePose(3, false, "stand3_2Ani");
    m_pose = POSE_CENTRE;
}

// Runs from buildMascot and again before a win is shown; the guard keeps it to a single win pose.
void GameBadCheer::initPandaVejoPass() {
    if (m_pandaPass) return;
    m_pandaPass = makePose(1, false, nullptr);
    m_pandaPass->setScale(1.05f);
}

void GameBadCheer::hidePoses() {
    for (qe::Skeleton* pose : {m_pandaCentre, m_pandaPass, m_pandaCentreCry, m_pandaLose, m_pandaLeft1, m_pandaLeft2,
                               m_pandaRight1, m_pandaRight2})
        if (pose) pose->setVisible(false);
}

// Turns the arrow toward the point and shows the pose for that direction. The win pose is not
// among those hidden here.
void GameBadCheer::setCannonLiga(qe::Vec2 point) {
    const qe::Vec2 d = point - qe::Vec2{360, 270};
    // With x and y swapped, the angle is 0 straight up and positive to the right. For the point
    // (460, 370), d is (100, 100), theta is about 0.785, the arrow turns 45 degrees and the pose
    // is POSE_RIGHT2.
    const float theta = std::atan2(d.x, d.y);
    for (qe::Skeleton* pose : {m_pandaCentre, m_pandaCentreCry, m_pandaLose, m_pandaLeft1, m_pandaLeft2, m_pandaRight1,
                               m_pandaRight2})
        pose->setVisible(false);
    m_aimArrow->setVisible(true);
    m_aimArrow->setRotation(theta * 57.29578f);
    // The outer limits (0.7, about 40 degrees) are tested before the inner ones (0.35, about 20
    // degrees); the other way round, -0.8 would stop at POSE_LEFT1.
    if (theta <= -0.7f) m_pose = POSE_LEFT2;
    else if (theta <= -0.35f) m_pose = POSE_LEFT1;
    else if (theta >= 0.7f) m_pose = POSE_RIGHT2;
    else if (theta >= 0.35f) m_pose = POSE_RIGHT1;
    else m_pose = POSE_CENTRE;
    switch (m_pose) {
    case POSE_LEFT2: m_pandaLeft2->setVisible(true); break;
    case POSE_LEFT1: m_pandaLeft1->setVisible(true); break;
    case POSE_RIGHT2: m_pandaRight2->setVisible(true); break;
    case POSE_RIGHT1: m_pandaRight1->setVisible(true); break;
    // The centre has a separate skeleton for crying, while the side poses cry through another
    // animation on the same skeleton.
    case POSE_CENTRE: (m_pandaCrying ? m_pandaCentreCry : m_pandaCentre)->setVisible(true); break;
    }
}

// An arrow pinned by showSuper_aimColuna stays visible.
void GameBadCheer::hideArrowVir() {
    if (!m_arrowPinned) m_aimArrow->setVisible(false);
}

// Types without a case keep the red frame, and gray overrides the colour. If the cache has no such
// frame, the arrow keeps its present one.
void GameBadCheer::updateArrowVela(BubbleType type, bool gray) {
    const char* frame = "arrow_red.png";
    switch (type) {
    case BUBBLE_BLUE: frame = "arrow_blue.png"; break;
    case BUBBLE_YELLOW: frame = "arrow_yellow.png"; break;
    case BUBBLE_GREEN: frame = "arrow_green.png"; break;
    case BUBBLE_PURPLE: frame = "arrow_purple.png"; break;
    case BUBBLE_CYAN: frame = "arrow_blue_2.png"; break;
    default: break;
    }
    if (gray) frame = "arrow_gray.png";
    if (qe::SpriteFrame* f = qe::SpriteFrameCache::instance().frame(frame)) m_aimArrow->setFrame(f);
}

// Plays the throw for the current pose and books the return to standing half a second later. Once
// the level is decided, the glow and the pinned arrow are left alone, since mascotDecided has
// already put them away.
void GameBadCheer::pandaDropBallCara() {
    hideArrowVir();
    if (m_aimGlowShown && !m_levelDecided) {
        m_aimGlow->stopAllActions();
        m_aimGlow->setVisible(false);
    }
    if (m_arrowPinned && !m_levelDecided) {
        m_aimArrow->stopAllActions();
        m_aimArrow->setVisible(false);
    }
    auto play = [](qe::Skeleton* pose, const char* animation) {
        pose->setTimeScale(kThrowTimeScale);
        pose->setAnimation(0, animation, false);
    };
    switch (m_pose) {
    // m_sideCrying is indexed left 1, left 2, right 1, right 2; pandaStandPratica relies on the
    // same order.
    case POSE_LEFT1: play(m_pandaLeft1, m_sideCrying[0] ? "cryPutHand2_1Ani" : "putHand2_1Ani"); break;
    case POSE_LEFT2: play(m_pandaLeft2, m_sideCrying[1] ? "cryPutHand3_2Ani" : "putHand3_2Ani"); break;
    case POSE_RIGHT1: play(m_pandaRight1, m_sideCrying[2] ? "cryPutHand2_1Ani" : "putHand2_1Ani"); break;
    case POSE_RIGHT2: play(m_pandaRight2, m_sideCrying[3] ? "cryPutHand3_2Ani" : "putHand3_2Ani"); break;
    case POSE_CENTRE: {
        qe::Skeleton* pose = m_pandaCrying ? m_pandaCentreCry : m_pandaCentre;
        pose->setVisible(true);
        play(pose, m_pandaCrying ? "cryPutHandAni" : "putHandAni");
        break;
    }
    }
    m_idleTime = 0.f;
    m_idleDone = false;
    // Drops the return booked by the previous throw; otherwise a quick second throw would be cut
    // short by the first one's timer.
    m_delayNode->stopAllActions();
    m_delayNode->runAction(qe::act::sequence({qe::act::delay(0.5), qe::act::call([this] { pandaStandPratica(); })}));
}

// Puts the pose back to normal speed, which the throw had raised, and loops its standing
// animation. The centre goes through PraticaPeopleState, which also picks the one centre skeleton
// to show.
void GameBadCheer::pandaStandPratica() {
    auto stand = [](qe::Skeleton* pose, const char* animation) {
        pose->setTimeScale(1.f);
        pose->setAnimation(0, animation, true);
    };
    switch (m_pose) {
    case POSE_LEFT1: stand(m_pandaLeft1, m_sideCrying[0] ? "cryStand2_1Ani" : "stand2_1Ani"); break;
    case POSE_LEFT2: stand(m_pandaLeft2, m_sideCrying[1] ? "cryStand3_2Ani" : "stand3_2Ani"); break;
    case POSE_RIGHT1: stand(m_pandaRight1, m_sideCrying[2] ? "cryStand2_1Ani" : "stand2_1Ani"); break;
    case POSE_RIGHT2: stand(m_pandaRight2, m_sideCrying[3] ? "cryStand3_2Ani" : "stand3_2Ani"); break;
    case POSE_CENTRE: PraticaPeopleState(m_pandaCrying ? PEOPLE_STAND_CRY : PEOPLE_STAND); break;
    }
    m_idleDone = true;
}

// Shows one of the four centre skeletons and hides the other three. It does not touch the side
// poses, so a caller that may have one showing hides it first, as mascotDecided does.
void GameBadCheer::PraticaPeopleState(GamePeopleType state) {
    for (qe::Skeleton* pose : {m_pandaCentre, m_pandaPass, m_pandaCentreCry, m_pandaLose})
        if (pose) pose->setVisible(false);
    auto loop = [](qe::Skeleton* pose, const char* animation) {
        pose->setTimeScale(1.f);
        pose->setVisible(true);
        pose->setAnimation(0, animation, true);
    };
    switch (state) {
    case PEOPLE_STAND: loop(m_pandaCentre, "standAni"); break;
    case PEOPLE_PASS: {
        initPandaVejoPass();
        // The two win animations alternate from win to win.
        const char* animation = "passAni";
        // Costume 1 stays with passAni. For the others the stored flag is read and flipped: false
        // plays passAni2 and stores true, so the next win plays passAni.
        if (m_costume != 1) {
            const bool second = getDefaultAtuacao("bShowPincelparaescritaAni2", 0) != 0;
            OutroDefaultBool("bShowPincelparaescritaAni2", !second);
            animation = second ? "passAni" : "passAni2";
        }
        loop(m_pandaPass, animation);
        break;
    }
    case PEOPLE_STAND_CRY: loop(m_pandaCentreCry, "standCryAni"); break;
    case PEOPLE_LOSE_CRY:
        m_pandaLose->setTimeScale(1.f);
        m_pandaLose->setVisible(true);
        m_pandaLose->setAnimation(0, "loseCryAni1_1", false);
        // Queued behind the first part, which plays once; this second part then loops.
        m_pandaLose->queueAnimation(0, "loseCryAni1_2", true, 0.f);
        break;
    }
}

// Switches the mood of every side pose, shown or hidden, so that setCannonLiga later only has to
// change visibility.
void GameBadCheer::setPandaCry(bool cry) {
    m_pandaCrying = cry;
    for (bool& side : m_sideCrying) side = cry;
    auto loop = [](qe::Skeleton* pose, const char* animation) {
        pose->setTimeScale(1.f);
        pose->setAnimation(0, animation, true);
    };
    loop(m_pandaLeft1, cry ? "cryStand2_1Ani" : "stand2_1Ani");
    loop(m_pandaRight1, cry ? "cryStand2_1Ani" : "stand2_1Ani");
    loop(m_pandaLeft2, cry ? "cryStand3_2Ani" : "stand3_2Ani");
    loop(m_pandaRight2, cry ? "cryStand3_2Ani" : "stand3_2Ani");
    // The centre skeletons are swapped on screen only when the mascot is facing the centre; for a
    // side pose they stay hidden and just get their loop.
    if (m_pose == POSE_CENTRE) {
        m_pandaCentreCry->setVisible(false);
        m_pandaLose->setVisible(false);
        m_pandaCentre->setVisible(false);
        (cry ? m_pandaCentreCry : m_pandaCentre)->setVisible(true);
    }
    loop(cry ? m_pandaCentreCry : m_pandaCentre, cry ? "standCryAni" : "standAni");
}

// Slides the mascot up from below the screen in half a second. The side poses make the same move
// while hidden, so they are in place once aiming shows them; the store bottom appears as the slide
// ends.
void GameBadCheer::mascotEntrance() {
    m_storeBottom->runAction(qe::act::sequence({qe::act::delay(0.5), qe::act::show()}));
    m_pandaCentre->setPosition(363, -275);
    m_pandaCentre->setVisible(true);
    m_pandaCentre->runAction(qe::act::moveTo(0.5, kMascotAt));
    auto slide = [](qe::Skeleton* pose, qe::Vec2 from, qe::Vec2 to) {
        pose->setPosition(from);
        pose->runAction(qe::act::moveTo(0.5, to));
    };
    slide(m_pandaLeft1, {363, -275}, kMascotAt);
    slide(m_pandaLeft2, {363, -275}, kMascotAt);
    // The flipped poses rest at (357, 275), which replaces the kMascotAt given by makePose.
    slide(m_pandaRight1, {357, -311}, {357, 275});
    slide(m_pandaRight2, {357, -281}, {357, 275});
}

// Clears the aiming display and the aimed poses, then shows the result. The pose returns to the
// centre because the result skeletons belong to it.
void GameBadCheer::mascotDecided(bool won) {
    for (qe::Skeleton* pose : {m_pandaLeft1, m_pandaLeft2, m_pandaRight1, m_pandaRight2, m_pandaCentre})
        pose->setVisible(false);
    m_aimGlow->stopAllActions();
    m_aimGlow->setVisible(false);
    m_aimArrow->stopAllActions();
    m_aimArrow->setVisible(false);
    m_levelDecided = true;
    m_pose = POSE_CENTRE;
    PraticaPeopleState(won ? PEOPLE_PASS : PEOPLE_LOSE_CRY);
}

void GameBadCheer::showSuper_aimColuna() {
    m_aimArrow->setVisible(true);
    m_arrowPinned = true;
    m_superSightFlash->setScale(0.2f);
    // The fade and the spin last 3 s and the growth 2 s, so the group ends at 3 s, after two full
    // turns. The instant fade-in after the hide restores the opacity for another run, and the glow
    // appears at 3.15 s.
    m_superSightFlash->runAction(qe::act::sequence({
        qe::act::show(),
        qe::act::spawn({qe::act::fadeOut(3.0), qe::act::scaleTo(2.0, 0.4f), qe::act::rotateBy(3.0, 720.f)}),
        qe::act::hide(),
        qe::act::fadeIn(0.0),
        qe::act::delay(0.15),
        qe::act::call([this] {
            m_aimGlowShown = true;
            m_aimGlow->setVisible(true);
        }),
    }));
}
