/*
 * Checks when the rating dialog appears on the home screen and what each answer leaves behind.
 * afterWin builds the home as it looks after a won level, and the dialog then opens by itself at
 * certain levels unless bEnjoy is set. Five stars and fewer stars both set bEnjoy, but only five
 * send message 30 and raise enjoyGoodTimes; closing sets nothing. After a win the pre-level dialog
 * follows once the rating is gone, whereas a rating opened by its button is followed by nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HomeFixture.h"
#include "level/ThickEvaluationLayer.h"

namespace {

using namespace home_test;

class HomeRating : public HomeTest {
protected:
    // The home screen after a win with Next, at the level that follows.
    TopicMapWaikikiLayer* afterWin(int level) {
        set("maxLevelId", level);
        set("levelId", level);
        // Must be set before buildHome, since the arrival decides what to open. The short step
        // afterwards gives that opening time to happen.
        gameBackType = 1;
        TopicMapWaikikiLayer* h = buildHome();
        host->clear();
        step(0.1);
        return h;
    }
    static ThickEvaluationLayer* dialog(TopicMapWaikikiLayer* h) { return h->rateLayer(); }
    // Needs an open dialog, because rateLayer() is null before it opens and after it closes.
    static qe::Node* button(TopicMapWaikikiLayer* h, const char* name) {
        return qe::findNode(dialog(h), std::string("game_evaluation/") + name);
    }
    // Counts a single code, so other messages sent in the meantime don't disturb the check.
    int count(int code) {
        const auto m = messages();
        return static_cast<int>(std::count(m.begin(), m.end(), code));
    }
    int progressSteps() {
        const auto s = statistics();
        return static_cast<int>(std::count(s.begin(), s.end(), "p16"));
    }
};

TEST_F(HomeRating, TheDialogGreetsAWinAtTheRatingLevels) {
    for (int level : {6, 12, 17, 26, 42, 51, 63, 72, 85, 94, 101}) {
        TopicMapWaikikiLayer* h = afterWin(level);
        ASSERT_NE(dialog(h), nullptr) << level;
        EXPECT_TRUE(dialog(h)->isVisible()) << level;
        EXPECT_EQ(dialog(h)->localZ(), 3) << level;
        // At the last rating level only an answer leaves it.
        EXPECT_EQ(dialog(h)->closeButton()->isVisible(), level != 101) << level;
        EXPECT_FALSE(h->playLayer() && h->playLayer()->isOpen()) << level;
        freshScene();
    }
    // Neighbours of rating levels on either side, such as 100 and 102 around 101, show that the
    // level has to match exactly.
    for (int level : {7, 13, 100, 102}) {
        EXPECT_EQ(dialog(afterWin(level)), nullptr) << level;
        freshScene();
    }
    set("bEnjoy", 1);
    // Level 12 greeted in the loop above; with bEnjoy set it no longer does.
    EXPECT_EQ(dialog(afterWin(12)), nullptr);
}

TEST_F(HomeRating, FiveStarsAskForTheStoreAndCountTheAnswer) {
    // Two rounds on one profile: enjoyGoodTimes carries over and reaches 2, while bEnjoy must go
    // back to 0 or the second dialog would not open. Message 30 is counted afresh, as afterWin
    // clears the host.
    for (int round = 1; round <= 2; ++round) {
        TopicMapWaikikiLayer* h = afterWin(12);
        step(1.5);
        EXPECT_TRUE(tapNode(button(h, "btn_5_star"))) << round;
        EXPECT_EQ(count(30), 1) << round;
        EXPECT_TRUE(getDefaultAtuacao("bEnjoy", 0)) << round;
        EXPECT_TRUE(getDefaultAtuacao("bGoodShow", 0)) << round;
        EXPECT_EQ(get("enjoyGoodTimes"), round) << round;
        step(0.4);
        EXPECT_EQ(dialog(h), nullptr) << round;
        // The rating after a win is followed by the next level's pre-level dialog.
        EXPECT_TRUE(h->playLayer() && h->playLayer()->isOpen()) << round;
        freshScene();
        set("bEnjoy", 0);
    }
}

TEST_F(HomeRating, FewerStarsAnswerWithoutTheStoreAndCloseAnswersNothing) {
    TopicMapWaikikiLayer* h = afterWin(17);
    step(1.5);
    EXPECT_TRUE(tapNode(button(h, "btn_1_4_star")));
    EXPECT_EQ(count(30), 0);
    // Fewer stars count as an answer too, so bEnjoy has to be reset before the next part can get a
    // dialog.
    EXPECT_TRUE(getDefaultAtuacao("bEnjoy", 0));
    EXPECT_EQ(get("enjoyGoodTimes"), 0);
    freshScene();

    set("bEnjoy", 0);
    h = afterWin(26);
    step(1.5);
    EXPECT_TRUE(tapNode(button(h, "btn_close")));
    EXPECT_EQ(statistics().back(), "rate_close_taped");
    EXPECT_FALSE(getDefaultAtuacao("bEnjoy", 0));  // offered again later
    step(0.4);
    EXPECT_EQ(dialog(h), nullptr);
}

TEST_F(HomeRating, TheRateButtonOpensItWithoutAPreLevelDialogAfter) {
    set("maxLevelId", 3);
    TopicMapWaikikiLayer* h = buildHome();
    EXPECT_FALSE(qe::findNode(h->homePage(), "node_1/btn_good")->isVisible());  // from level 5
    h->showEnchenteLayer();  // as the settings dialog's rate button does
    EXPECT_EQ(progressSteps(), 1);
    h->MacacoEvaluationLayer();
    h->showEnchenteLayer();
    // The host isn't cleared between the two calls, so a second report would make this 2.
    EXPECT_EQ(progressSteps(), 1);  // once per profile
    freshScene();

    set("maxLevelId", 8);
    set("levelId", 8);
    h = buildHome();
    qe::Node* rate = qe::findNode(h->homePage(), "node_1/btn_good");
    ASSERT_TRUE(rate->isVisible());
    EXPECT_TRUE(tapNode(rate));
    ASSERT_NE(dialog(h), nullptr);
    step(1.5);
    EXPECT_TRUE(tapNode(button(h, "btn_close")));
    step(0.4);
    // The same close after a win would lead on to the pre-level dialog; opened by the button, the
    // rating leaves the player on the home screen.
    EXPECT_FALSE(h->playLayer() && h->playLayer()->isOpen());
}

TEST_F(HomeRating, BothAnswersTakeTheScaleOfTheFiveStarCaption) {
    TopicMapWaikikiLayer* h = afterWin(6);
    const auto* four = qe::nodeAt<qe::ui::Label>(dialog(h), "btn_1_4_star/tx_star");
    const auto* five = qe::nodeAt<qe::ui::Label>(dialog(h), "btn_5_star/tx_star");
    EXPECT_FLOAT_EQ(four->scaleX(), five->scaleX());
    // The caption has 125 units of width once scaled; the 0.01 allows for float rounding.
    EXPECT_LE(five->contentSize().width * five->scaleX(), 125.f + 0.01f);
}

}  // namespace
