/*
 * Tests the pre-level dialog as a whole: its look for a given level, the ways into the level, the
 * two video offers, closing and reopening, and bought boosters reaching the stock. Helpers create
 * a hidden dialog on the scene, hand it a recording home and show it for a level and a number of
 * lives. Play leads through a lives check either to a scene change or to a call on the home.
 * Videos are asked for by a tap, reported through shared flags and paid out by updateTime(), so
 * that order must be kept.
 */
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "level/HardLevels.h"

namespace {

using namespace level_dialogs_test;
using qe::ui::TouchEventType;

// Unlike the booster bar's fixture, openAt() here makes a new dialog each time. Tests that loop
// over cases therefore remove the old one before the next pass.
class PreLevel : public LevelDialogsTest {
protected:
    // The home scene's way: a dialog for this scene at drawing order 3, hidden, reset.
    LakePlayLayer* attach() {
        dialog = LakePlayLayer::create();
        scene->addChild(dialog, 3);
        dialog->setVisible(false);
        dialog->InitActAction();
        dialog->setOwner(&home);
        return dialog;
    }
    // The opened level is also the highest one reached. Settings are written before the dialog is
    // created and shown, so all of its set-up sees the same values.
    LakePlayLayer* openAt(int level, int lives = 5) {
        setInt("levelId", level);
        setInt("maxLevelId", level);
        setInt("livesNum", lives);
        attach();
        dialog->show(false, false);
        return dialog;
    }
    qe::Node* node(std::string_view path) { return qe::findNode(dialog->panel(), path); }
    std::string text(std::string_view path) { return qe::nodeAt<qe::ui::Label>(dialog->panel(), path)->text(); }
    // The dialog has two Play buttons. This one belongs to the plain layout, rowPlay() to the row
    // with the video offer, and one layout is visible at a time.
    qe::Node* plainPlay() { return node("node_btn_play/btn_play"); }
    qe::Node* rowPlay() { return node("btn_free_booster/btn_play"); }
    RecordingHome home;
    LakePlayLayer* dialog = nullptr;
};

TEST_F(PreLevel, OpensForTheLevelAndLoopsAfterItsOpeningFrames) {
    openAt(12);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(messages(), std::vector<int>{20});
    EXPECT_EQ(statistics(), std::vector<std::string>{"game_target_dialog_open"});
    // Level indexes count from 0, so index 12 is shown as 13.
    EXPECT_EQ(text("level_id"), "13");
    EXPECT_EQ(text("tx_save_all_the_birds"), "Save all the cats.");
    EXPECT_EQ(text("node_btn_play/btn_play/tx_play"), "Play");
    auto* title = qe::nodeAt<qe::ui::Label>(dialog->panel(), "tx_level");
    const qe::Size measured = title->contentSize();
    // The title is scaled to fit a box of 200 by 59, and the tighter side decides. A measured size
    // of 400 by 59 would give min(0.5, 1) = 0.5. Nothing caps the scale at 1, so a small title
    // grows.
    EXPECT_FLOAT_EQ(title->scale(), std::min(200.f / measured.width, 59.f / measured.height));
    EXPECT_TRUE(shown(plainPlay()));
    EXPECT_FALSE(node("btn_free_booster")->isVisible());
    EXPECT_TRUE(node("menu_bg")->isVisible());
    EXPECT_FALSE(node("hard_ani")->isVisible());

    frames(7);
    EXPECT_EQ(effects(), std::vector<std::string>{kOpen});
    // 67 frames have now run in total, which takes the timeline beyond frame 65 and into its loop.
    frames(60);  // past frame 65: the idle loop runs
    EXPECT_TRUE(dialog->timeline()->isLooping());
    EXPECT_EQ(dialog->timeline()->rangeStart(), 65);
    EXPECT_EQ(dialog->timeline()->rangeEnd(), 215);
    EXPECT_EQ(dialog->panel()->position(), (qe::Vec2{360, 640}));
}

TEST_F(PreLevel, HeaderFollowsTheLevelIndex) {
    struct Case {
        int level;
        const char* number;
        float titleX;
        bool levelBox;
        const char* boxCount;
        bool maskDecoration;
    };
    // The title moves left as the shown number gains digits: -21.08 for one, -29.08 for two and
    // -36.08 for three. The level box counts down to index 10, so index 8 shows 10 - 8 = 2, and
    // from index 10 on it is hidden. The mask decoration begins at index 12.
    const Case cases[] = {
        {5, "6", -21.08f, true, "5", false},   {8, "9", -21.08f, true, "2", false},
        {9, "10", -29.08f, true, "1", false},  {10, "11", -29.08f, false, "", false},
        {11, "12", -29.08f, false, "", false}, {12, "13", -29.08f, false, "", true},
        {98, "99", -29.08f, false, "", true},  {99, "100", -36.08f, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        openAt(c.level);
        EXPECT_EQ(text("level_id"), c.number);
        EXPECT_FLOAT_EQ(node("tx_level")->position().x, c.titleX);
        // The number keeps a fixed distance from the title, so both shift together.
        EXPECT_FLOAT_EQ(node("level_id")->position().x, c.titleX + 103.37f);
        EXPECT_EQ(node("node_treasure/node_treasure_/node_level_box")->isVisible(), c.levelBox);
        // The count is read just where the box is on show.
        if (c.levelBox) {
            EXPECT_EQ(qe::nodeAt<qe::ui::AtlasLabel>(dialog->panel(), "node_level_box/num")->text(), c.boxCount);
        }
        EXPECT_EQ(dialog->offerSkeleton()->scale(), c.levelBox ? 0.86f : 0.88f);
        EXPECT_EQ(node("node_mask_ani")->isVisible(), c.maskDecoration);
        dialog->removeFromParent();
    }
}

TEST_F(PreLevel, HardLevelsWearTheHardLookOutsideTheDailyChallenge) {
    EXPECT_EQ(std::count(hardLevelFlags.begin(), hardLevelFlags.end(), 1), 50);
    EXPECT_TRUE(isHardLevel(15));
    EXPECT_TRUE(isHardLevel(293));
    EXPECT_FALSE(isHardLevel(16));
    // Indexes outside the flagged levels, including a negative one, answer false.
    EXPECT_FALSE(isHardLevel(-1));
    EXPECT_FALSE(isHardLevel(840));

    openAt(15);
    for (const char* hard : {"menu_bg_hard", "hard_ani", "ui_top_hard"}) EXPECT_TRUE(node(hard)->isVisible()) << hard;
    EXPECT_FALSE(node("menu_bg")->isVisible());
    dialog->removeFromParent();

    // The level is the same as above, so the ordinary look can come from the daily challenge
    // setting alone.
    OutroDefaultBool("bDailychallenge", true);
    openAt(15);
    EXPECT_TRUE(node("menu_bg")->isVisible());
    EXPECT_FALSE(node("hard_ani")->isVisible());
}

TEST_F(PreLevel, VideoRowFromLevelTwentyWhenAVideoIsReady) {
    struct Case {
        int level;
        bool ready;
        bool newPlay;
        bool row;
        bool addBubble;
    };
    // The row needs both level index 20 and a ready video: 19 with a video and 20 without one keep
    // the plain layout. The new-play setting then picks which video button the row offers.
    const Case cases[] = {
        {19, true, false, false, false},
        {20, false, false, false, false},
        {20, true, false, true, false},
        {20, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " ready " << c.ready << " new play " << c.newPlay);
        g_bVideoReady = c.ready;
        OutroDefaultBool("bNewBtnPlay", c.newPlay);
        openAt(c.level);
        EXPECT_EQ(node("btn_free_booster")->isVisible(), c.row);
        EXPECT_EQ(node("node_btn_play")->isVisible(), !c.row);
        // The row makes the background 30 taller, 939 against 909. The skull buttons move up by
        // 358 and the skull is drawn smaller to go with it.
        EXPECT_EQ(node("menu_bg")->contentSize(), c.row ? (qe::Size{673, 939}) : (qe::Size{673, 909}));
        EXPECT_EQ(node("hard_ani/btn_hard_ani_l")->position(),
                  c.row ? (qe::Vec2{-270.f, 100.02f}) : (qe::Vec2{-270.f, -257.98f}));
        EXPECT_FLOAT_EQ(dialog->leftSkull()->scale(), c.row ? 0.85f : 1.34f);
        if (c.row) {
            EXPECT_EQ(node("btn_play_booster")->isVisible(), !c.addBubble);
            EXPECT_EQ(node("btn_free_booster/btn_add_bubble")->isVisible(), c.addBubble);
            EXPECT_TRUE(dialog->rowTimeline()->isLooping());
            EXPECT_EQ(dialog->rowTimeline()->rangeEnd(), 63);
        }
        dialog->removeFromParent();
    }
}

TEST_F(PreLevel, PlayWithALifeStartsTheLevelThroughTheLoadingScene) {
    openAt(7);
    // The tap below is sent to the button's position on screen, so the panel must have arrived
    // there.
    frames(30);  // the panel has dropped in
    host->clear();
    clearEffects();
    tapMiddleOf(plainPlay());
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_EQ(messages(), (std::vector<int>{21, 20008}));
    EXPECT_EQ(statistics(), std::vector<std::string>{"game_target_play_taped"});
    EXPECT_EQ(home.calls, std::vector<std::string>{"stop schedule"});
    // Both Play buttons are switched off, so a further tap cannot start the level a second time.
    EXPECT_FALSE(enabled(plainPlay()));
    EXPECT_FALSE(enabled(rowPlay()));
    // The loading scene takes over on the next frame, so its target is read after that.
    frames(1);
    EXPECT_EQ(loadingTarget(), TARGET_SCENE_LEVEL);
}

TEST_F(PreLevel, PlayWithoutLivesOpensTheBuyLivesDialogUnlessLivesAreUnlimited) {
    // Covers each side of the unlimited range: types 2 to 5 enter with no lives, while 0, 1 and 6
    // are sent to buy some.
    for (int livesType : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(livesType);
        home.calls.clear();
        FormatoDefaultInt("lives_type", livesType);
        openAt(7, 0);
        host->clear();
        // Calls the handler directly, because the panel has not dropped in yet and a tap by
        // position would miss.
        dialog->onClubePlayTouch(plainPlay(), TouchEventType::Ended);
        EXPECT_EQ(messages(), (std::vector<int>{21, 20008}));
        const bool unlimited = livesType >= 2 && livesType <= 5;
        EXPECT_EQ(home.calls, unlimited ? std::vector<std::string>{"stop schedule"}
                                        : std::vector<std::string>{"buy lives dialog"});
        // Play stays enabled behind the buy-lives dialog and is disabled just when the level is
        // really being entered.
        EXPECT_EQ(enabled(plainPlay()), !unlimited);
        dialog->removeFromParent();
        if (unlimited) {
            frames(1);
            EXPECT_EQ(loadingTarget(), TARGET_SCENE_LEVEL);
            // Entering the level has replaced the test's scene. A new one is put in place so that
            // the next case has somewhere to attach its dialog.
            scene = qe::Scene::create();
            qe::Director::instance().replaceScene(scene);
            frames(1);
        }
    }
}

// Unlimited lives are "lives_type" 2 to 5 for the add-two-shots video as for Play.
TEST_F(PreLevel, AddTwoShotsVideoChecksLivesLikePlay) {
    struct Case {
        int livesType;
        int lives;
        bool asksVideo;
    };
    // Only the first case has neither a life nor an unlimited type. One life is enough with type
    // 0, and types 4 and 5 pass with none.
    for (const Case c : {Case{0, 0, false}, Case{0, 1, true}, Case{4, 0, true}, Case{5, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "lives_type " << c.livesType << " lives " << c.lives);
        home.calls.clear();
        FormatoDefaultInt("lives_type", c.livesType);
        OutroDefaultBool("bNewBtnPlay", true);
        videoReady();
        openAt(20, c.lives);
        host->clear();
        dialog->onTeatroAdd2ReunirTouch(nullptr, TouchEventType::Ended);
        if (c.asksVideo) {
            // The first two messages go out in both outcomes, and the third comes when the video
            // is asked for. This request adds no event, unlike the free-booster video.
            EXPECT_EQ(messages(), (std::vector<int>{21, 20021, 8}));
            EXPECT_EQ(statistics(), std::vector<std::string>{"watch_video_add_2_bubble_taped"});
            EXPECT_TRUE(events().empty());
            EXPECT_EQ(g_requestVideoType.load(), 20);
            EXPECT_TRUE(dialog->addTwoVideoPending());
            EXPECT_TRUE(home.calls.empty());
        } else {
            EXPECT_EQ(messages(), (std::vector<int>{21, 20021}));
            EXPECT_EQ(home.calls, std::vector<std::string>{"buy lives dialog"});
            EXPECT_FALSE(dialog->addTwoVideoPending());
        }
        dialog->removeFromParent();
    }
}

TEST_F(PreLevel, WatchedAddTwoShotsVideoEntersTheLevelWithTwoMoreShots) {
    OutroDefaultBool("bNewBtnPlay", true);
    videoReady();
    openAt(20);
    dialog->onTeatroAdd2ReunirTouch(nullptr, TouchEventType::Ended);
    home.calls.clear();
    videoWatched();
    // The report waits in a flag until this update, which clears it, ends the request and stores
    // the extra shots.
    dialog->updateTime(1.f / 60);
    EXPECT_FALSE(g_bVideoWatched.load());
    EXPECT_FALSE(dialog->addTwoVideoPending());
    EXPECT_TRUE(storedBool("bUsePlayAddBubble"));
    EXPECT_TRUE(storedBool("bAdd2Bubble"));
    EXPECT_FALSE(enabled(rowPlay()));
    EXPECT_FALSE(enabled(node("btn_free_booster/btn_add_bubble")));
    EXPECT_TRUE(home.calls.empty());  // the home scene keeps its update through the fade
    // The level is entered directly here, so its own scene is running after one frame and no
    // loading target has been set.
    frames(1);
    EXPECT_EQ(runningSceneName(), "GameBadCheer");
    EXPECT_EQ(loadingTarget(), 0);
}

TEST_F(PreLevel, WatchedFreeBoosterVideoStartsTheLevelWithAGiftEvenWithoutLives) {
    videoReady();
    // Opened with no lives on purpose: this offer has no lives check, so the video is requested
    // and later leads into the level.
    openAt(20, 0);
    host->clear();
    dialog->onBtnComecoFlorescerTouch(nullptr, TouchEventType::Ended);
    EXPECT_EQ(messages(), std::vector<int>{8});
    EXPECT_EQ(statistics(), std::vector<std::string>{"free_booster_video_watch_taped"});
    EXPECT_EQ(events(), std::vector<std::string>{"request_video_ad"});
    // The value sent to the host is the request type 22 followed directly by the name of the
    // offer.
    EXPECT_EQ(host->calls().back().value, "22play_free_booster");
    EXPECT_EQ(g_requestVideoType.load(), 22);

    // Starting from 2 makes it visible that the counter is raised by one and not simply set.
    FormatoDefaultInt("play_show_free_booster_times", 2);
    videoWatched();
    dialog->updateTime(1.f / 60);
    // This marks the gift for the level. Opening the dialog sets it back to 0, so it must be
    // written after show().
    EXPECT_EQ(storedInt("bPlayWatchGetGift"), -1);
    EXPECT_EQ(storedInt("play_show_free_booster_times"), 3);
    EXPECT_FALSE(enabled(node("btn_free_booster/btn_play_booster")));
    EXPECT_EQ(home.calls, std::vector<std::string>{"stop schedule"});
    frames(1);
    EXPECT_EQ(loadingTarget(), TARGET_SCENE_LEVEL);
}

TEST_F(PreLevel, WithoutAVideoThePlayVideosShowTheNotice) {
    OutroDefaultBool("bNewBtnPlay", false);
    openAt(20);
    // No video is ready, so each handler goes to the home's notice and leaves no request pending
    // that a later report could pay.
    dialog->onBtnComecoFlorescerTouch(nullptr, TouchEventType::Ended);
    dialog->onTeatroAdd2ReunirTouch(nullptr, TouchEventType::Ended);
    EXPECT_EQ(home.calls, (std::vector<std::string>{"no video 0", "no video 0"}));
    EXPECT_FALSE(dialog->addTwoVideoPending());
    EXPECT_FALSE(dialog->freeBoosterVideoPending());
}

TEST_F(PreLevel, ClosingKeepsTheAddTwoRequestAndDropsTheFreeBoosterRequest) {
    OutroDefaultBool("bNewBtnPlay", true);
    videoReady();
    openAt(20);
    dialog->onTeatroAdd2ReunirTouch(nullptr, TouchEventType::Ended);
    // Both requests are now open at once, so closing has to treat them differently within one
    // call.
    dialog->onBtnComecoFlorescerTouch(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(dialog->freeBoosterVideoPending());
    dialog->ComecarGamePlayCairoAni();
    EXPECT_TRUE(dialog->addTwoVideoPending());
    EXPECT_FALSE(dialog->freeBoosterVideoPending());
    frames(30);

    // Showing the dialog again does not drop the kept request either, so a video watched after the
    // close still brings its two shots.
    dialog->show(false, false);
    videoWatched();
    dialog->updateTime(1.f / 60);
    EXPECT_TRUE(storedBool("bAdd2Bubble"));
}

TEST_F(PreLevel, AWatchedVideoWithNothingPendingIsOnlyCleared) {
    openAt(20);
    videoWatched();
    dialog->updateTime(1.f / 60);
    EXPECT_FALSE(g_bVideoWatched.load());
    EXPECT_FALSE(storedBool("bAdd2Bubble"));
    EXPECT_EQ(storedInt("bPlayWatchGetGift"), 0);
    // A wrongly started level would replace the scene within this frame, so the test's own scene
    // must still be running after it.
    frames(1);
    EXPECT_EQ(runningSceneName(), "test");
}

TEST_F(PreLevel, CloseTakesThePanelOutOfViewAndGivesThePromotionBack) {
    openAt(7);
    // Well past the opening, so the close has to break off the idle loop.
    frames(90);
    host->clear();
    clearEffects();
    tapMiddleOf(node("btn_close"));
    EXPECT_FALSE(enabled(node("btn_close")));
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(messages(), std::vector<int>{21});
    // 19 frames are about 0.317 s, short of 1/3 s, and 21 are 0.35 s. The home is told between the
    // two, together with the closing sound.
    frames(19);
    EXPECT_TRUE(home.calls.empty());
    frames(2);  // 1/3 s
    EXPECT_EQ(home.calls, std::vector<std::string>{"hide promotion"});
    EXPECT_EQ(effects(), (std::vector<std::string>{kClick, kClose}));
    frames(5);
    // The closing animation has come to rest on its last frame, which leaves the panel out of
    // view.
    EXPECT_EQ(dialog->timeline()->currentFrame(), 284);
    EXPECT_TRUE(dialog->isVisible());  // the dialog stays; its panel has gone
    EXPECT_FALSE(shown(dialog->panel()));
    EXPECT_FALSE(shown(plainPlay()));
    EXPECT_FALSE(qe::findNode(dialog, "dim")->isVisible());

    // Reopening must undo the close: bring the panel back and enable the close button that the tap
    // had disabled.
    dialog->show(false, false);  // the same home scene opens it again
    frames(40);
    EXPECT_TRUE(shown(plainPlay()));
    EXPECT_TRUE(enabled(node("btn_close")));
}

TEST_F(PreLevel, DisabledByTheArrivalSchedulerUntilTheNextOpening) {
    videoReady();
    openAt(20);
    // Disables the buttons of both layouts, hidden ones included, so a change of layout could not
    // leave one usable. The following show() enables them all again.
    dialog->FrasePlayLayerFrustradoDisable();
    for (const char* path : {"btn_close", "node_btn_play/btn_play", "btn_free_booster/btn_play", "btn_play_booster"})
        EXPECT_FALSE(enabled(node(path))) << path;
    dialog->show(false, false);
    for (const char* path : {"btn_close", "node_btn_play/btn_play", "btn_free_booster/btn_play", "btn_play_booster"})
        EXPECT_TRUE(enabled(node(path))) << path;
}

TEST_F(PreLevel, SkullButtonsTintTheirSkullAndPlayItsTouch) {
    openAt(15);
    // The opening animation of the skulls must be over, otherwise a touch animation would still be
    // waiting behind it.
    frames(21);  // the skulls of the hard level have opened
    qe::Node* left = node("hard_ani/btn_hard_ani_l");
    dialog->onBtnRecusarLogoImenso(left, TouchEventType::Began);
    EXPECT_EQ(left->color(), (qe::Color3{213, 213, 213}));
    EXPECT_EQ(dialog->leftSkull()->color(), (qe::Color3{213, 213, 213}));
    // A cancelled touch turns the button white again but leaves the skull tinted. A finished touch
    // clears the skull as well.
    dialog->onBtnRecusarLogoImenso(left, TouchEventType::Cancelled);
    EXPECT_EQ(left->color(), (qe::Color3{255, 255, 255}));
    EXPECT_EQ(dialog->leftSkull()->color(), (qe::Color3{213, 213, 213}));

    clearEffects();
    dialog->onBtnRecusarLogoImenso(left, TouchEventType::Ended);
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_EQ(dialog->leftSkull()->color(), (qe::Color3{255, 255, 255}));
    // The touch animation may already be playing or still be queued. The comparison adds 1 when it
    // plays, so the sum is 1 in both situations and 2 if it were started twice.
    EXPECT_EQ(dialog->leftSkull()->queuedCount(0) + (dialog->leftSkull()->animationOn(0) == "touch_l"), 1u);

    qe::Node* right = node("hard_ani/btn_hard_ani_r");
    dialog->onBtnRecusarLogoImenso(right, TouchEventType::Ended);
    // The right skull is still opening, so its touch animation waits in the queue and starts after
    // "open_r" has ended.
    EXPECT_EQ(dialog->rightSkull()->animationOn(0), "open_r");
    frames(60);  // "open_r" has played once
    EXPECT_EQ(dialog->rightSkull()->animationOn(0), "touch_r");
}

TEST_F(PreLevel, BoostersBoughtInTheDialogReachTheStock) {
    struct Case {
        int pack;
        int added;
    };
    // Packs 1, 2 and 3 add 10, 3 and 1 of either booster. A pack number without an amount, here 4,
    // adds nothing.
    for (const Case c : {Case{1, 10}, Case{2, 3}, Case{3, 1}, Case{4, 0}}) {
        SCOPED_TRACE(c.pack);
        openAt(7);
        profile().setSuperUsadoCount(2);
        profile().OrelhaLightningCount(-3);  // a damaged stock counts from 0
        dialog->updatePlayReunirState(BUY_TOOL_SUPER_SWAP, c.pack);
        dialog->updatePlayReunirState(BUY_TOOL_PLAY_LIGHTNING, c.pack);
        EXPECT_EQ(profile().DoisSuperSwapCount(), 2 + c.added);
        // A negative stock is treated as 0 before adding: pack 1 turns -3 into 10, not 7.
        EXPECT_EQ(profile().getLightningFilho(), c.added);
        dialog->removeFromParent();
    }
    const int parrots = profile().ColherParrotCount();
    dialog->updatePlayReunirState(BUY_TOOL_PARROT_BUBBLE, 1);
    EXPECT_EQ(profile().ColherParrotCount(), parrots);
}

}  // namespace
