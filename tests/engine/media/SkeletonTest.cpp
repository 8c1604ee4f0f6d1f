/*
 * Plays skeleton animations frame by frame and checks which completions are reported and when. A
 * skeleton holds numbered tracks, each with a current animation and a queue; stepping the director
 * advances them, and a completion handler is told the track and name. Further tests cover names
 * that miss, faults in the descriptor text, handlers that change or remove the skeleton, and a
 * skeleton without a handler, which catches up only when asked.
 */
#include "MediaFixture.h"

#include "engine/media/Skeleton.h"

using namespace qe;

namespace {

// Gives each test a panda skeleton in the running scene, with a handler that logs every completion
// in done. Tests that need other behaviour replace that handler.
class SkeletonTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // At 60 frames a second land lasts 30 frames and sit 60, while blink has no length at all.
        // The frame numbers in the tests below follow from these.
        write("figures/panda.skel",
              "skeleton 1\nsize 100 80\nanimation land 0.5\nanimation sit 1\nanimation blink 0\n"
              "skin default\nskin 1\nskin 2\n");
        write("figures/panda.atlas", "atlas 1\npage panda.png\n");
        sk = Skeleton::create("figures/panda", 0.5f);
        scene->addChild(sk);
        sk->setCompletionHandler([this](int track, const std::string& name) {
            // Adding 0.5 before the cut to int rounds to the nearest frame, so a game time a hair
            // under 0.5 s still reads as frame 30.
            done.push_back(std::to_string(track) + ":" + name + "@" + std::to_string(int(director().gameTime() * 60 + 0.5)));
        });
    }

    // Steps whole frames of 1/60 s.
    void frames(int n) { director().stepFrames(n); }

    // Not owned here: the scene's reference keeps it alive.
    Skeleton* sk = nullptr;
    std::vector<std::string> done;  // "track:name@frame"
};

}  // namespace

TEST_F(SkeletonTest, LoadsTheDescriptorAtAScale) {
    // The factor given to create is applied to the size, 100 x 80 to 50 x 40, and does not show up
    // as the node's own scale.
    EXPECT_EQ(sk->contentSize(), Size(50, 40));
    EXPECT_EQ(sk->scale(), 1.f);
    EXPECT_TRUE(sk->hasAnimation("sit"));
    EXPECT_DOUBLE_EQ(sk->animationDuration("land"), 0.5);
    EXPECT_EQ(sk->file(), "figures/panda.skel");
    // Whichever way the files are named, and whatever the scale, the skeletons share one parsed
    // descriptor.
    EXPECT_EQ(Skeleton::create("figures/panda.skel", "figures/panda.atlas")->data(), sk->data()) << "read once";
    EXPECT_EQ(Skeleton::create("figures/panda.skel")->data(), sk->data());
    EXPECT_EQ(atlasFileName("figures/panda.skel"), "figures/panda.atlas");
    EXPECT_EQ(skeletonFileName("figures/panda.atlas"), "figures/panda.skel");
}

TEST_F(SkeletonTest, SingleAnimationCompletesOnceAndHolds) {
    ASSERT_TRUE(sk->setAnimation(0, "land", false));
    frames(29);
    EXPECT_TRUE(done.empty());
    frames(1);
    EXPECT_EQ(done, (std::vector<std::string>{"0:land@30"}));
    frames(30);
    EXPECT_EQ(done.size(), 1u);
    // A finished animation stays on its track with its time held at its duration, and does not
    // report again.
    EXPECT_TRUE(sk->isTrackComplete(0));
    EXPECT_EQ(sk->animationOn(0), "land");
    EXPECT_DOUBLE_EQ(sk->trackTime(0), 0.5);
}

TEST_F(SkeletonTest, LoopCompletesEveryPassAndQueuedEntryFollowsWithItsDelay) {
    sk->setAnimation(1, "land", true);
    frames(60);
    // A looping animation reports at the end of each pass.
    EXPECT_EQ(done, (std::vector<std::string>{"1:land@30", "1:land@60"}));

    done.clear();
    sk->setAnimation(0, "land", false);
    ASSERT_TRUE(sk->queueAnimation(0, "sit", true, 0.25f));
    EXPECT_EQ(sk->queuedCount(0), 1u);
    frames(44);
    EXPECT_EQ(sk->animationOn(0), "land");
    frames(1);  // 0.5 s of land + 0.25 s
    EXPECT_EQ(sk->animationOn(0), "sit");
    EXPECT_TRUE(sk->isLooping(0));
    EXPECT_EQ(sk->queuedCount(0), 0u);
    frames(60);
    // Frames count from the start of the test. Land begins on track 0 at frame 60 and ends at 90;
    // the delay of 15 frames puts sit at 105, and its pass ends at 165. Track 1 loops on
    // undisturbed every 30 frames. At frame 90 both tracks end, and the lower one is reported
    // first.
    EXPECT_EQ(done, (std::vector<std::string>{"0:land@90", "1:land@90", "1:land@120", "1:land@150", "0:sit@165"}));
}

TEST_F(SkeletonTest, QueueOnAnEmptyTrackWaitsItsDelayAndSetReplacesTheQueue) {
    // With nothing playing, the delay runs from the moment of queueing: 0.5 s is 30 frames.
    sk->queueAnimation(0, "sit", false, 0.5f);
    frames(29);
    EXPECT_EQ(sk->animationOn(0), "");
    frames(1);
    EXPECT_EQ(sk->animationOn(0), "sit");

    sk->queueAnimation(0, "land", false);
    sk->setAnimation(0, "land", true);
    EXPECT_EQ(sk->queuedCount(0), 0u) << "set drops what was queued";
    sk->clearTracks();
    EXPECT_EQ(sk->animationOn(0), "");
    frames(120);
    // Neither replacing an animation nor clearing the tracks counts as completing it: sit was
    // replaced as soon as it had started, and land was cleared before its first pass.
    EXPECT_TRUE(done.empty());
}

TEST_F(SkeletonTest, TimeScaleAndHandlersThatReplaceTheAnimation) {
    sk->setTimeScale(2.f);
    sk->setCompletionHandler([this](int track, const std::string& name) {
        done.push_back(name);
        // Starts an animation on the very track that is reporting its end, so the new entry has to
        // survive the handler's return.
        if (name == "land") sk->setAnimation(track, "sit", false);
    });
    sk->setAnimation(0, "land", false);
    frames(15);  // 0.25 s at double speed
    EXPECT_EQ(done, (std::vector<std::string>{"land"}));
    EXPECT_EQ(sk->animationOn(0), "sit");
    // Sit lasts 1 s, which at double speed takes 30 frames.
    frames(30);
    EXPECT_EQ(done, (std::vector<std::string>{"land", "sit"}));

    sk->setAnimation(0, "blink", false);
    frames(1);
    EXPECT_EQ(done.back(), "blink") << "a zero-length animation completes at once";
}

TEST_F(SkeletonTest, SetupPoseSkinFlipAndMisses) {
    EXPECT_TRUE(sk->isInSetupPose());
    sk->setAnimation(0, "sit", true);
    frames(1);
    EXPECT_FALSE(sk->isInSetupPose());
    // Resets the pose only; the track keeps its animation, as the check after the misses below
    // shows.
    sk->setToSetupPose();
    EXPECT_TRUE(sk->isInSetupPose());

    EXPECT_TRUE(sk->setSkin("2"));
    EXPECT_EQ(sk->skin(), "2");
    sk->setFlippedX(true);
    sk->setColor({213, 213, 213});
    EXPECT_TRUE(sk->isFlippedX());

    auto& misses = ResourceMisses::instance();
    // Each miss is announced before the call that causes it, by kind and by the descriptor's file
    // name with what was asked for. Track 7 is refused although sit exists.
    misses.expect("skin", "figures/panda.skel:9");
    misses.expect("animation", "figures/panda.skel:jump");
    misses.expect("animation", "figures/panda.skel:sit (track 7)");
    EXPECT_FALSE(sk->setSkin("9"));
    EXPECT_EQ(sk->skin(), "2");
    EXPECT_FALSE(sk->setAnimation(0, "jump", false));
    EXPECT_EQ(sk->animationOn(0), "sit") << "a miss leaves the track as it was";
    EXPECT_FALSE(sk->queueAnimation(7, "sit", false));
}

TEST_F(SkeletonTest, MissingAndMalformedDescriptorsGiveAnEmptySkeleton) {
    auto& misses = ResourceMisses::instance();
    misses.expect("skeleton", "figures/none.skel");
    misses.expect("animation", "figures/none.skel:sit");
    // Even with no file, create returns a skeleton that can be called; it has no animations, so
    // asking for one is a second miss.
    Skeleton* none = Skeleton::create("figures/none");
    EXPECT_FALSE(none->setAnimation(0, "sit", true));

    write("figures/bad.skel", "skeleton 1\nanimation sit -1\n");
    write("figures/bad.atlas", "atlas 1\n");
    misses.expect("skeleton", "figures/bad.skel");
    // Has to exist before create runs, since the fault with its line goes to the log while the
    // miss names just the file.
    LogCapture log;
    Skeleton::create("figures/bad.skel", "figures/bad.atlas");
    EXPECT_TRUE(log.contains("figures/bad.skel:2: a duration is not negative"));
}

// Needs no fixture, because parseSkeleton takes both texts directly and uses the file names for
// its messages.
TEST(SkeletonData, DescriptorFaultsNameFileAndLine) {
    struct Case {
        const char* skel;
        const char* atlas;
        const char* fault;
    };
    // In each case one of the two texts is good, so the fault must name the right file as well as
    // the right line.
    const Case cases[] = {
        {"skeleton 1\nanimation a 1\nanimation a 2\n", "atlas 1\n", "s.skel:3: animation 'a' given twice"},
        {"skeleton 1\nanimation a\n", "atlas 1\n", "s.skel:2: missing duration"},
        {"skeleton 1\nbone hip\n", "atlas 1\n", "s.skel:2: unknown record 'bone'"},
        {"skeleton 1\nskin 1\nskin 1\n", "atlas 1\n", "s.skel:3: skin '1' given twice"},
        {"skeleton 1\nsize 1\n", "atlas 1\n", "s.skel:2: missing height"},
        {"skeleton 1\n", "atlas 1\nimage x.png\n", "s.atlas:2: expected 'page NAME'"},
        {"layout 1\n", "atlas 1\n", "s.skel:1: expected the header 'skeleton 1'"},
    };
    for (const Case& c : cases) {
        FormatError error;
        EXPECT_FALSE(parseSkeleton(c.skel, "s.skel", c.atlas, "s.atlas", &error)) << c.fault;
        EXPECT_EQ(error.text().rfind(c.fault, 0), 0u) << error.text();
    }
}

TEST_F(SkeletonTest, AHandlerMayStartALaterTrackOrTakeTheSkeletonAway) {
    sk->setCompletionHandler([this](int track, const std::string& name) {
        done.push_back(std::to_string(track) + ":" + name + "@" + std::to_string(int(director().gameTime() * 60 + 0.5)));
        // Track 2 comes after track 0 in the same pass, so it already advances in frame 30; its 30
        // frames are 30 to 59.
        if (track == 0) sk->setAnimation(2, "land", false);
    });
    sk->setAnimation(0, "land", false);
    frames(60);
    // Track 2 started in the frame of track 0's end and took that frame's time as well.
    EXPECT_EQ(done, (std::vector<std::string>{"0:land@30", "2:land@59"}));

    Skeleton* gone = Skeleton::create("figures/panda");
    scene->addChild(gone);
    int calls = 0;
    // The pointer is captured raw on purpose: a counted reference inside the skeleton's own
    // handler would keep it alive and the test would prove nothing.
    gone->setCompletionHandler([&calls, gone](int, const std::string&) {
        ++calls;
        gone->removeFromParent();  // the scene held the last reference
    });
    gone->setAnimation(0, "land", false);
    // Both tracks end in frame 30, so the first call removes the skeleton while the second track's
    // completion is still due.
    gone->setAnimation(1, "land", false);
    frames(31);
    EXPECT_EQ(calls, 2) << "the skeleton outlives its own handler and ends its other track";
}

// A skeleton without a handler plays its frames only when asked; what it answers must be what
// one advanced every frame answers, whatever happened between the questions.
TEST_F(SkeletonTest, WithoutAHandlerTheFramesPlayedLaterGiveTheSameAnswers) {
    // Held by reference because the test later takes both out of the scene, which drops the
    // scene's hold on them.
    Ref<Skeleton> eager = Skeleton::create("figures/panda");
    Ref<Skeleton> lazy = Skeleton::create("figures/panda");
    // An empty handler is enough to have this one advanced in every frame, which makes it the
    // yardstick for the other.
    eager->setCompletionHandler([](int, const std::string&) {});
    for (Skeleton* s : {eager.get(), lazy.get()}) scene->addChild(s);
    auto both = [&](auto&& change) {
        change(eager.get());
        change(lazy.get());
    };
    // Track times are compared exactly, so frames played late may not differ even by rounding.
    // Asking also makes the lazy skeleton catch up, so the next stretch starts with nothing owed.
    auto same = [&](const char* when) {
        for (int track : {0, 1}) {
            EXPECT_EQ(lazy->animationOn(track), eager->animationOn(track)) << when;
            EXPECT_EQ(lazy->trackTime(track), eager->trackTime(track)) << when << " track " << track;
            EXPECT_EQ(lazy->queuedCount(track), eager->queuedCount(track)) << when;
            EXPECT_EQ(lazy->isTrackComplete(track), eager->isTrackComplete(track)) << when;
        }
        EXPECT_EQ(lazy->isInSetupPose(), eager->isInSetupPose()) << when;
    };

    both([](Skeleton* s) {
        s->setAnimation(0, "land", false);
        s->queueAnimation(0, "sit", true, 0.1f);
        s->setAnimation(1, "sit", true);
    });
    // Land ends at frame 30 and sit follows 0.1 s later, at about frame 36, so the change of entry
    // falls inside the unplayed stretch.
    frames(50);
    same("a queued entry started unseen");
    both([](Skeleton* s) { s->setTimeScale(1.5f); });
    frames(40);
    same("the time scale changed");
    // Frame times that keep changing fill the debt, which is then paid in the frame.
    for (int i = 0; i < 80; ++i) director().step(1.0 / 60 + i * 1e-4);
    same("uneven frames");
    both([](Skeleton* s) { s->removeFromParent(false); });
    // These frames must not be owed later, since the eager skeleton does not play them either
    // while it is out of the scene.
    frames(20);
    same("off the stage");
    both([](Skeleton* s) {
        s->clearTrack(1);
        s->setAnimation(0, "land", false);
        s->setToSetupPose();
    });
    for (Skeleton* s : {eager.get(), lazy.get()}) scene->addChild(s);
    frames(10);
    // Land has 10 frames unplayed when it is replaced. Simply dropping them would leave the lazy
    // skeleton in its setup pose, while the eager one has already left it.
    both([](Skeleton* s) { s->setAnimation(0, "sit", false); });
    same("replaced while it was the only track");
    frames(70);
    same("played through");
    both([](Skeleton* s) { s->clearTracks(); });
    frames(20);
    // The 20 idle frames before this must not be charged against the delay, or the lazy skeleton
    // would start sit too early.
    both([](Skeleton* s) { s->queueAnimation(0, "sit", false, 0.2f); });
    frames(15);
    same("queued after frames with nothing to play");
    lazy->setCompletionHandler([this](int track, const std::string& name) { done.push_back(std::to_string(track) + name); });
    both([](Skeleton* s) { s->setAnimation(1, "land", true); });
    // At speed 1.5 these are 0.75 s: one pass of land ends at 0.5 s and the next would end at 1 s,
    // while sit on track 0 is still short of its end.
    frames(30);
    EXPECT_EQ(done, (std::vector<std::string>{"1land"})) << "a handler set later is called in its frame";
}
