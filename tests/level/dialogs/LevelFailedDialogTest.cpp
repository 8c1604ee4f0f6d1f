/*
 * Opens the level-failed dialog on a recording level and checks its life icons, its opening and
 * the two ways out of it. The lose() helper writes the life settings before it attaches and shows
 * the dialog, so they are in place at whatever point the dialog reads them. The tests then run
 * frames, tap buttons by position and read the outcome from stored settings, sent messages and the
 * calls the level recorded. Frame counts matter throughout, because the opening, the scene change
 * and the delayed leave each need time to pass.
 */
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "core/LocalClock.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"

namespace {

using namespace level_dialogs_test;
using qe::ui::TouchEventType;

class LevelFailed : public LevelDialogsTest {
protected:
    // Attached at order 2 and shown, as the level scene does.
    BreatheLoseLayer* lose(int lives, int cap = 5) {
        setInt("livesNum", lives);
        setInt("maxLivesNum", cap);
        dialog = attachKept<BreatheLoseLayer>(&level, 2);
        // Drops what attaching has recorded, so a test sees the messages and effects from show()
        // onwards.
        host->clear();
        clearEffects();
        dialog->show(0);
        return dialog;
    }
    qe::Node* node(std::string_view path) { return qe::findNode(dialog->panel(), path); }

    RecordingLevel level;
    BreatheLoseLayer* dialog = nullptr;
};

TEST_F(LevelFailed, LifeIconsShowTheLivesLeftAndTheOneJustLost) {
    struct Case {
        int lives;
        int full;
        int lost;  // 1-based, 0 for none
    };
    // With 3 lives, icons 0 to 2 are full and icon 3 is the lost one, since 3 + 1 equals 4. From 5
    // lives up no icon is marked lost, and 7 lives still fill 5. The cap of 7 keeps that last case
    // within the maximum.
    for (const Case c : {Case{0, 0, 1}, Case{3, 3, 4}, Case{4, 4, 5}, Case{5, 5, 0}, Case{7, 5, 0}}) {
        SCOPED_TRACE(c.lives);
        lose(c.lives, 7);
        for (int i = 0; i < BreatheLoseLayer::kLifeIcons; ++i) {
            EXPECT_EQ(dialog->fullLife(i)->isVisible(), i < c.full) << i;
            EXPECT_EQ(dialog->lostLife(i)->isVisible(), i + 1 == c.lost) << i;
        }
        dialog->removeFromParent(false);
    }
}

TEST_F(LevelFailed, OpensWithItsTextsAndLoopsTheReplayButton) {
    lose(3);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog->panel(), "tx_title")->text(), "Level failed");
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog->panel(), "tx_failed_indro")->text(), "You failed to save all the babies");
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog->panel(), "btn_replay/tx_replay")->text(), "Retry");
    EXPECT_EQ(dialog->failureAnimation()->parent(), node("spine_ani_pos"));
    // 45 frames carry the timeline past frame 40, where the looping range begins.
    frames(45);
    EXPECT_EQ(dialog->failureAnimation()->animationOn(1), "animation");
    EXPECT_TRUE(dialog->timeline()->isLooping());
    EXPECT_EQ(dialog->timeline()->rangeStart(), 40);
    EXPECT_EQ(dialog->timeline()->rangeEnd(), 100);
    EXPECT_TRUE(shown(node("btn_replay")));
    EXPECT_TRUE(messages().empty());  // the level scene sends the opening messages
}

TEST_F(LevelFailed, CloseReturnsHomeLeavingTheLivesAlone) {
    // An arbitrary value that closing must leave as it is, which shows that the refill clock was
    // not restarted.
    profile().setPrimeiroTime(1234);
    lose(3);
    // The tap goes by position, so the opening has to bring the button into place first.
    frames(40);
    tapMiddleOf(node("btn_close"));
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_EQ(gameBackType, 2);
    EXPECT_FALSE(enabled(node("btn_close")));
    EXPECT_EQ(messages(), std::vector<int>{21});
    EXPECT_EQ(level.calls, std::vector<std::string>{"stop schedule"});
    EXPECT_EQ(profile().getChuvosoNum(), 3);
    EXPECT_EQ(profile().getOldTelegrafo(), 1234);
    EXPECT_EQ(dialog->timeline()->rangeStart(), 262);
    frames(1);
    EXPECT_EQ(loadingTarget(), TARGET_SCENE_HOME);
}

TEST_F(LevelFailed, ReplayRefillsOrRestartsTheRefillClockThenLeaves) {
    struct Case {
        int livesType;
        int lives;
        int livesAfter;
        bool clockRestarts;
    };
    // Types 2, 3 and 5 fill the lives up to the cap of 5 and leave the clock alone. Types 0 and 1
    // keep the lives. There the clock restarts at 4 of 5, one below the cap, while at 3 of 5 the
    // old value 77 stays.
    const Case cases[] = {
        {3, 2, 5, false}, {2, 0, 5, false}, {5, 4, 5, false},
        {0, 4, 4, true},  {0, 3, 3, false}, {1, 4, 4, true},
    };
    // Read once for all the cases, which holds as long as running frames does not move the local
    // clock.
    const int now = getAllNao();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives_type " << c.livesType << " lives " << c.lives);
        level.calls.clear();
        FormatoDefaultInt("lives_type", c.livesType);
        profile().setPrimeiroTime(77);
        lose(c.lives);
        frames(40);
        tapMiddleOf(node("btn_replay"));
        EXPECT_FALSE(enabled(node("btn_replay")));
        EXPECT_EQ(messages(), std::vector<int>{21});
        EXPECT_EQ(profile().getChuvosoNum(), c.livesAfter);
        EXPECT_EQ(profile().getOldTelegrafo(), c.clockRestarts ? now : 77);
        // 29 frames at 60 a second are about 0.48 s, just short of the delay, and the two frames
        // after them pass it. A leave that came too early would already show in the calls here.
        frames(29);
        EXPECT_TRUE(level.calls.empty());
        frames(2);  // 0.5 s
        EXPECT_EQ(level.calls, std::vector<std::string>{"leave level"});
        EXPECT_EQ(dialog->owner(), nullptr);
        dialog->removeFromParent(false);
    }
}

}  // namespace
