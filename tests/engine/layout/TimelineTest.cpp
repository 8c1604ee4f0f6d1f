/*
 * Checks how a timeline moves through its frames and changes the nodes below the one it runs on.
 * The fixture loads one layout twice, as a tree and as a timeline, puts the tree into the running
 * scene and runs the timeline on its root. The tests then start a range or show a frame, step the
 * director at 60 frames a second, and compare node attributes with two shared records, one of
 * events and one of the times at which a range ended. The last tests cover replaced, freed and
 * detached targets, and faulty input.
 */
#include "../media/MediaFixture.h"

#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"

using namespace qe;

namespace {

// 300 frames means 0 to 299. Two events share frame 65 so that their order can be checked, and
// light has keys for values that switch instead of blending.
const char* kPanel = R"(layout 1
node Node name=panel
  node Node name=btn pos=0,0
  node Node name=light visible=0
timeline 300
  event 0 begin
  event 65 opened
  event 65 idle
  key btn 0 pos=0,0 opacity=0
  key btn 60 pos=120,60 opacity=255
  key light 30 visible=1
  key light 40 visible=0 color=255,0,0
)";

class TimelineTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        write("hnb_panel.csb", kPanel);
        root = Layout::load("hnb_panel.csb");
        scene->addChild(root);
        tl = Timeline::load("hnb_panel.csb");
        // The root is in the scene by now, so stepping the director also steps the timeline.
        root->runAction(tl);
        tl->setEventHandler([this](const std::string& name, int frame) {
            events.push_back(name + "@" + std::to_string(frame));
        });
        tl->setLastFrameHandler([this] { lastFrames.push_back(frameNow()); });
    }

    // Adding 0.5 rounds to the nearest frame. The time is a floating-point number, and a value
    // just under 65 frames would otherwise be cut to 64.
    static int frameNow() { return int(director().gameTime() * 60 + 0.5); }

    // Plain pointers, which keep nothing alive: a test that takes the root out of the scene and
    // still needs it or the timeline must hold a Ref.
    Node* root = nullptr;
    Timeline* tl = nullptr;
    std::vector<std::string> events;
    std::vector<int> lastFrames;  // game frames at which the last frame was reached
};

}  // namespace

TEST_F(TimelineTest, ShowFramePausesAndAppliesTheKeys) {
    EXPECT_EQ(tl->frameCount(), 300);
    tl->showFrame(30);
    EXPECT_EQ(tl->currentFrame(), 30);
    EXPECT_FALSE(tl->isPlaying());
    Node* btn = findNode(root, "btn");
    EXPECT_EQ(btn->position(), Vec2(60, 30)) << "halfway between the keys";
    // Halfway from 0 to 255 is 127.5, which is rounded up.
    EXPECT_EQ(btn->opacity(), 128);
    EXPECT_TRUE(findNode(root, "light")->isVisible());
    director().run(1.0);
    EXPECT_EQ(tl->currentFrame(), 30);

    tl->showFrame(200);
    EXPECT_EQ(btn->position(), Vec2(120, 60)) << "after the last key it holds";
    // The key at frame 40 hid the light again. Jumping straight to 200 still applies it, though
    // frame 40 itself was never shown.
    EXPECT_FALSE(findNode(root, "light")->isVisible());
    EXPECT_EQ(findNode(root, "light")->color(), Color3(255, 0, 0));
    // showFrame jumped from 30 to 200, past the events at 65, and reported none: events belong to
    // playing.
    EXPECT_TRUE(events.empty());
}

TEST_F(TimelineTest, PlayOnceReachesItsEndOnTimeAndStops) {
    tl->play(0, 65, false);
    EXPECT_EQ(tl->currentFrame(), 0);
    director().stepFrames(64);
    EXPECT_EQ(tl->currentFrame(), 64);
    EXPECT_TRUE(lastFrames.empty());
    director().stepFrames(1);
    EXPECT_EQ(lastFrames, std::vector<int>{65}) << "(end - start) / 60 s after play";
    EXPECT_FALSE(tl->isPlaying());
    director().stepFrames(30);
    EXPECT_EQ(tl->currentFrame(), 65);
    // Both ends of the range report their events, and those that share a frame come in the order
    // of the file.
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0", "opened@65", "idle@65"}));
}

TEST_F(TimelineTest, LoopingRepeatsTheRangeAndCatchesUpLongFrames) {
    // 60 to 69 is ten frames, as both ends count. The last one is reached after 9 steps and again
    // 10 steps later, at 19.
    tl->play(60, 69, true);
    director().stepFrames(9);
    EXPECT_EQ(tl->currentFrame(), 69);
    director().stepFrames(1);
    EXPECT_EQ(tl->currentFrame(), 60) << "the frame after the end is the start";
    director().stepFrames(9);
    EXPECT_EQ(lastFrames, (std::vector<int>{9, 19}));
    EXPECT_TRUE(tl->isPlaying());

    // One long step covers many frames: every pass still counts.
    lastFrames.clear();
    events.clear();
    tl->play(60, 69, true);
    // One second is 60 frames, or six passes of ten. Each pass reaches frame 69 once and fires
    // both events of frame 65 once.
    director().step(1.0);
    EXPECT_EQ(lastFrames.size(), 6u);
    EXPECT_EQ(events, (std::vector<std::string>{"opened@65", "idle@65", "opened@65", "idle@65", "opened@65",
                                                "idle@65", "opened@65", "idle@65", "opened@65", "idle@65",
                                                "opened@65", "idle@65"}));
}

TEST_F(TimelineTest, IdleLoopTakesOverWhenTheOpeningEnds) {
    // The dialog rhythm: play the opening once, start the idle loop after (start - current) / 60 s.
    tl->play(0, 65, false);
    Node* carrier = findNode(root, "btn");
    // The delay ends in the same step as the opening, so the end of the first range must not stop
    // the loop that starts there.
    carrier->runAction(act::sequence({act::delay(65 / 60.0), act::call([this] { tl->play(65, 215, true); })}));
    director().stepFrames(65);
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_TRUE(tl->isLooping());
    director().stepFrames(10);
    // Ten frames into the loop: 65 + 10.
    EXPECT_EQ(tl->currentFrame(), 75);
}

TEST_F(TimelineTest, HandlersMayStartTheNextSegment) {
    tl->setLastFrameHandler([this] {
        lastFrames.push_back(frameNow());
        // The test on the range start keeps the second segment from starting itself again when it
        // ends. The new range must survive the end of the one whose handler starts it.
        if (tl->rangeStart() == 0) tl->play(100, 110, false);
    });
    tl->play(0, 10, false);
    director().stepFrames(10);
    EXPECT_EQ(tl->rangeStart(), 100);
    director().stepFrames(10);
    EXPECT_EQ(lastFrames, (std::vector<int>{10, 20}));
}

TEST_F(TimelineTest, EachAttachIsFreshAndReplacesTheOld) {
    tl->play(0, 299, false);
    director().stepFrames(50);
    Timeline* again = Timeline::load("hnb_panel.csb");
    EXPECT_NE(again, tl);
    EXPECT_EQ(again->currentFrame(), 0);
    root->runAction(again);
    // Puts btn back to 0,0. If the old timeline still ran, it would be at frame 70 after the steps
    // below and hold btn at 120,60.
    again->showFrame(0);
    EXPECT_EQ(Timeline::of(root), again);
    director().stepFrames(20);
    EXPECT_EQ(findNode(root, "btn")->position(), Vec2(0, 0)) << "the old timeline no longer moves the nodes";
    EXPECT_EQ(root->runningActionCount(), 1u);
}

TEST_F(TimelineTest, AKeptTimelineLetsGoOfAFreedNode) {
    tl->play(0, 299, false);
    Ref<Timeline> kept(tl);
    // Kept only as an address to ask with; the node is gone by the time it is used.
    const Node* gone = root;
    root->removeFromParent(false);  // no clean-up: the timeline is only paused
    director().step();              // the frame's end frees the root
    EXPECT_EQ(Timeline::of(gone), nullptr);
    EXPECT_EQ(kept->target(), nullptr);
    EXPECT_FALSE(kept->isPlaying());
}

TEST_F(TimelineTest, PausesWithItsNodeAndResumes) {
    tl->play(0, 299, false);
    director().stepFrames(10);
    // Without this Ref the detached root would be freed at the end of the next frame.
    Ref<Node> keep(root);
    root->removeFromParent(false);
    director().stepFrames(30);
    scene->addChild(root);
    director().stepFrames(5);
    // 10 + 5: the 30 frames spent outside the scene do not count.
    EXPECT_EQ(tl->currentFrame(), 15);

    tl->pause();
    director().stepFrames(5);
    EXPECT_EQ(tl->currentFrame(), 15);
    tl->resume();
    director().stepFrames(5);
    EXPECT_EQ(tl->currentFrame(), 20);
}

TEST_F(TimelineTest, FramesOutsideTheTimelineAndMissingNodesAreMisses) {
    auto& misses = ResourceMisses::instance();
    misses.expect("timeline-frame", "hnb_panel.csb:300");
    tl->play(0, 300, false);
    // The end is pulled back to the last valid frame, and the range still plays.
    EXPECT_EQ(tl->rangeEnd(), 299);

    // The bare node has neither child. Each missing path is one miss, although both have two keys.
    misses.expect("node", "hnb_panel.csb:btn");
    misses.expect("node", "hnb_panel.csb:light");
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(Timeline::load("hnb_panel.csb"));

    misses.expect("layout", "hnb_none.csb");
    Timeline* none = Timeline::load("hnb_none.csb");
    // A missing layout gives a usable timeline of a single frame, not null.
    EXPECT_EQ(none->frameCount(), 1);
}
