/*
 * Checks the booster bar of the pre-level dialog: which boosters take its three slots, how taps
 * choose, buy or receive them, and how free periods, videos and first-time guides change that.
 * Choices, free gifts and guides already seen live in stored settings, so tests write these before
 * openAt() and read them back after a tap. Taps call the touch handlers directly, while time-based
 * changes are picked up by updateTime() or by running the scene. A purchase or a missing video
 * ends as a call on the recording home.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DialogsFixture.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/UserData.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"

namespace {

using namespace level_dialogs_test;
using qe::ui::TouchEventType;
using B = LakePlayLayer::BarBooster;

// Level indexes by what their records offer: 251 all four level boosters, 350 all but anti
// death, 30 the swap alone, 16 the swap (with its first-time guide).
constexpr int kAllFour = 251;
// This level offers dark powers without death, so dark powers moves up into the slot that death
// takes at level 251.
constexpr int kNoDeath = 350;
// With no anti booster on offer, the two later slots are left for lightning and the added bubbles.
constexpr int kSwapOnly = 30;

// Keeps one dialog for the whole test. A second openAt() shows the same object again, so it also
// tests what show() resets from the opening before.
class PreLevelBar : public LevelDialogsTest {
protected:
    LakePlayLayer* openAt(int level) {
        setInt("levelId", level);
        // The highest level reached is kept at 5 or more, and not below the level being opened.
        setInt("maxLevelId", std::max(level, 5));
        // Created and attached on the first call alone. The dialog is hidden and reset before its
        // first show(), and the home must be set as owner for purchases and notices to reach the
        // recorder.
        if (!dialog) {
            dialog = LakePlayLayer::create();
            scene->addChild(dialog, 3);
            dialog->setVisible(false);
            dialog->InitActAction();
            dialog->setOwner(&home);
        }
        dialog->show(false, false);
        // The opening's own messages and effects are dropped, so a test sees just what its taps
        // cause.
        host->clear();
        clearEffects();
        return dialog;
    }
    void openAll() {
        OutroDefaultBool("bOpenLightning", true);
        OutroDefaultBool("bOpenAdd3Bubbles", true);
    }
    qe::Node* button(B b) { return dialog->boosterButton(b); }
    qe::Node* part(B b, const char* name) { return qe::findNode(button(b), name); }
    // The slot must be 0, 1 or 2, from left to right. Both visibility and position are compared,
    // because a hidden container may still stand at a slot's position.
    bool shownAt(B b, int slot) {
        const qe::Vec2 slots[] = {{-207.54f, -123.78f}, {-69.21f, -123.78f}, {72.31f, -123.78f}};
        return dialog->boosterContainer(b)->isVisible() && dialog->boosterContainer(b)->position() == slots[slot];
    }
    // Passes a finished touch straight to the booster's handler. No hit test or enabled check
    // comes between, so tests that care about a disabled button check it separately. A booster
    // without a case here is ignored.
    void tapBooster(B b) {
        qe::Node* sender = button(b);
        switch (b) {
        case LakePlayLayer::kBarSwap: return dialog->onBtnPoliesterTouch(sender, TouchEventType::Ended);
        case LakePlayLayer::kBarBadBoon: return dialog->EuropaBtnBadEscalarTouch(sender, TouchEventType::Ended);
        case LakePlayLayer::kBarDeath: return dialog->onApontadorDeathTouch(sender, TouchEventType::Ended);
        case LakePlayLayer::kBarDarkPowers: return dialog->ParqueBtnDarkPowersTouch(sender, TouchEventType::Ended);
        case LakePlayLayer::kBarAddBubbles: return dialog->onBtnAddPalacioTouch(sender, TouchEventType::Ended);
        case LakePlayLayer::kBarLightning: return dialog->onBtnCafeTouch(sender, TouchEventType::Ended);
        default: return;
        }
    }
    void tapMystery() { dialog->onBtnCaminhaoTouch(dialog->mysteryButton(), TouchEventType::Ended); }
    // Adds up the stored free settings, each true one counting 1, so a random gift can be checked
    // without knowing which booster received it.
    int freeBoosters() {
        int n = 0;
        for (const char* key : {"btn_super_swap_free", "btn_badboon_free", "btn_death_free", "btn_dark_powers_free",
                                "btn_add_bubble_free", "btn_lightning_free"})
            n += storedBool(key);
        return n;
    }

    RecordingHome home;
    LakePlayLayer* dialog = nullptr;
};

TEST_F(PreLevelBar, SlotsGoToTheLevelsOwnBoostersFirst) {
    struct Case {
        int level;
        B second, third;
        std::vector<B> hidden;
    };
    openAll();
    // The swap has slot 0 in each case. Level 251 offers three anti boosters for two remaining
    // slots, so dark powers is left out. At level 30 there are none, and lightning and the added
    // bubbles fill slots 1 and 2.
    const Case cases[] = {
        {kAllFour, LakePlayLayer::kBarBadBoon, LakePlayLayer::kBarDeath,
         {LakePlayLayer::kBarDarkPowers, LakePlayLayer::kBarLightning, LakePlayLayer::kBarAddBubbles}},
        {kNoDeath, LakePlayLayer::kBarBadBoon, LakePlayLayer::kBarDarkPowers,
         {LakePlayLayer::kBarDeath, LakePlayLayer::kBarLightning, LakePlayLayer::kBarAddBubbles}},
        {kSwapOnly, LakePlayLayer::kBarLightning, LakePlayLayer::kBarAddBubbles,
         {LakePlayLayer::kBarBadBoon, LakePlayLayer::kBarDeath, LakePlayLayer::kBarDarkPowers}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        openAt(c.level);
        EXPECT_TRUE(shownAt(LakePlayLayer::kBarSwap, 0));
        EXPECT_TRUE(shownAt(c.second, 1));
        EXPECT_TRUE(shownAt(c.third, 2));
        for (B b : c.hidden) EXPECT_FALSE(dialog->boosterContainer(b)->isVisible()) << b;
        EXPECT_FALSE(dialog->boosterContainer(LakePlayLayer::kBarSight)->isVisible());
        // Three slots are filled and both opened boosters count, so eligibility matches what is on
        // show.
        EXPECT_EQ(dialog->eligibleCount(), 3);
        for (B b : {LakePlayLayer::kBarSwap, c.second, c.third}) EXPECT_TRUE(enabled(button(b))) << b;
    }
}

TEST_F(PreLevelBar, AHiddenOrClosedBoosterIsNeverGivenFree) {
    // Lightning not yet opened: its slot shows a disabled button; the level's own anti dark
    // powers stays hidden behind the anti boosters of the slots.
    openAt(kSwapOnly);
    EXPECT_TRUE(shownAt(LakePlayLayer::kBarLightning, 1));
    EXPECT_FALSE(enabled(button(LakePlayLayer::kBarLightning)));
    EXPECT_FALSE(dialog->slotEligible(LakePlayLayer::kBarLightning));
    EXPECT_FALSE(dialog->slotEligible(LakePlayLayer::kBarAddBubbles));
    // The swap alone remains, because neither lightning nor the added bubbles has been opened in
    // this test.
    EXPECT_EQ(dialog->eligibleCount(), 1);

    openAt(kAllFour);
    // Being offered by the level is not enough: the booster also needs a slot before it can be
    // given free.
    EXPECT_TRUE(dialog->boosterAvailable(LakePlayLayer::kBarDarkPowers));
    EXPECT_FALSE(dialog->slotEligible(LakePlayLayer::kBarDarkPowers));
}

TEST_F(PreLevelBar, OpeningClearsTheLastChoicesAndShowsTheCounts) {
    openAll();
    // Leaves every choice switched on, as if from an earlier opening, so a setting that show()
    // failed to clear would be seen below.
    for (const char* key : {"bUseSwap", "bUseLightning", "bUsePlayAddBubble", "bAdd3Bubble", "bAdd2Bubble"})
        OutroDefaultBool(key, true);
    FormatoDefaultInt("bPlayWatchGetGift", -1);
    // One booster in stock and one without, to see both looks of the button: a count of 4 for the
    // swap and the add sign for lightning.
    profile().setSuperUsadoCount(4);
    profile().OrelhaLightningCount(0);
    openAt(kSwapOnly);
    for (const char* key : {"bUseSwap", "bUseLightning", "bUsePlayAddBubble", "bAdd3Bubble", "bAdd2Bubble"})
        EXPECT_FALSE(storedBool(key)) << key;
    EXPECT_EQ(storedInt("bPlayWatchGetGift"), 0);
    EXPECT_TRUE(part(LakePlayLayer::kBarSwap, "mub")->isVisible());
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(button(LakePlayLayer::kBarSwap), "mub")->text(), "4");
    EXPECT_FALSE(part(LakePlayLayer::kBarSwap, "add")->isVisible());
    EXPECT_TRUE(part(LakePlayLayer::kBarLightning, "add")->isVisible());
    EXPECT_FALSE(part(LakePlayLayer::kBarLightning, "mub")->isVisible());
}

TEST_F(PreLevelBar, AnOwnedBoosterIsChosenAndDroppedByTaps) {
    openAll();
    profile().OrdemPlayAddPerderCount(2);
    openAt(kSwapOnly);
    const B add = LakePlayLayer::kBarAddBubbles;
    // With 2 in stock the tap selects the booster. It writes two settings, and the second tap must
    // take both back.
    tapBooster(add);
    EXPECT_TRUE(dialog->boosterSelected(add));
    EXPECT_TRUE(part(add, "select")->isVisible());
    EXPECT_TRUE(part(add, "select_hook")->isVisible());
    EXPECT_TRUE(storedBool("bUsePlayAddBubble"));
    EXPECT_TRUE(storedBool("bAdd3Bubble"));
    EXPECT_EQ(effects(), std::vector<std::string>{"pc_vaz_arcondicionado.ogg"});
    EXPECT_EQ(statistics(), std::vector<std::string>{"game_target_booster5_taped"});

    // Separates the sounds of the two taps: choosing has its own effect, dropping gives the plain
    // click.
    clearEffects();
    tapBooster(add);
    EXPECT_FALSE(dialog->boosterSelected(add));
    EXPECT_FALSE(part(add, "select_hook")->isVisible());
    EXPECT_FALSE(storedBool("bUsePlayAddBubble"));
    EXPECT_FALSE(storedBool("bAdd3Bubble"));
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_EQ(profile().getSoltaAddBubbleTopo(), 2);  // choosing takes nothing from the stock
}

TEST_F(PreLevelBar, WithoutStockATapAsksTheHomeToSellOne) {
    openAll();
    // An empty stock turns the same tap into a purchase request, and the booster stays unchosen
    // until something is bought.
    profile().setSuperUsadoCount(0);
    openAt(kSwapOnly);
    tapBooster(LakePlayLayer::kBarSwap);
    EXPECT_EQ(home.calls, std::vector<std::string>{"buy booster 2"});
    EXPECT_FALSE(dialog->boosterSelected(LakePlayLayer::kBarSwap));
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
}

TEST_F(PreLevelBar, AnUnlimitedPeriodLetsEveryShownBoosterInFree) {
    openAll();
    profile().setSuperUsadoCount(0);
    profile().PreocupacaoUsedSolteiroFreeTimeType(1);
    // The period began 600 s ago. With 3000 s still expected below, type 1 lasts 3600 s in all.
    profile().setUsedPronomeFreeEmvezdeTime(getAllNao() - 600);
    openAt(kSwapOnly);
    EXPECT_TRUE(dialog->unlimitedActive());
    EXPECT_EQ(dialog->usedToolFreeOlharPraia(), 3000);
    for (B b : {LakePlayLayer::kBarSwap, LakePlayLayer::kBarLightning, LakePlayLayer::kBarAddBubbles}) {
        EXPECT_FALSE(part(b, "btn_props_panel")->isVisible()) << b;
    }
    EXPECT_FALSE(enabled(dialog->mysteryButton()));
    // The stock is still 0, yet the tap selects the swap and sends no purchase request to the
    // home.
    tapBooster(LakePlayLayer::kBarSwap);
    EXPECT_TRUE(dialog->boosterSelected(LakePlayLayer::kBarSwap));
    EXPECT_TRUE(home.calls.empty());

    // The period ends while the dialog is open: the free tags stay until the next opening.
    clock->advanceSeconds(3001);
    // 3001 s is one second more than the 3000 s that were left. The update ends the period but
    // does not redraw the buttons.
    dialog->updateTime(1.f / 60);
    EXPECT_FALSE(dialog->unlimitedActive());
    EXPECT_TRUE(part(LakePlayLayer::kBarSwap, "free_tag_swap")->isVisible());
}

TEST_F(PreLevelBar, AFreeBoosterIsChosenAlreadyAndItsTapOnlyClicks) {
    openAll();
    // Written before the opening, because show() is what puts up the free tag and selects the
    // booster.
    OutroDefaultBool("btn_lightning_free", true);
    profile().OrelhaLightningCount(5);
    openAt(kSwapOnly);
    const B lightning = LakePlayLayer::kBarLightning;
    EXPECT_TRUE(part(lightning, "free_tag_lightning")->isVisible());
    EXPECT_TRUE(dialog->boosterSelected(lightning));
    EXPECT_FALSE(storedBool("bUseLightning"));  // the free setting stands for it
    tapBooster(lightning);
    EXPECT_TRUE(dialog->boosterSelected(lightning));
    // Neither the choosing sound nor a change of state: a free booster cannot be dropped by a tap.
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_FALSE(storedBool("bUseLightning"));
}

TEST_F(PreLevelBar, BoughtPacksReachTheStockAndOnlyShotsAndLightningAreChosen) {
    openAll();
    profile().setSuperUsadoCount(1);
    profile().OrelhaLightningCount(0);
    openAt(kSwapOnly);
    // Pack 1 adds 10 to the swap, from 1 to 11, and pack 2 adds 3 to lightning, from 0 to 3.
    // Lightning is then selected at once, while the swap still needs a tap.
    dialog->updatePlayReunirState(BUY_TOOL_SUPER_SWAP, 1);
    dialog->updatePlayReunirState(BUY_TOOL_PLAY_LIGHTNING, 2);
    EXPECT_EQ(profile().DoisSuperSwapCount(), 11);
    EXPECT_EQ(profile().getLightningFilho(), 3);
    EXPECT_FALSE(dialog->boosterSelected(LakePlayLayer::kBarSwap));
    EXPECT_TRUE(dialog->boosterSelected(LakePlayLayer::kBarLightning));
    EXPECT_TRUE(storedBool("bUseLightning"));
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(button(LakePlayLayer::kBarSwap), "mub")->text(), "11");
}

// Starts with both extra boosters opened and a video ready, so level 30 has three boosters that
// the mystery button can give. The base set-up runs first, since the settings are written on top
// of it.
class PreLevelMystery : public PreLevelBar {
protected:
    void SetUp() override {
        PreLevelBar::SetUp();
        openAll();
        videoReady();
    }
};

TEST_F(PreLevelMystery, AWatchedVideoGivesOneShownBoosterFreeAndCoolsTheButtonDown) {
    openAt(kSwapOnly);
    EXPECT_TRUE(enabled(dialog->mysteryButton()));
    tapMystery();
    EXPECT_TRUE(dialog->mysteryVideoPending());
    // Disabled as soon as the video is asked for, so a second tap cannot ask again while the first
    // request is pending.
    EXPECT_FALSE(enabled(dialog->mysteryButton()));
    EXPECT_EQ(messages(), std::vector<int>{8});
    EXPECT_EQ(statistics(), std::vector<std::string>{"watch_video_watch_taped"});
    EXPECT_EQ(events(), std::vector<std::string>{"request_video_ad"});

    videoWatched();
    // The watched report just sets a state. The gift, the start of the cooldown and the end of the
    // request follow in the next update.
    dialog->updateTime(1.f / 60);
    // Which of the shown boosters was picked is left open, so the total is checked instead.
    EXPECT_EQ(freeBoosters(), 1);
    EXPECT_FALSE(dialog->mysteryVideoPending());
    EXPECT_EQ(storedInt("question_mark_old_time"), getAllNao());
    EXPECT_FALSE(enabled(dialog->mysteryButton()));

    // The cooldown is 3600 s and is tested at its edge: after 3599 s the button is still disabled,
    // and one more second enables it.
    clock->advanceSeconds(3599);
    dialog->updateTime(1.f / 60);
    EXPECT_FALSE(enabled(dialog->mysteryButton()));
    clock->advanceSeconds(1);
    dialog->updateTime(1.f / 60);
    EXPECT_TRUE(enabled(dialog->mysteryButton()));
}

// Only the video the button asked for pays: a watched report with nothing asked gives nothing.
TEST_F(PreLevelMystery, AVideoItDidNotAskForGivesNothing) {
    openAt(kSwapOnly);
    videoWatched();
    dialog->updateTime(1.f / 60);
    EXPECT_EQ(freeBoosters(), 0);
    EXPECT_FALSE(isVideoAdivinhar());  // the report is cleared all the same
    EXPECT_EQ(storedInt("question_mark_old_time"), 0);
}

TEST_F(PreLevelMystery, WithEveryShownBoosterFreeTheNoticeOpensInstead) {
    // These are the three boosters that level 30 shows. With all of them free nothing is left to
    // give, so no video is requested although one is ready.
    for (const char* key : {"btn_super_swap_free", "btn_lightning_free", "btn_add_bubble_free"})
        OutroDefaultBool(key, true);
    openAt(kSwapOnly);
    tapMystery();
    EXPECT_EQ(home.calls, std::vector<std::string>{"no video 0"});
    EXPECT_FALSE(dialog->mysteryVideoPending());
    EXPECT_TRUE(messages().empty());
}

class PreLevelGuide : public PreLevelBar {};

TEST_F(PreLevelGuide, TheGuidedBoosterIsGivenFreeOnItsTap) {
    // With no stock an ordinary tap would ask the home to sell a swap, so the empty purchase list
    // below shows that the guide takes precedence.
    profile().setSuperUsadoCount(0);
    openAt(16);
    step(0.4);  // the guide comes 1/3 s after the opening
    ASSERT_NE(dialog->guideLayer(), nullptr);
    EXPECT_TRUE(dialog->guidePending(LakePlayLayer::kBarSwap));
    EXPECT_TRUE(dialog->boosterGuideShown());
    EXPECT_TRUE(storedBool("bShowSwapGuide"));
    // The guided booster is raised in drawing order while the guide is up.
    EXPECT_EQ(dialog->boosterContainer(LakePlayLayer::kBarSwap)->localZ(), 100);
    EXPECT_EQ(dialog->guideFinger()->position(), (qe::Vec2{154.46f, 480.f}));

    clearEffects();
    // The tap stores the swap as free and shows its tag silently, without the click or the
    // choosing sound.
    tapBooster(LakePlayLayer::kBarSwap);
    EXPECT_TRUE(storedBool("btn_super_swap_free"));
    EXPECT_TRUE(part(LakePlayLayer::kBarSwap, "free_tag_swap")->isVisible());
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(home.calls.empty());  // no purchase for the guided booster
    // The guide is taken down with a delay after the tap, so time has to pass before its layer is
    // gone.
    step(0.4);
    EXPECT_EQ(dialog->guideLayer(), nullptr);
    EXPECT_FALSE(dialog->boosterGuideShown());

    // Once in the life of the profile.
    openAt(16);
    // Waits past the same 1/3 s delay, so that a guide which came again would be caught.
    step(0.4);
    EXPECT_EQ(dialog->guideLayer(), nullptr);
}

TEST_F(PreLevelGuide, ClosingTheDialogTakesAGuideDown) {
    openAt(16);
    step(0.4);
    ASSERT_NE(dialog->guideLayer(), nullptr);
    // Holds a reference of its own, so the finger can still be asked for its parent after the
    // dialog has let go of it.
    qe::Ref<qe::Skeleton> finger(dialog->guideFinger());
    dialog->ComecarGamePlayCairoAni();
    EXPECT_EQ(dialog->guideLayer(), nullptr);
    EXPECT_EQ(finger->parent(), nullptr);
    EXPECT_FALSE(dialog->boosterGuideShown());
}

TEST_F(PreLevelGuide, TheOtherGuidesWaitWhileTheirBoosterIsFree) {
    openAll();
    OutroDefaultBool("btn_lightning_free", true);
    // Level 19 with lightning already free. The guide is not shown and its setting stays false, so
    // it is put off and not used up.
    openAt(19);
    step(0.4);
    EXPECT_EQ(dialog->guideLayer(), nullptr);
    EXPECT_FALSE(storedBool("bShowLightningGuide"));
}

}  // namespace
