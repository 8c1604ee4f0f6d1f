/*
 * Checks the level-complete dialog from its opening to the ways out of it: the star sequence, the
 * running counters, the piggy bank, the next and close buttons and the video that doubles the
 * seeds. win() stores the level, score and flags first, then attaches the kept dialog and calls
 * show(), which credits the bank at once while the display catches up over time. Most checks
 * therefore step the clock to a known moment and compare what is shown, played or sent by then. A
 * RecordingLevel stands in for the level scene and lists the calls it receives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DialogsFixture.h"
#include "engine/layout/Timeline.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"

namespace {

using namespace level_dialogs_test;
using qe::ui::TouchEventType;

class LevelComplete : public LevelDialogsTest {
protected:
    // Every booster is open already, so these wins bring no booster-unlocked popup.
    void SetUp() override {
        // The base set-up comes first because it resets the process state; the flags are written
        // on top of that.
        LevelDialogsTest::SetUp();
        for (const char* opened : {"bOpenDeleteFiveBubble", "bOpenSparklingBlast", "bOpenFireball", "bOpenLightning",
                                   "bOpenAdd3Bubbles"})
            OutroDefaultBool(opened, true);
    }
    // Attached at order 2, as the level scene does.
    // The board has already advanced "levelId" past the level won.
    GamePassLayer* win(int levelWon, int stars, int seeds = 40, int score = 1234) {
        setInt("levelId", levelWon + 1);
        setInt("maxLevelId", levelWon + 1);
        setInt("score", score);
        dialog = attachKept<GamePassLayer>(&level, 2);
        host->clear();
        clearEffects();
        dialog->show(0, static_cast<unsigned>(stars), static_cast<unsigned>(seeds), false);
        return dialog;
    }
    // collectedUpTo is compared with the level won plus one. After a win of 30 the stored value is
    // 31: with 30 stored the coins of level 30 still fly, with 31 they no longer do.
    void openPiggyBank(int gold, int collectedUpTo = 0) {
        OutroDefaultBool("biggyBankOpen", true);
        setInt("biggyBankGoldNum", gold);
        FormatoDefaultInt("collectGoldPos", collectedUpTo);
    }
    qe::Node* node(std::string_view path) { return qe::findNode(dialog->panel(), path); }
    std::string text(std::string_view path) { return qe::nodeAt<qe::ui::Label>(dialog->panel(), path)->text(); }
    qe::Node* next() { return node("node_btn_next/btn_next/btn_next"); }
    // A second next button, in the row with the double-seeds offer; that row and the lone next
    // button take turns on screen.
    qe::Node* rowNext() { return node("btn_bonus_x2/btn_next"); }
    long count(const std::string& effect) {
        const auto played = effects();
        return std::count(played.begin(), played.end(), effect);
    }
    int shownLights() {
        int n = 0;
        for (const char* light : {"node_star_light1", "node_star_light2", "node_star_light3"}) n += node(light)->isVisible();
        return n;
    }

    RecordingLevel level;
    GamePassLayer* dialog = nullptr;
};

TEST_F(LevelComplete, StarSequenceFollowsTheStarsOfTheWin) {
    struct Case {
        int stars;
        int lastFrame;
        float totalDelay;
        std::vector<std::string> starSounds;
    };
    // lastFrame is where the timeline stops for that number of stars, and totalDelay is the time
    // in seconds at which the next button appears.
    const Case cases[] = {
        {0, 30, 1.0f, {}},
        {1, 94, 1.2f, {"pc_flo_cairo.ogg"}},
        {2, 125, 1.5f, {"pc_flo_cairo.ogg", "pc_com_comecar.ogg"}},
        {3, 157, 2.3f, {"pc_flo_cairo.ogg", "pc_com_comecar.ogg", "pc_olh_praia.ogg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        win(30, c.stars);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages(), (std::vector<int>{20, 3}));
        EXPECT_EQ(shownLights(), std::min(c.stars, 3));
        EXPECT_EQ(dialog->timeline()->rangeEnd(), c.lastFrame);
        EXPECT_FLOAT_EQ(dialog->totalDelay(), c.totalDelay);
        EXPECT_FALSE(next()->isVisible());
        EXPECT_FALSE(enabled(next()));

        // Turns seconds into frames at 60 a second, rounded: 2.3 s gives 138. The button has to be
        // hidden at frame 137 and shown at 139, a tolerance of one frame on either side.
        const int shownAt = static_cast<int>(c.totalDelay * 60 + 0.5f);
        frames(shownAt - 1);
        EXPECT_FALSE(next()->isVisible());
        frames(2);
        EXPECT_TRUE(next()->isVisible());
        EXPECT_TRUE(enabled(next()));
        // Star sounds can come after the button. With two stars the button is due at 1.5 s and the
        // second star sounds at about 1.52 s.
        frames(60);
        std::vector<std::string> expected{"pc_ime_recusar.ogg"};
        expected.insert(expected.end(), c.starSounds.begin(), c.starSounds.end());
        std::vector<std::string> played;
        // Leaves out the counters' tick, which repeats, and a second sound that is counted on its
        // own below, so the rest can be compared in order.
        for (const std::string& e : effects())
            if (e != "pc_clu_clube.wav" && e != "pc_dec_pegar.ogg") played.push_back(e);
        EXPECT_EQ(played, expected);
        EXPECT_EQ(count("pc_dec_pegar.ogg"), 1);
        dialog->removeFromParent(false);
    }
}

// Star k sounds 0.1 s after its time and sparkles at its place 0.1 s later.
TEST_F(LevelComplete, EachStarSoundsAndSparklesOnTime) {
    win(30, 3);
    qe::Node* sparkles = node("node_star_particle");
    const float times[] = {0.8333f, 1.4167f, 2.0f};
    const qe::Vec2 places[] = {{-128, 207}, {0, 238}, {130, 209}};
    int frame = 0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // For the first star (0.8333 + 0.1) * 60 is cut to 55. The children are counted at frame
        // 54 and again at 62, and the sparkle, due 6 frames after the sound, has to be added in
        // between.
        const int soundFrame = static_cast<int>((times[k] + 0.1f) * 60);
        frames(soundFrame - 1 - frame);
        const long before = static_cast<long>(sparkles->children().size());
        frames(2);
        frames(6);
        frame = soundFrame + 7;
        // Exactly one more child, so back() is the sparkle just added and its place can be
        // compared.
        ASSERT_EQ(static_cast<long>(sparkles->children().size()), before + 1);
        auto* particle = dynamic_cast<qe::ParticleSystem*>(sparkles->children().back());
        ASSERT_TRUE(particle);
        EXPECT_EQ(particle->position(), places[k]);
    }
}

TEST_F(LevelComplete, CountersRunUpAndLandExactly) {
    // The two scores take different paths: a small one moves by halves, a large one by sixths.
    for (int score : {5, 1234}) {
        SCOPED_TRACE(score);
        win(30, 2, 57, score);
        frames(42);  // 0.7 s: the counters start
        EXPECT_EQ(text("tx_score_num"), "0");
        std::vector<int> scores;
        std::vector<int> seeds;
        // The limit of 300 frames ends the loop even if a counter never lands; the checks on the
        // last values then fail.
        for (int i = 0; i < 300 && (dialog->scoreCounting() || dialog->seedsCounting()); ++i) {
            frames(1);
            const int s = qe::nodeAt<qe::ui::Label>(dialog->panel(), "tx_score_num")->textAsInt();
            // Keeps only changes. The starting 0 is not recorded, so front() is the first step a
            // player sees.
            if (s != (scores.empty() ? 0 : scores.back())) scores.push_back(s);
            const int e = qe::nodeAt<qe::ui::Label>(dialog->panel(), "tx_experience_num")->textAsInt();
            if (e != (seeds.empty() ? 0 : seeds.back())) seeds.push_back(e);
        }
        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.back(), score);
        EXPECT_EQ(seeds.back(), 57);
        // 57 / 5 is 11.4, cut to 11.
        EXPECT_EQ(seeds.front(), 11);  // a fifth of the way
        EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end()));
        if (score == 5)
            EXPECT_EQ(scores, (std::vector<int>{2, 3, 5}));  // halves, then lands
        else
            EXPECT_EQ(scores.front(), 205);  // a sixth of the way
        EXPECT_GT(count("pc_clu_clube.wav"), 0);
        const long ticks = count("pc_clu_clube.wav");
        frames(60);
        EXPECT_EQ(count("pc_clu_clube.wav"), ticks);  // silent once landed
        dialog->removeFromParent(false);
    }
}

TEST_F(LevelComplete, PiggyBankFillsUpTo500AndThenOverflows) {
    // Three stars at level 30 are worth 70, but only 10 fit below the cap of 500.
    openPiggyBank(490);
    win(30, 3);
    EXPECT_EQ(profile().getBiggyVigesimoprimeiroGold(), 500);  // credited at opening
    EXPECT_EQ(storedInt("collectGoldPos"), 31);
    // A bank that ends up full holds the next button back for 3.5 s instead of 3.0 s.
    EXPECT_FLOAT_EQ(dialog->totalDelay(), 3.5f);
    EXPECT_TRUE(node("piggy_panel")->isVisible());
    EXPECT_FALSE(node("ani_panel")->children().front()->isVisible());  // the bank takes the victory's place
    // The label still shows the old amount although the profile already holds 500; it follows the
    // coins as they land.
    EXPECT_EQ(text("piggy_panel/tx_collect_gold"), "490");

    step(2.05);  // the first coin has landed
    EXPECT_EQ(count("pc_edu_retransmissao.ogg"), 1);
    EXPECT_EQ(text("piggy_panel/tx_collect_gold"), "500");
    EXPECT_TRUE(level.calls.empty());
    step(1.1);
    EXPECT_EQ(count("pc_edu_retransmissao.ogg"), 1);
    EXPECT_EQ(count("PiggyBankGold.ogg"), 2);
    EXPECT_EQ(text("piggy_panel/tx_collect_gold"), "500");
    // The second and third coins find the bank full: each plays the other sound and reports to the
    // level, while the landing sound stays at one.
    EXPECT_EQ(level.calls, (std::vector<std::string>{"piggy bank full", "piggy bank full"}));
    EXPECT_TRUE(storedBool("piggy_bank_full_showen"));
    EXPECT_TRUE(storedBool("piggy_bank_full_first"));
    EXPECT_TRUE(dialog->coin(2)->isVisible());  // flying on past the full bank
    step(0.7);
    EXPECT_FALSE(dialog->coin(2)->isVisible());
    EXPECT_EQ(dialog->coin(2)->position(), (qe::Vec2{227.71f, 147.14f}));
    EXPECT_EQ(dialog->piggyBank()->animationOn(0), "standy");
}

// The bank takes each lit star's coins up to its cap (a bank filled exactly is full and waits
// longer); the coins fly for a level not yet collected, the level collected up to included.
TEST_F(LevelComplete, PiggyBankCreditByStarsAndLevel) {
    struct Case {
        int start, collectedUpTo, levelWon, stars;
        int credited;
        bool flies;
        float delay;  // 0: not looked at
    };
    // At level 30 the stars add 10, 20 and 40, giving 10, 30 and 70; at level 15 two stars give 60
    // and three give 120. A start of 430 reaches exactly 500 and waits 3.5 s, whereas 429 ends at
    // 499 and waits 3.0 s. In the last row the coins stay put, yet the bank is still credited with
    // 70.
    const Case cases[] = {
        {100, 0, 30, 1, 10, true, 0.f},  {100, 0, 30, 2, 30, true, 0.f},  {100, 0, 30, 3, 70, true, 3.0f},
        {100, 0, 30, 0, 0, false, 0.f},  {100, 0, 15, 2, 60, true, 0.f},  {100, 0, 15, 3, 120, true, 3.0f},
        {430, 0, 30, 3, 70, true, 3.5f}, {429, 0, 30, 3, 70, true, 3.0f}, {100, 30, 30, 3, 70, true, 3.0f},
        {100, 31, 30, 3, 70, false, 2.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.start << " collected up to " << c.collectedUpTo << " level "
                                        << c.levelWon << " stars " << c.stars);
        openPiggyBank(c.start, c.collectedUpTo);
        win(c.levelWon, c.stars);
        EXPECT_EQ(profile().getBiggyVigesimoprimeiroGold(), c.start + c.credited);
        // The mark moves on only when coins fly; a replay or a win without stars leaves it alone.
        EXPECT_EQ(storedInt("collectGoldPos"), c.flies ? c.levelWon + 1 : c.collectedUpTo);
        if (c.delay > 0.f) {
            EXPECT_FLOAT_EQ(dialog->totalDelay(), c.delay);
        }
        step(3.5);
        if (c.start + c.credited < 500) {
            // The label counts landed coins only, so without a flight it keeps the starting amount
            // even where the profile has gained.
            EXPECT_EQ(text("piggy_panel/tx_collect_gold"), std::to_string(c.flies ? c.start + c.credited : c.start));
            EXPECT_TRUE(level.calls.empty());  // far from full
        }
        // A case that fills the bank leaves "piggy bank full" calls behind, which would fail the
        // next case's check for an empty list.
        level.calls.clear();
        dialog->removeFromParent(false);
    }
}

TEST_F(LevelComplete, ReplayCreditsTheBankWithoutFlyingCoins) {
    // 31 is the mark a first win of level 30 leaves, so this win counts as a replay.
    openPiggyBank(100, 31);
    win(30, 3);
    EXPECT_EQ(profile().getBiggyVigesimoprimeiroGold(), 170);
    EXPECT_EQ(storedInt("collectGoldPos"), 31);
    // No coins to wait for, so the delay is the plain three-star 2.3 s.
    EXPECT_FLOAT_EQ(dialog->totalDelay(), 2.3f);
    step(0.65);
    EXPECT_TRUE(dialog->piggyBank()->isVisible());
    EXPECT_EQ(dialog->piggyBank()->animationOn(0), "standy");  // no coin to swallow
    step(3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(dialog->coin(i)->isVisible());
    EXPECT_EQ(count("pc_edu_retransmissao.ogg"), 0);
    EXPECT_EQ(text("piggy_panel/tx_collect_gold"), "100");
}

TEST_F(LevelComplete, ClosedBankTakesNothing) {
    // Sets the gold without "biggyBankOpen"; that flag, not the amount, decides whether the bank
    // takes part.
    setInt("biggyBankGoldNum", 100);
    win(30, 3);
    EXPECT_EQ(profile().getBiggyVigesimoprimeiroGold(), 100);
    EXPECT_FALSE(node("piggy_panel")->isVisible());
    EXPECT_TRUE(node("ani_panel")->children().front()->isVisible());
    EXPECT_FLOAT_EQ(dialog->totalDelay(), 2.3f);
    step(3.5);
    EXPECT_EQ(count("pc_edu_retransmissao.ogg"), 0);
}

TEST_F(LevelComplete, FingerPointsAtNextAfterTheFirstLevelOnly) {
    win(0, 3);
    // The finger comes at about 0.7 s, which is frame 42, so it has to be missing at frame 41 and
    // present at 43.
    frames(41);
    EXPECT_EQ(dialog->finger(), nullptr);
    frames(2);
    ASSERT_NE(dialog->finger(), nullptr);
    EXPECT_EQ(dialog->finger()->parent(), dialog->panel());
    EXPECT_EQ(dialog->finger()->localZ(), 100);
    EXPECT_EQ(dialog->finger()->position(), (qe::Vec2{46.83f, -255.f}));
    EXPECT_FLOAT_EQ(dialog->finger()->rotation(), -30.f);
    EXPECT_FALSE(node("btn_close")->isVisible());
    // The touch handler takes the finger away itself and works without a sender.
    dialog->onDigitarNextTouch(nullptr, TouchEventType::Ended);
    EXPECT_EQ(dialog->finger(), nullptr);
    dialog->removeFromParent(false);

    win(1, 3);
    step(1);
    EXPECT_EQ(dialog->finger(), nullptr);
}

TEST_F(LevelComplete, CloseButtonFromTheTenthLevelAndDoubleSeedsFromTheEleventh) {
    struct Case {
        int levelWon;
        bool close;
        bool doubleSeeds;
    };
    videoReady();
    // The level is the one won, so 9 stores 10 as the current level. The offer row replaces the
    // lone next button, whose visibility is therefore the reverse of doubleSeeds.
    for (const Case c : {Case{9, false, false}, Case{10, true, true}}) {
        SCOPED_TRACE(c.levelWon);
        win(c.levelWon, 2);
        EXPECT_EQ(node("btn_close")->isVisible(), c.close);
        EXPECT_EQ(node("btn_bonus_x2")->isVisible(), c.doubleSeeds);
        EXPECT_EQ(node("node_btn_next")->isVisible(), !c.doubleSeeds);
        dialog->removeFromParent(false);
    }
}

TEST_F(LevelComplete, NextLeavesForTheNextLevel) {
    win(30, 1);
    // One star shows the button after 1.2 s; a real tap before that would meet a hidden, disabled
    // button.
    step(1.3);
    host->clear();
    clearEffects();
    tapMiddleOf(next());
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_EQ(statistics(), std::vector<std::string>{"win_next_taped"});
    EXPECT_EQ(gameBackType, 1);
    EXPECT_EQ(level.calls, std::vector<std::string>{"next"});
    EXPECT_EQ(dialog->owner(), nullptr);  // the level scene it leaves is not called again
    EXPECT_EQ(messages(), std::vector<int>{21});
    // Both next buttons are switched off, so a further tap on either cannot leave the level twice.
    EXPECT_FALSE(enabled(next()));
    EXPECT_FALSE(enabled(rowNext()));
}

TEST_F(LevelComplete, CloseReturnsHome) {
    win(12, 2);
    step(2);
    host->clear();
    tapMiddleOf(node("btn_close"));
    EXPECT_EQ(statistics(), std::vector<std::string>{"win_close_taped"});
    EXPECT_EQ(messages(), (std::vector<int>{40013, 21}));
    // gameBackType tells the ways out apart: 7 for closing, 1 for next.
    EXPECT_EQ(gameBackType, 7);
    EXPECT_EQ(level.calls, std::vector<std::string>{"stop schedule"});
    // The new scene is looked for one frame later, to let the director make the change.
    frames(1);
    EXPECT_EQ(loadingTarget(), TARGET_SCENE_HOME);
}

TEST_F(LevelComplete, DoubleSeedsVideoDoublesTheSeedsOnce) {
    videoReady();
    profile().setExperienceDireita(100);  // the level scene has added this win's 40 already
    win(12, 2, 40);
    step(3);
    host->clear();
    dialog->onGerenteBonusMuitasvezesTouch(node("btn_bonus_x2/btn_bonus_x2"), TouchEventType::Ended);
    EXPECT_TRUE(dialog->x2VideoPending());
    EXPECT_EQ(messages(), std::vector<int>{8});
    EXPECT_EQ(statistics(), std::vector<std::string>{"bonus_x2_video_open_free_taped"});
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(g_requestVideoType.load(), 25);

    // runTime() acts on the watched flag, so a request alone brings no popup.
    dialog->runTime();
    EXPECT_EQ(dialog->doubledPopup(), nullptr);  // nothing watched yet
    videoWatched();
    dialog->runTime();
    // The flag is used up with the request, so one video cannot pay twice.
    EXPECT_FALSE(g_bVideoWatched.load());
    EXPECT_FALSE(dialog->x2VideoPending());
    ASSERT_NE(dialog->doubledPopup(), nullptr);
    EXPECT_EQ(dialog->doubledPopup()->localZ(), 11);
    qe::Node* bonus = node("btn_bonus_x2/btn_bonus_x2");
    EXPECT_FALSE(enabled(bonus));
    EXPECT_EQ(bonus->color(), (qe::Color3{150, 150, 150}));
    // Once doubled, the offer row gives way to the lone next button, which keeps a way forward on
    // screen.
    EXPECT_TRUE(node("node_btn_next")->isVisible());
    EXPECT_FALSE(node("btn_bonus_x2")->isVisible());
    qe::Node* popup = dialog->doubledPopup();
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(popup, "free_collect_bonus_x2/num_1")->text(), "40");
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(popup, "free_collect_bonus_x2/text")->text(), "Thanks for watching\nthe video!");
    EXPECT_FALSE(qe::findNode(popup, "free_collect")->isVisible());

    // Gives the popup time to open before a real tap is aimed at its button.
    step(0.8);
    qe::Node* collect = qe::findNode(popup, "btn_collect");
    tapMiddleOf(collect);
    // 100 already includes the win's 40, so the video adds one more 40. The counter's target
    // doubles from 40 to 80.
    EXPECT_EQ(profile().getDesculpeCount(), 140);
    EXPECT_EQ(dialog->seedsTarget(), 80);
    dialog->onFogoVivoCollectTouch(collect, TouchEventType::Ended);  // a second collect
    EXPECT_EQ(profile().getDesculpeCount(), 140);
    step(0.4);
    EXPECT_EQ(dialog->doubledPopup(), nullptr);
    // The counter runs on from the first amount to the new target.
    step(2);
    EXPECT_EQ(text("tx_experience_num"), "80");
}

TEST_F(LevelComplete, DoubleSeedsWithoutAVideoShowsTheNotice) {
    win(12, 2);
    dialog->onGerenteBonusMuitasvezesTouch(nullptr, TouchEventType::Ended);
    EXPECT_FALSE(dialog->x2VideoPending());
    EXPECT_EQ(level.calls, std::vector<std::string>{"no video"});
    videoWatched();  // some other video: only cleared
    // Clears the flag even with no request pending, so a leftover one cannot pay for a later
    // request.
    dialog->runTime();
    EXPECT_FALSE(g_bVideoWatched.load());
    EXPECT_EQ(dialog->doubledPopup(), nullptr);
}

}  // namespace
