/*
 * Checks which booster a won level opens, what its popup shows and what it pays out. win() stores
 * the level and opens a GamePassLayer, and the director's clock is then stepped because the popup
 * arrives some time after show(). The unlock state lives in stored flags and the booster counts in
 * the profile, both of which outlast a single win, so looping tests reset them for each case.
 * Watch rewards take a further path: a request, a raised flag, then a runTime() call that credits
 * the boosters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "core/HostBridge.h"
#include "engine/ui/Label.h"

namespace {

using namespace level_dialogs_test;
using qe::ui::TouchEventType;

// The order matters: tests name a booster by its index here (2 is fireball, 3 is lightning), and
// opened() reports in this order, so expected lists have to follow it.
const char* const kOpened[] = {"bOpenDeleteFiveBubble", "bOpenSparklingBlast", "bOpenFireball", "bOpenLightning",
                               "bOpenAdd3Bubbles"};

class BoosterUnlock : public LevelDialogsTest {
protected:
    // Both level keys are set one past the level won, so win(17) stores 18. The recorders are
    // cleared after attaching and before show(), which leaves only what the opening itself sends
    // and plays.
    GamePassLayer* win(int levelWon) {
        setInt("levelId", levelWon + 1);
        setInt("maxLevelId", levelWon + 1);
        dialog = attachKept<GamePassLayer>(&level, 2);
        host->clear();
        clearEffects();
        dialog->show(0, 2, 40, false);
        return dialog;
    }
    void alreadyOpen(std::initializer_list<int> which) {
        for (int i : which) OutroDefaultBool(kOpened[i], true);
    }
    std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (const char* key : kOpened)
            if (storedBool(key)) out.push_back(key);
        return out;
    }
    // Searches below the popup rather than the dialog's panel, so the clock has to be stepped past
    // the popup's start first.
    qe::Node* popupNode(const char* name) { return qe::findNode(dialog->unlockedPopup(), name); }
    // The one picture the popup shows, or "".
    std::string picture() {
        // Returns the first visible name in list order. Each name has to exist in the popup, since
        // the node found is dereferenced at once.
        for (const char* name :
             {"booster_super_sight", "booster_super_swap", "booster_parrot_bubble", "booster_color_bubble",
              "booster_anti_death", "booster_anti_dark_powers", "booster_anti_badboon", "booster_add_gold",
              "booster_delete_five_bubbles", "booster_sparkling_blast_bubbles", "booster_fireball_bubbles",
              "booster_lightning", "booster_add_3_bubbles"})
            if (popupNode(name)->isVisible()) return name;
        return "";
    }

    RecordingLevel level;
    GamePassLayer* dialog = nullptr;
};

TEST_F(BoosterUnlock, AWinOpensTheNextBoosterOfItsLevel) {
    struct Case {
        int levelWon;
        std::vector<int> before;
        std::vector<std::string> after;
        bool popup;
    };
    // "before" holds indices into kOpened, "after" the whole set of open flags, earlier ones
    // included. Winning 18 with fireball open adds lightning, while the same win with nothing open
    // adds fireball. Levels 70 and 90 open no flag yet still owe a popup, because they hand out a
    // booster instead.
    const Case cases[] = {
        {11, {}, {}, false},
        {17, {}, {"bOpenFireball"}, true},
        {18, {}, {"bOpenFireball"}, true},  // lightning waits for a win that opens nothing else
        {18, {2}, {"bOpenFireball", "bOpenLightning"}, true},
        {20, {2}, {"bOpenFireball"}, true},  // never lightning at 20
        {22, {2, 3}, {"bOpenFireball", "bOpenLightning", "bOpenAdd3Bubbles"}, true},
        {30, {}, {"bOpenDeleteFiveBubble", "bOpenSparklingBlast", "bOpenFireball"}, true},
        {70, {}, {}, true},
        {90, {}, {}, true},
        {31, {0, 1, 2, 3, 4}, {"bOpenDeleteFiveBubble", "bOpenSparklingBlast", "bOpenFireball", "bOpenLightning",
                                "bOpenAdd3Bubbles"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelWon);
        // The flags carry over from the previous case, so all five are closed before this case
        // opens its own.
        for (const char* key : kOpened) OutroDefaultBool(key, false);
        for (int i : c.before) OutroDefaultBool(kOpened[i], true);
        win(c.levelWon);
        EXPECT_EQ(opened(), c.after);
        EXPECT_EQ(dialog->unlockPopupDue(), c.popup);
        dialog->removeFromParent(false);
    }
}

TEST_F(BoosterUnlock, ThePopupComesWithTheStartStepAndShowsOnePicture) {
    struct Case {
        int levelWon;
        std::vector<int> before;
        std::string picture;
    };
    // Level 30 opens three flags at once; picture() then answers delete-five, which stands before
    // sparkling blast and fireball in its list. Level 20 shows a picture although it opens no
    // flag.
    const Case cases[] = {
        {17, {}, "booster_fireball_bubbles"},
        {18, {2}, "booster_lightning"},
        {20, {2, 3}, "booster_parrot_bubble"},
        {22, {2, 3}, "booster_add_3_bubbles"},
        {30, {}, "booster_delete_five_bubbles"},
        {17, {2}, ""},  // a replay: the popup, and nothing on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelWon);
        for (const char* key : kOpened) OutroDefaultBool(key, false);
        for (int i : c.before) OutroDefaultBool(kOpened[i], true);
        win(c.levelWon);
        // The two steps bracket the start: no popup at 0.68 s, a popup at 0.73 s.
        step(0.68);
        EXPECT_EQ(dialog->unlockedPopup(), nullptr);
        step(0.05);
        ASSERT_NE(dialog->unlockedPopup(), nullptr);
        EXPECT_EQ(dialog->unlockedPopup()->localZ(), 11);
        EXPECT_EQ(picture(), c.picture);
        EXPECT_FALSE(popupNode("booster_everyday_turntable")->isVisible());
        dialog->removeFromParent(false);
    }
}

TEST_F(BoosterUnlock, SomeWinsHandOutABooster) {
    // With all five flags open no win can open another, so the popups below come from the
    // handed-out boosters alone.
    alreadyOpen({0, 1, 2, 3, 4});
    struct Case {
        int levelWon;
        const char* picture;
        int colour, swap, badBoon, death;
    };
    for (const Case c : {Case{10, "booster_color_bubble", 1, 0, 0, 0}, Case{15, "booster_super_swap", 0, 1, 0, 0},
                         Case{70, "booster_anti_badboon", 0, 0, 1, 0}, Case{90, "booster_anti_death", 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.levelWon);
        // Setters and getters of one count have unlike names; both lists run in the order colour,
        // swap, badBoon, death. Zeroing all four first makes each expected number exactly what
        // this win gave.
        for (auto set : {&UserData::ErColorBubbleCount, &UserData::setSuperUsadoCount, &UserData::InvernoBadBoonCount,
                         &UserData::setToquioCount})
            (profile().*set)(0);
        win(c.levelWon);
        // 0.75 s lies just past the popup's start, so picture() has a popup to search.
        step(0.75);
        EXPECT_EQ(picture(), c.picture);
        EXPECT_EQ(profile().SeguroColorBubbleCount(), c.colour);
        EXPECT_EQ(profile().DoisSuperSwapCount(), c.swap);
        EXPECT_EQ(profile().getBadCoisaCount(), c.badBoon);
        EXPECT_EQ(profile().LesteDeathCount(), c.death);
        dialog->removeFromParent(false);
    }
}

TEST_F(BoosterUnlock, OkayClosesThePopupAndTheDialogStays) {
    win(17);
    step(1.5);
    qe::Node* sweet = popupNode("btn_sweet");
    host->clear();
    clearEffects();
    // The handler is called directly, so a disabled button alone would not stop the second call.
    // The single message 21 shows that the repeat does nothing.
    dialog->CuidadoBtnSweetIntroduzirTouch(sweet, TouchEventType::Ended);
    dialog->CuidadoBtnSweetIntroduzirTouch(sweet, TouchEventType::Ended);
    EXPECT_FALSE(enabled(sweet));
    EXPECT_EQ(messages(), std::vector<int>{21});
    step(0.34);
    EXPECT_EQ(dialog->unlockedPopup(), nullptr);
    EXPECT_FALSE(dialog->unlockPopupDue());
    EXPECT_TRUE(dialog->isVisible());
}

// The watch button's boosters come with the watched video, not with the request.
TEST_F(BoosterUnlock, WatchingAtTheColourLevelCreditsTwoMoreOnceWatched) {
    alreadyOpen({0, 1, 2, 3, 4});
    profile().ErColorBubbleCount(0);
    // Makes a video available before the dialog opens; the test without this call gets the "no
    // video" notice instead.
    videoReady();
    win(10);
    step(1.5);
    EXPECT_TRUE(popupNode("node_btn_watch")->isVisible());
    EXPECT_TRUE(popupNode("color_img")->isVisible());
    host->clear();
    dialog->onBtnWatchEmprestarLayerEmprestar(popupNode("btn_watch"), TouchEventType::Ended);
    // The vectors compare order too: 8 has to go out before 21.
    EXPECT_EQ(messages(), (std::vector<int>{8, 21}));
    EXPECT_EQ(statistics(), std::vector<std::string>{"watch_video_unlocked_taped"});
    // The request stays pending after the popup has gone, so the reward does not depend on the
    // popup still being there.
    EXPECT_TRUE(dialog->unlockVideoPending());
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 1);
    step(0.34);
    EXPECT_EQ(dialog->unlockedPopup(), nullptr);

    dialog->runTime();  // nothing watched yet
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 1);
    // Raises the flag that runTime() looks at. The win gave 1 and the video gives 2, hence 3.
    videoWatched();
    dialog->runTime();
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 3);
    EXPECT_FALSE(isVideoAdivinhar());
    videoWatched();
    dialog->runTime();  // a second report pays nothing more
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 3);
}

TEST_F(BoosterUnlock, WithoutAVideoTheNoticeOpensAndThePopupStays) {
    alreadyOpen({0, 1, 2, 3, 4});
    // No videoReady() here, so the request is turned down: the level is told "no video" and
    // nothing is left pending.
    win(15);
    step(1.5);
    dialog->onBtnWatchEmprestarLayerEmprestar(popupNode("btn_watch"), TouchEventType::Ended);
    EXPECT_EQ(level.calls, std::vector<std::string>{"no video"});
    // Longer than the 0.34 s in which a closing popup disappears, so a popup still present was not
    // closing.
    step(0.5);
    EXPECT_NE(dialog->unlockedPopup(), nullptr);
    EXPECT_FALSE(dialog->unlockVideoPending());
}

TEST_F(BoosterUnlock, WinsWithNothingMoreToGiveShowNoWatchButton) {
    win(17);
    step(1.5);
    // Level 17 opens fireball through its flag and has no extra to offer for a video, so the watch
    // node stays hidden and the close button serves as the way out.
    EXPECT_FALSE(popupNode("node_btn_watch")->isVisible());
    EXPECT_TRUE(popupNode("btn_close")->isVisible());
    dialog->onBtnCloseUnlockedEstanoiteHoje(popupNode("btn_close"), TouchEventType::Ended);
    step(0.34);
    EXPECT_EQ(dialog->unlockedPopup(), nullptr);
}

}  // namespace
