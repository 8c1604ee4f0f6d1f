/*
 * Checks single bubbles apart from a level: which frame a kind uses, which rotation or looping
 * action it gets, and how pandas are animated over time. Frame names come from a static lookup
 * that also consults the settings store, and initWithType builds the sprite from such a name. The
 * panda tests add the bubble to the scene, start a schedule on its skeletons and advance the
 * clock, so they depend on step timing and on the seeded random generator.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BlackboardBlack.h"
#include "board/BoardConstants.h"
#include "board/BubbleFrames.h"
#include "engine/media/Skeleton.h"
#include "engine/node/SpriteFrameCache.h"

namespace board_test {
namespace {

class BubbleKinds : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The sheet supplies the frames by name, so it is loaded before a test creates its
        // bubbles; the 60 by 60 size checked below comes from such a frame.
        qe::SpriteFrameCache::instance().addSheet("board_bubbles.plist");
    }
};

TEST_F(BubbleKinds, EveryKindNamesItsFrame) {
    // The kind to name mapping is not one to one: 9 and 108 share a frame, as do 74 and 77. Kinds
    // without a picture of their own give an empty string, not a placeholder name.
    const struct {
        BubbleType kind;
        const char* frame;
    } cases[] = {
        {0, "bubble_empty.png"},        {88, "bubble_empty.png"},        {1, "bubble_1.png"},
        {71, "bubble_71.png"},          {8, "bubble_8.png"},             {9, "bubbleYellow.png"},
        {108, "bubbleYellow.png"},      {10, "bubble_glass.png"},        {13, "bubble_13.png"},
        {30, "bubble_30.png"},          {44, "bubble_44.png"},           {64, "bubble_64.png"},
        {67, "bubble_gift_bag.png"},    {74, "bubble_smoke.png"},        {77, "bubble_smoke.png"},
        {81, "bubble_cannon_back.png"}, {86, "bubble_86.png"},           {105, "caihong1.png"},
        {116, "bubble_leaf_open.png"},  {127, "bubble_127.png"},         {130, "bubble_130.png"},
        {131, ""},                      {134, ""},                       {5, ""},
        {15, ""},                       {52, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BlackboardBlack::EmbreveStringByType(c.kind), c.frame) << "kind " << c.kind;
}

TEST_F(BubbleKinds, NewSkinNeedsVersionElevenAndTheSwitchAndOnlyColours) {
    store->setBool("bNewBubble", true);
    store->setInt("versions", 10);
    // The settings are read on each call, so changing the store takes effect at once without
    // rebuilding anything. Version 10 keeps the old name even with the switch on, and kind 6 keeps
    // it under version 11 too.
    EXPECT_EQ(BlackboardBlack::EmbreveStringByType(2), "bubble_2.png");
    store->setInt("versions", 11);
    EXPECT_EQ(BlackboardBlack::EmbreveStringByType(2), "bubble_2_new.png");
    EXPECT_EQ(BlackboardBlack::EmbreveStringByType(70), "bubble_70_new.png");
    EXPECT_EQ(BlackboardBlack::EmbreveStringByType(6), "bubble_6.png");
    store->setBool("bNewBubble", false);
    EXPECT_EQ(BlackboardBlack::EmbreveStringByType(2), "bubble_2.png");
}

TEST_F(BubbleKinds, TheShadowIsTheHiddenChildItAddedAndNoneOnceThatChildIsGone) {
    BlackboardBlack* b = BlackboardBlack::initWithType(3);
    EXPECT_EQ(b->shadow(), nullptr);
    qe::Sprite* shadow = b->addShadow("bubble_black.png", {30, 30});
    EXPECT_EQ(b->shadow(), shadow);
    EXPECT_EQ(b->childByTag(board::kShadowTag), shadow);
    EXPECT_FALSE(shadow->isVisible());
    b->removeAllChildren();
    // The shadow is looked up by its tag and not through a remembered pointer, so removing the
    // children cannot leave a dangling one behind.
    EXPECT_EQ(b->shadow(), nullptr);
    // One added by tag alone is found as well.
    auto* other = qe::Sprite::createWithFrameName("bubble_black.png");
    b->addChild(other, 99, board::kShadowTag);
    EXPECT_EQ(b->shadow(), other);
}

TEST_F(BubbleKinds, MadeFromAKindWithItsRotationAndLoop) {
    BlackboardBlack* plain = BlackboardBlack::initWithType(3);
    EXPECT_EQ(plain->getType(), 3);
    EXPECT_EQ(plain->sourceName(), "bubble_3.png");
    EXPECT_EQ(plain->contentSize(), qe::Size(60, 60));
    EXPECT_EQ(plain->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(BlackboardBlack::initWithType(34)->rotation(), 61.f);
    EXPECT_FLOAT_EQ(BlackboardBlack::initWithType(44)->rotation(), -61.f);
    EXPECT_EQ(BlackboardBlack::initWithType(64)->runningActionCount(), 1u);
    EXPECT_EQ(BlackboardBlack::initWithType(7)->runningActionCount(), 1u);

    // An empty frame name still gives a usable bubble with its type set; callers have to expect
    // frame() to be null for such kinds.
    BlackboardBlack* frameless = BlackboardBlack::initWithType(131);
    EXPECT_EQ(frameless->getType(), 131);
    EXPECT_EQ(frameless->frame(), nullptr);

    EXPECT_EQ(BlackboardBlack::GetActionByPoucosaudavel(5), nullptr);
    // Kind 64 does run an action after creation, yet this lookup has none for it, so a null here
    // does not mean that the bubble stands still.
    EXPECT_EQ(BlackboardBlack::GetActionByPoucosaudavel(64), nullptr);
    EXPECT_NE(BlackboardBlack::GetActionByPoucosaudavel(9), nullptr);
}

TEST_F(BubbleKinds, TheSharedFrameTableHoldsFifteenNames) {
    // The enumerators are plain indexes into the name array, so both must keep the same order; a
    // name inserted in the middle would shift the ones after it.
    EXPECT_STREQ(bubbleImageNames[kImageNumbered], "bubble_%d.png");
    EXPECT_STREQ(bubbleImageNames[kImageFireball], "fireball_bubble.png");
    EXPECT_STREQ(bubbleImageNames[kImageLeafClose], "bubble_leaf_close.png");
    for (const char* name : bubbleImageNames) EXPECT_NE(name, nullptr);
}

// The seed whose first draw gives the pose n (draws are taken modulo 4).
int seedForPose(int n) {
    for (int s = 1; s < 1000; ++s) {
        // A fresh generator per seed makes its first draw the one the schedule will take after
        // seeding. The result 0 means that none of the seeds 1 to 999 gave the pose.
        qe::Random48 r(s);
        if (r.next31() % 4 == n) return s;
    }
    return 0;
}

TEST_F(BubbleKinds, ATrappedPandaPlaysEachPoseOnceThenPicksAgainAfterItsPeriod) {
    BlackboardBlack* bubble = BlackboardBlack::initWithType(1);
    scene->addChild(bubble);
    auto* a = qe::Skeleton::create("spine/skeletonPop_4");
    auto* b = qe::Skeleton::create("spine/bubble_ani/skeletonBubble_1");
    auto* c = qe::Skeleton::create("spine/bubble_ani/skeletonBubble");
    for (auto* s : {a, b, c}) bubble->addChild(s);

    // Seeding has to come right before the schedule starts, since a draw taken in between would
    // use up the value that selects pose 3.
    qe::seedRandom48(seedForPose(3));  // "squeezePopAni", 2.2 s
    bubble->ImpossivelPandaSchedule(a, b, c);
    run(0.1);
    EXPECT_EQ(a->animationOn(0), "");
    run(0.15);  // the first 0.2 s step
    EXPECT_EQ(a->animationOn(0), "squeezePopAni");
    EXPECT_EQ(c->animationOn(0), "squeezePopAni");
    // Clearing the track makes a replay visible: if the pose were started again within its period,
    // the name would be back at the next check.
    a->clearTracks();
    // The steps up to 2.2 s play nothing more; the step at 2.4 s, the first past the period,
    // picks a new pose, which plays at the next step.
    run(2.0);
    EXPECT_EQ(a->animationOn(0), "");
    run(0.2);
    EXPECT_EQ(a->animationOn(0), "");
    // The clock goes from 2.45 s to 2.65 s here, which takes in the 2.6 s step that plays the
    // newly picked pose. The pose is random, so only its presence is checked.
    run(0.2);
    EXPECT_NE(a->animationOn(0), "");
}

TEST_F(BubbleKinds, AFreedPandaLandsThenSits) {
    BlackboardBlack* figure = BlackboardBlack::initWithType(88);
    scene->addChild(figure);
    auto* little = qe::Skeleton::create("spine/skeletonLittle");
    figure->addChild(little);
    figure->runDiferenteDownSchedule(little);
    EXPECT_EQ(little->animationOn(0), "landingAni");
    // The sitting animation is queued behind the landing on the same track, so it follows without
    // another call.
    EXPECT_EQ(little->queuedCount(0), 1u);
    run(1.0);
    EXPECT_EQ(little->animationOn(0), "sitAni");
    figure->stopPandaDownDesgostar();
    // With the schedule stopped and the tracks cleared, nothing may start in the next 5 s; an
    // animation appearing here would mean that the schedule is still running.
    little->clearTracks();
    run(5.0);
    EXPECT_EQ(little->animationOn(0), "");

    figure->runDiferenteDownScheduleAgain(little);
    EXPECT_EQ(little->animationOn(0), "littleCryAni1_3");
}

}  // namespace
}  // namespace board_test
