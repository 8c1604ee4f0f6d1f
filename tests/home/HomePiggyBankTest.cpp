/*
 * Follows the piggy bank from filling through purchase to the emptied bank, and checks when its
 * dialog shows up on the home screen. The state is kept in the profile: biggyBankGoldNum holds the
 * coins, biggyBankOpen tells whether the bank has been started, and the two show counters record
 * greetings. home() writes these values before it builds the scene, and winLevel() fills the bank
 * through the level-complete dialog. A purchase enters through notifyItemBought and is credited
 * when the running scene is stepped, whether that is the home or a level.
 */
#include <gtest/gtest.h>

#include <string>

#include "HomeFixture.h"
#include "core/TextSetter.h"
#include "engine/media/Skeleton.h"
#include "level/GameBadCheer.h"
#include "level/GamePassLayer.h"
#include "level/LevelDialogOwner.h"
#include "texts/IntFormat.h"

namespace {

using namespace home_test;

// An owner that ignores every call, so the level-complete dialog can run without a level behind
// it.
class NoLevel : public LevelDialogOwner {
public:
    void onBtnNext() override {}
    void stopSchedule() override {}
    void gameProSinoZeroBtn() override {}
    void showPolicialBankFull() override {}
    void showLimitAdsLayer() override {}
};

class HomePiggyBank : public HomeTest {
protected:
    // winLevel leaves the shared dialog outside the scene but still pointing to noLevel, a member
    // of this fixture. It is released here, before the fixture and noLevel are destroyed.
    void TearDown() override {
        GamePassLayer::releaseInstance();
        HomeTest::TearDown();
    }
    // The host is cleared last, so a test sees only the messages and statistics sent after the
    // home was built.
    TopicMapWaikikiLayer* home(int level, int gold, bool open, int coins = 0) {
        set("curYear", getNao());
        set("versions", 12);
        set("maxLevelId", level);
        set("levelId", level);
        set("goldCount", coins);
        set("biggyBankGoldNum", gold);
        OutroDefaultBool("biggyBankOpen", open);
        TopicMapWaikikiLayer* h = buildHome();
        host->clear();
        return h;
    }
    // A won level's complete dialog, which fills the bank.
    void winLevel(int level) {
        set("levelId", level + 1);
        set("maxLevelId", level + 1);
        GamePassLayer* dialog = GamePassLayer::getInstance();
        // The dialog is one shared instance that may still hang in an earlier scene; it has to
        // leave its parent before it is added again. The same call at the end keeps it out of the
        // scene for the next win.
        dialog->removeFromParent(false);
        scene->addChild(dialog, 2);
        dialog->setOwner(&noLevel);
        dialog->InitActAction();
        dialog->show(0, 3, 40, false);
        dialog->removeFromParent(false);
    }
    // Reads the text through a label of its own, so the expected strings follow the current
    // language instead of being written into the tests.
    static std::string localized(int id) {
        auto* label = qe::ui::Label::create();
        setMaeString(label, id, 0, 0);
        return label->text();
    }
    NoLevel noLevel;
};

// Won levels fill the bank up to its cap; its purchase credits the coins once and empties the
// bank at the credit, before the player collects; a later launch credits nothing again.
TEST_F(HomePiggyBank, BoughtCoinsAreCreditedOnceAndTheBankEmptiedAtTheCredit) {
    OutroDefaultBool("biggyBankOpen", true);
    for (int level = 20; level < 28; ++level)
        winLevel(level);
    EXPECT_EQ(get("biggyBankGoldNum"), 500);

    TopicMapWaikikiLayer* h = home(30, 500, true, 40);
    notifyItemBought(14);
    step(1.1);
    // 40 coins and the 500 from the bank. The saved amount is complete here, while the counter on
    // screen stays at 40 until the collect tap.
    EXPECT_EQ(get("goldCount"), 540);
    EXPECT_EQ(get("biggyBankGoldNum"), 0);
    EXPECT_FALSE(getDefaultAtuacao("biggyBankOpen", 1));
    EXPECT_EQ(get("showBiggyBankGoldTimes"), 1);
    GamePiggyCarrotPotLayer* result = h->piggyResultLayer();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->parent(), h);
    EXPECT_EQ(result->localZ(), 12);
    EXPECT_TRUE(result->collectView()->isVisible());
    EXPECT_FALSE(h->sideButtons().piggy->isVisible());
    // The counter follows the collect; the text carries the bought coins.
    EXPECT_EQ(h->shownGold(), 40);
    EXPECT_EQ(result->goldLabel()->text(), formatWithInt(localized(461), 500));
    step(0.6);
    EXPECT_TRUE(tapNode(qe::findNode(result, "btn_piggy")));
    EXPECT_TRUE(result->amountView()->isVisible());
    // The bank has been 0 since the credit, so the 500 in this text can't be read from
    // biggyBankGoldNum at this point; the result layer has to keep the bought amount itself.
    EXPECT_EQ(result->goldLabel()->text(), formatWithInt(localized(461), 500));
    EXPECT_EQ(h->shownGold(), 540);
    EXPECT_EQ(get("goldCount"), 540);
    step(3.5);
    EXPECT_FALSE(result->isVisible());

    // A second purchase finds the bank empty; a new launch grants nothing more.
    notifyItemBought(14);
    step(1.1);
    EXPECT_EQ(get("goldCount"), 540);
    // Imitates a new launch: the scene is replaced, the profile read again and the bought items
    // set up before the home is built. A purchase that was still pending in the saved data would
    // be credited a second time here.
    freshScene();
    profile().reload();
    initBoughtItemJuntese();
    buildHome();
    step(2.2);
    EXPECT_EQ(get("goldCount"), 540);
    EXPECT_EQ(get("biggyBankGoldNum"), 0);
}

TEST_F(HomePiggyBank, BoughtDuringALevelTheBankIsEmptiedAsWell) {
    set("versions", 12);
    set("biggyBankGoldNum", 420);
    set("goldCount", 10);
    OutroDefaultBool("biggyBankOpen", true);
    qe::Director::instance().replaceScene(GameBadCheer::createScene());
    step(0.1);
    notifyItemBought(14);
    step(5.0);  // the level's tick starts with play, after the intro
    EXPECT_EQ(get("goldCount"), 430);
    EXPECT_EQ(get("biggyBankGoldNum"), 0);
    EXPECT_FALSE(getDefaultAtuacao("biggyBankOpen", 1));
}

// The amount decides the state: 120 can't be bought yet, 350 can, and 500 is full and can be
// bought too. The intro text depends on the scene type as well, 276 at home and 277 in a level for
// the same 350 coins, while the full bank at home has its own, 360.
TEST_F(HomePiggyBank, TheDialogShowsTheBankByItsCoins) {
    struct Case {
        const char* name;
        int gold;
        int sceneType;
        int intro;
        bool buyable, full;
    };
    for (const Case c : {Case{"filling", 120, 1, 276, false, false}, Case{"buyable at home", 350, 1, 276, true, false},
                         Case{"buyable in a level", 350, 2, 277, true, false}, Case{"full", 500, 1, 360, true, true}}) {
        TopicMapWaikikiLayer* h = home(30, c.gold, true);
        h->YipPiggyBankLayer();
        // show picks its text by this global, so it is set just around the call and put back to 1,
        // which keeps it from leaking into the next row.
        gameSceneType = c.sceneType;
        GameFoxPepperLayer* dialog = h->piggyLayer();
        dialog->show(1);
        gameSceneType = 1;
        EXPECT_TRUE(dialog->bankView()->isVisible()) << c.name;
        EXPECT_EQ(text(dialog->bankView(), "tx_indro"), localized(c.intro)) << c.name;
        EXPECT_EQ(text(dialog->bankView(), "top_panel/tx_collect_gold"), std::to_string(c.gold)) << c.name;
        EXPECT_EQ(dialog->buyButton()->isEnabled(), c.buyable) << c.name;
        EXPECT_EQ(qe::findNode(dialog->bankView(), "tx_piggy_bank_full")->isVisible(), c.full) << c.name;
        if (c.buyable) {
            step(0.7);
            EXPECT_TRUE(tapNode(dialog->buyButton())) << c.name;
            EXPECT_EQ(messages(), std::vector<int>{64}) << c.name;
        }
        freshScene();
    }
}

TEST_F(HomePiggyBank, TheFirstOpeningIntroducesTheBankAndStartsIt) {
    TopicMapWaikikiLayer* h = home(30, 0, false);
    h->YipPiggyBankLayer();
    h->piggyLayer()->show(1);
    EXPECT_TRUE(h->piggyLayer()->introView()->isVisible());
    EXPECT_FALSE(h->piggyLayer()->bankView()->isVisible());
    // Showing the introduction is itself what starts the bank: home() saved false, and no button
    // was tapped in between.
    EXPECT_TRUE(getDefaultAtuacao("biggyBankOpen", 0));
    back();
    EXPECT_FALSE(h->settingsOpen());  // the dialog holds the Back key
}

// After a win the bank greets the player at level 20 (and every 30 more) while it is closed,
// and once it holds 300 coins more than at its last greeting; the pre-level dialog follows.
TEST_F(HomePiggyBank, TheBankGreetsTheArrivalAtItsLevelsAndCoins) {
    struct Case {
        const char* name;
        int level, gold;
        bool open;
        int goldTimes;
        bool greets;
    };
    // goldTimes raises the threshold: with 1, 300 coins are enough for a greeting, with 2 the same
    // 300 are not. Level 19 is the near miss for the rule at level 20.
    for (const Case c : {Case{"level 20, closed", 20, 0, false, 1, true}, Case{"level 19, closed", 19, 0, false, 1, false},
                         Case{"300 coins", 25, 300, true, 1, true}, Case{"300 coins, greeted", 25, 300, true, 2, false}}) {
        set("showBiggyBankGoldTimes", c.goldTimes);
        set("bEnjoy", 1);
        // Marks the arrival as one after a win. The home reacts to it while it is being built, so
        // it must be set first.
        gameBackType = 1;
        TopicMapWaikikiLayer* h = home(c.level, c.gold, c.open);
        step(0.1);
        // The dialog is created on demand, so the pointer is null when nothing greets.
        const bool shown = h->piggyLayer() && h->piggyLayer()->isOpen();
        EXPECT_EQ(shown, c.greets) << c.name;
        if (shown) {
            EXPECT_TRUE(h->sideButtons().piggy->isVisible()) << c.name;
            EXPECT_FALSE(h->playLayer() && h->playLayer()->isOpen()) << c.name;
            step(0.7);
            EXPECT_TRUE(tapNode(h->piggyLayer()->closeButton())) << c.name;
            step(0.4);
            EXPECT_FALSE(h->piggyLayer()->isOpen()) << c.name;
            EXPECT_TRUE(h->playLayer() && h->playLayer()->isOpen()) << c.name;  // owed, now opened
        }
        freshScene();
    }
    // The loop doesn't set showBiggyBankTimes, so the greeting at level 20 shows here, and the one
    // for coins doesn't add to it. The last row starts with showBiggyBankGoldTimes at 2 and greets
    // nobody, so 2 must remain.
    EXPECT_EQ(get("showBiggyBankTimes"), 1);
    EXPECT_EQ(get("showBiggyBankGoldTimes"), 2);
}

TEST_F(HomePiggyBank, ACancelledTouchLeavesTheButtonUntinted) {
    TopicMapWaikikiLayer* h = home(30, 100, true);
    qe::ui::Button* button = h->sideButtons().piggy;
    ASSERT_TRUE(button->isVisible());
    h->MexerCorvoShowPiggyBankLayerTouch(button, TouchEventType::Began);
    EXPECT_EQ(h->sideButtons().piggyIcon->color(), (qe::Color3{213, 213, 213}));
    h->MexerCorvoShowPiggyBankLayerTouch(button, TouchEventType::Cancelled);
    // The casts give the list a single element type, which the loop needs because the button, its
    // icon and the red dot may be of different classes.
    for (const qe::Node* node : {static_cast<const qe::Node*>(button), static_cast<const qe::Node*>(h->sideButtons().piggyIcon),
                                 static_cast<const qe::Node*>(h->sideButtons().piggyRedDot)})
        EXPECT_EQ(node->color(), (qe::Color3{255, 255, 255}));
    EXPECT_EQ(h->piggyLayer(), nullptr);
}

}  // namespace
