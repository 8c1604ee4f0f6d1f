// The ready-go announcement, the step after it, and the start gift box.
#include "../scene/SceneFixture.h"

namespace scene_test {
namespace {

// Checks the stretch between entering a level and free play: how long the announcement runs, which
// guide follows it and what the start gift box gives. Tests enter through announce and, where they
// need the next step, wait until the announcement is over. The guide and gift tests store their
// values before entering, because that next step both depends on them and writes them back.
class PanelIntro : public SceneTest {
protected:
    // Returns while the announcement is still running, so the caller chooses to touch during it or
    // to wait it out. The board record is not replaced here; a test that enters several levels
    // must do that itself.
    GameBadCheer* announce(int level) {
        simpleLevel(2, 10, 2);
        GameBadCheer* scene = enterFixture(level);
        EXPECT_TRUE(runUntil([&] { return scene->panel()->introRunning(); }, 20));
        return scene;
    }
};

// The first touch on the board shortens the announcement; later touches only answer busy.
TEST_F(PanelIntro, ATouchDuringTheAnnouncementShortensItOnce) {
    GameBadCheer* level = announce(12);
    fire({0, 1});
    EXPECT_FALSE(level->board()->shot.shotFlying);
    run(0.5);
    // If this touch started the shortened wait again, the announcement would last until 0.5 + 0.8
    // = 1.3 s and still be running at the check 0.9 s after the first touch.
    fire({0, 1});
    EXPECT_TRUE(level->panel()->introRunning());
    run(0.4);  // 0.8 s after the first touch instead of 2.7 s after the start
    EXPECT_FALSE(level->panel()->introRunning());
    EXPECT_TRUE(level->panel()->levelClockRunning());
}

TEST_F(PanelIntro, WithoutPreLevelBoostersTheNextStepFollowsAtOnce) {
    GameBadCheer* level = announce(12);
    EXPECT_FLOAT_EQ(level->panel()->getShowGiftdelayConcorrencia(), 0.f);
    // The delay follows the stored flags at each call, so setting them after the level was entered
    // is enough to change the answer.
    OutroDefaultBool("bUseSight", true);
    OutroDefaultBool("btn_lightning_free", true);
    OutroDefaultBool("bUsePlayAddBubble", true);
    EXPECT_NEAR(level->panel()->getShowGiftdelayConcorrencia(), 9.03f, 1e-4);
}

// Which guide follows the announcement, by level and by what was shown before.
TEST_F(PanelIntro, TheGuideAfterTheAnnouncementIsChosenByLevel) {
    struct Case {
        int level;
        int tipsBefore, playBefore;
        int tipsAfter, playAfter;
    };
    // An index equal to the level means its guide was already shown. Level 2 with tips at -1
    // therefore stores 2, level 3 moves the play index from 1 to 3, and level 4 has no guide and
    // leaves both at -1.
    for (const Case c : {Case{0, -1, 0, -1, 0}, Case{2, -1, -1, 2, -1}, Case{2, 2, -1, 2, -1}, Case{11, 11, -1, 11, -1},
                         Case{3, -1, 1, -1, 3}, Case{3, -1, 3, -1, 3}, Case{4, -1, -1, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        FormatoDefaultInt("showTipsGuideIndex_", c.tipsBefore);
        FormatoDefaultInt("showPlayGuideIndex_", c.playBefore);
        GameBadCheer* level = announce(c.level);
        ASSERT_TRUE(runUntil([&] { return !level->panel()->introRunning(); }, 10));
        run(0.1);
        EXPECT_EQ(getExpressaoInt("showTipsGuideIndex_", -1), c.tipsAfter);
        EXPECT_EQ(getExpressaoInt("showPlayGuideIndex_", -1), c.playAfter);
    }
}

TEST_F(PanelIntro, TheGiftBoxOpensOnceAndItsThreeShotsReachTheBoard) {
    FormatoDefaultInt("bPlayWatchGetGift", 4);
    GameBadCheer* level = announce(12);
    ASSERT_TRUE(runUntil([&] { return !level->panel()->introRunning(); }, 10));
    run(0.1);
    qe::Node* box = node(level, "btn_open_box_catch");
    ASSERT_TRUE(box->isVisible());
    // The stored value is used up when the box appears, before any tap on it.
    EXPECT_EQ(getExpressaoInt("bPlayWatchGetGift", -1), 0);
    const int shots = level->board()->getRemainingBubbleCount();
    tap(box);
    EXPECT_FALSE(level->boardTakesTouch());  // the gift is under way
    // The second tap must not give a second gift: the count below ends at shots + 3, not shots +
    // 6.
    tap(box);
    run(3.0);
    EXPECT_FALSE(box->isVisible());
    run(1.5);
    EXPECT_EQ(level->board()->getRemainingBubbleCount(), shots + 3);
    EXPECT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 3));
}

TEST_F(PanelIntro, AColourBubbleGiftCountsAtTheTap) {
    OutroDefaultBool("bWatchGetGift", true);
    GameBadCheer* level = announce(12);
    ASSERT_TRUE(runUntil([&] { return node(level, "btn_open_box_catch")->isVisible(); }, 10));
    // With a fallback of 1 this passes only if the flag was really written back as false.
    EXPECT_FALSE(getDefaultAtuacao("bWatchGetGift", 1) != 0);
    const int colour = profile().SeguroColorBubbleCount();
    tap(node(level, "btn_open_box_catch"));
    // No time passes between the tap and this check, so the stock has to grow within the tap
    // itself, not when the box has finished opening.
    EXPECT_EQ(profile().SeguroColorBubbleCount(), colour + 1);
}

}  // namespace
}  // namespace scene_test
