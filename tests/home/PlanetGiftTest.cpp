/*
 * Tests a timed gift offer on the home screen: its button, its countdown and its dialog. Each test
 * stores the offer flag and a start time before it builds the home, since an ended window is
 * cleared on entry. The manual clock and the scene's steps are moved separately, so a test
 * advances the clock and then steps the scene to see the new time.
 */
#include <gtest/gtest.h>

#include "RewardsFixture.h"

namespace {

using namespace home_test;

class PlanetGift : public RewardsTest {
protected:
    // The offer window opened `ago` seconds before this home entry.
    TopicMapWaikikiLayer* homeWithOffer(int ago) {
        set("bShowPandaGift", 1);
        set("panda_gift_old_time", now() - ago);
        return buildHome();
    }
    qe::Node* button(TopicMapWaikikiLayer* home) { return qe::findNode(home->rootNode(), "node_1/btn_planet_gift"); }
};

TEST_F(PlanetGift, AWindowThatEndedWhileAwayIsClearedAtEntry) {
    TopicMapWaikikiLayer* home = homeWithOffer(1200);
    EXPECT_FALSE(button(home)->isVisible());
    EXPECT_EQ(get("bShowPandaGift"), 0);
    // The fallback of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(get("panda_gift_old_time", -1), 0);
}

// The button counts the 20 minutes down, in red for the last five, and goes at the end.
TEST_F(PlanetGift, TheButtonCountsTheWindowDown) {
    TopicMapWaikikiLayer* home = homeWithOffer(0);
    EXPECT_TRUE(button(home)->isVisible());
    EXPECT_EQ(button(home)->position(), (qe::Vec2{635.35f, 962.06f}));
    clock->advanceSeconds(600);
    step(1.1);
    EXPECT_EQ(text(button(home), "tx_time"), "10 : 00");
    EXPECT_TRUE(shown(button(home), "tx_time"));
    EXPECT_FALSE(shown(button(home), "tx_time_red"));
    // 600 + 301 = 901 seconds gone leaves 299 of the 1200, which reads 04 : 59 and is just past
    // the switch to red.
    clock->advanceSeconds(301);
    step(1.1);
    EXPECT_EQ(text(button(home), "tx_time_red"), "04 : 59");
    EXPECT_TRUE(shown(button(home), "tx_time_red"));
    clock->advanceSeconds(299);
    step(1.1);
    EXPECT_FALSE(button(home)->isVisible());
    EXPECT_EQ(get("bShowPandaGift"), 0);
}

TEST_F(PlanetGift, TheDialogOpensOnceAsksTheHostAndClosesOnlyWhenOpen) {
    TopicMapWaikikiLayer* home = homeWithOffer(200);
    ASSERT_TRUE(tapNode(button(home)));
    qe::Node* dialog = home->planetGiftDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->localZ(), 5);
    // 1200 - 200 = 1000 seconds left, or 16 minutes 40.
    EXPECT_EQ(text(dialog, "tx_time"), "16 : 40");
    home->showPlanetGiftAinda();
    EXPECT_EQ(home->planetGiftDialog(), dialog);  // no second dialog

    home->onBtnPlanetGiftYippeeReceber(nullptr, qe::ui::TouchEventType::Ended);  // still opening
    step(0.5);
    EXPECT_EQ(home->planetGiftDialog(), dialog);
    step(0.5);
    // Drops what the host recorded so far, so that the list below holds the buy request alone.
    host->clear();
    ASSERT_TRUE(tapNode(qe::findNode(dialog, "btn_buy")));
    EXPECT_EQ(messages(), std::vector<int>{65});
    EXPECT_EQ(get("bShowPandaGift"), 1);  // the purchase, when it comes, ends the offer
    ASSERT_TRUE(tapNode(qe::findNode(dialog, "btn_close")));
    step(0.4);
    EXPECT_EQ(home->planetGiftDialog(), nullptr);
}

}  // namespace
