/*
 * Builds small scenes and checks which node a name leads to and whether a finger could press it.
 * findTapTarget returns the node together with the reason it cannot be reached, findTappable
 * returns the node when there is no such reason, and the tree dump prints touch=1 in the same
 * cases. The fixture's scene is shared by the helpers and the lookups, so what a test adds to it
 * decides the result. The last test covers the script line that waits for such a name.
 */
#include <string>

#include "engine/EngineFixture.h"
#include "sim/NodeTap.h"
#include "sim/Script.h"
#include "sim/TreeDump.h"

namespace {

using sim::TapMiss;

class NodeTapTest : public EngineTest {
protected:
    // A button of 100 x 100 centred at (x, y) inside a full-screen holder.
    qe::ui::Button* button(qe::Node* holder, const char* name, float x, float y) {
        auto* b = qe::ui::Button::create();
        b->setName(name);
        b->setContentSize(100, 100);
        b->setPosition(x, y);
        holder->addChild(b);
        return b;
    }
    qe::Node* layer(int z) {
        qe::Node* n = addNode(720, 1280, z);
        return n;
    }
    // The dump's line for the node named so.
    std::string dumped(const char* name) {
        // The space after the name in the search text keeps btn_a from matching btn_ab. The first
        // matching line wins, and a name that is not in the dump gives an empty string.
        for (const std::string& l : sim::dumpTree(scene.get()))
            if (l.find(std::string(" name=") + name + " ") != std::string::npos) return l;
        return "";
    }
};

// Each reason a finger cannot reach a button, and the tree dump agreeing with the tap.
TEST_F(NodeTapTest, MissesWhatAFingerCannotReach) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; what they
        // change comes in as arguments.
        void (*set)(qe::ui::Button* b, qe::Node* holder, qe::Node* mask);
        TapMiss miss;
    };
    // The centre decides, not the outline: at y 1300 a button 100 high spans 1250 to 1350, so part
    // of it is still below the 1280 edge, yet it counts as OffScreen. Hidden also covers zero
    // scale and zero size, not just the visible flag.
    const Case cases[] = {
        {"on the screen, nothing above", [](qe::ui::Button*, qe::Node*, qe::Node*) {}, TapMiss::None},
        {"a closed panel's button left of the screen",
         [](qe::ui::Button* b, qe::Node*, qe::Node*) { b->setPosition(-391, 640); }, TapMiss::OffScreen},
        {"above the screen", [](qe::ui::Button* b, qe::Node*, qe::Node*) { b->setPosition(360, 1300); },
         TapMiss::OffScreen},
        {"its parent hidden", [](qe::ui::Button*, qe::Node* h, qe::Node*) { h->setVisible(false); }, TapMiss::Hidden},
        {"scaled to nothing", [](qe::ui::Button* b, qe::Node*, qe::Node*) { b->setScale(0.f); }, TapMiss::Hidden},
        {"no size", [](qe::ui::Button* b, qe::Node*, qe::Node*) { b->setContentSize(0, 0); }, TapMiss::Hidden},
        {"disabled", [](qe::ui::Button* b, qe::Node*, qe::Node*) { b->setEnabled(false); }, TapMiss::Disabled},
        {"touch off", [](qe::ui::Button* b, qe::Node*, qe::Node*) { b->setTouchEnabled(false); }, TapMiss::Disabled},
        {"paused", [](qe::ui::Button* b, qe::Node*, qe::Node*) { b->pause(); }, TapMiss::Disabled},
        {"a mask above it", [](qe::ui::Button*, qe::Node*, qe::Node* m) { m->setVisible(true); }, TapMiss::Covered},
    };
    for (const Case& c : cases) {
        // Emptying the scene drops the previous case's button and mask, so one change at a time is
        // under test and the name stays unique.
        scene->removeAllChildren();
        qe::Node* holder = layer(0);
        qe::ui::Button* b = button(holder, "btn_sound_on", 360, 640);
        auto* mask = qe::ui::Panel::create({720, 1280});
        mask->setName("mask");
        mask->setAnchor({0, 0});
        mask->setTouchEnabled(true);
        // The mask fills the screen at z 5, above the holder at 0, and takes touches. It starts
        // hidden so that it covers the button just in the case that shows it.
        mask->setVisible(false);
        scene->addChild(mask, 5);
        c.set(b, holder, mask);
        const sim::TapTarget t = sim::findTapTarget(scene.get(), "btn_sound_on");
        // The button is found by name even when it cannot be reached; the miss carries the reason,
        // and findTappable turns such a miss into null.
        EXPECT_EQ(t.node, b) << c.what;
        EXPECT_EQ(t.miss, c.miss) << c.what << ": " << sim::missName(t.miss);
        EXPECT_EQ(sim::findTappable(scene.get(), "btn_sound_on"), c.miss == TapMiss::None ? b : nullptr) << c.what;
        EXPECT_EQ(dumped("btn_sound_on").find(" touch=1") != std::string::npos, c.miss == TapMiss::None)
            << c.what << ": " << dumped("btn_sound_on");
    }
}

TEST_F(NodeTapTest, ANameNamesTheNodeATapWouldReach) {
    // The closed layer has the higher z, 3 against 1, so choosing the topmost match by order alone
    // would pick the wrong btn_close. A path such as settings/btn_close still leads to the hidden
    // one.
    qe::Node* closed = layer(3);
    closed->setName("settings");
    closed->setVisible(false);
    button(closed, "btn_close", 600, 1200);
    qe::Node* open = layer(1);
    open->setName("shop");
    qe::ui::Button* shopClose = button(open, "btn_close", 100, 1200);
    EXPECT_EQ(sim::findTappable(scene.get(), "btn_close"), shopClose) << "the hidden one above is passed over";
    EXPECT_EQ(sim::findTapTarget(scene.get(), "settings/btn_close").miss, TapMiss::Hidden);
    EXPECT_EQ(sim::findTapTarget(scene.get(), "btn_none").node, nullptr);
    EXPECT_EQ(sim::findTapTarget(scene.get(), "shop").node, nullptr) << "a plain node takes no tap";
    // The clipping parent cuts the button's centre away.
    auto* clip = qe::ui::Panel::create({200, 200});
    // Anchored at its corner with no position set, the panel covers 0 to 200 on both axes. The
    // button's centre at y 300 is on the screen but 100 above the panel's edge.
    clip->setAnchor({0, 0});
    clip->setClippingEnabled(true);
    scene->addChild(clip, 4);
    button(clip, "btn_item", 100, 300);
    EXPECT_EQ(sim::findTapTarget(scene.get(), "btn_item").miss, TapMiss::Hidden);
    EXPECT_EQ(sim::tapPoint(shopClose), qe::Vec2(100, 1200));
}

TEST_F(NodeTapTest, TheTallScreenReachesHigher) {
    qe::ui::Button* b = button(layer(0), "btn_top", 360, 1380);
    EXPECT_EQ(sim::findTapTarget(scene.get(), "btn_top").miss, TapMiss::OffScreen);
    // The button stays where it is: 1380 lies above a screen 1280 high but inside one 1440 high,
    // so the lookup must use the current design resolution.
    director().setDesignResolution(720, 1440, qe::FitPolicy::ExactFit);
    EXPECT_EQ(sim::findTappable(scene.get(), "btn_top"), b);
}

TEST_F(NodeTapTest, WaitForTakesANameAndAtMostSeconds) {
    sim::ScriptError error;
    auto steps = sim::parseScript("wait-for btn_play\nwait-for game_pass/btn_next 4.5\n", &error);
    ASSERT_TRUE(steps) << error.line << ": " << error.message;
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].kind, sim::ScriptStep::Kind::WaitFor);
    EXPECT_EQ((*steps)[0].name, "btn_play");
    EXPECT_DOUBLE_EQ((*steps)[0].seconds, sim::kWaitForDefault);
    EXPECT_EQ((*steps)[1].name, "game_pass/btn_next");
    EXPECT_DOUBLE_EQ((*steps)[1].seconds, 4.5);
    // In order: no name, an empty path part, negative seconds, a unit after the number, and one
    // argument too many. rfind with position 0 tests for a prefix, so the message may go on after
    // these words.
    for (const char* bad : {"wait-for", "wait-for a//b", "wait-for btn -1", "wait-for btn 2s", "wait-for btn 1 2"}) {
        EXPECT_FALSE(sim::parseScript(bad, &error)) << bad;
        EXPECT_EQ(error.message.rfind("'wait-for' takes a node name", 0), 0u) << bad << " -> " << error.message;
    }
}

}  // namespace
