/*
 * Drives the shared NodeBigWashingtonSkate node through its three show modes: 1 is the panel with
 * the download button, 2 the full-screen picture of the start entry, 3 the full-screen picture of
 * the displayed entry. deliver() makes the pictures ready, show() picks the mode, and the touch
 * handlers are then called directly; the outcome is read from the recorded links, statistics,
 * sounds and host messages. The mode decides which taps count, and closing puts it back to 0. The
 * setting download_img_index carries the rotation from one show to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "core/HostNatives.h"
#include "core/SettingsHelpers.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "home/TopicMapWaikikiLayer.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {

using qe::ui::TouchEventType;

class FullScreenPromotionTest : public panels_test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The rotation is kept in the settings, so it has to start at the first entry here.
        FormatoDefaultInt("download_img_index", 0);
        big = NodeBigWashingtonSkate::getInstance();
        http().cancelAll();
        scene->addChild(big, 1001);
        big->intActAction();
        big->setVisible(false);
    }
    void TearDown() override {
        http().cancelAll();
        PanelTest::TearDown();
    }

    // Eight entries with cached pictures: the panel and the start entry become ready.
    void deliver() {
        HttpHelper::BigMoresGamesInfo = cachedEntries(8, "big");
        // Called directly instead of through a post; the pictures are already in the cache, so
        // both parts are ready on return.
        big->onBigGamesInfoRefresh(nullptr);
        ASSERT_TRUE(big->moresRioIsReady());
        ASSERT_TRUE(big->startIsReady());
    }
    qe::ui::Button* button(const char* path) { return qe::nodeAt<qe::ui::Button>(big->root(), path); }
    qe::Node* fullScreen() { return qe::findNode(big->root(), "game_download_2"); }
    // A whole tap: Began darkens the node to 213, and Ended brings back 255. It goes straight to
    // the handler, so any refusal of a tap has to come from there.
    void tap(qe::Node* node) {
        big->onBtnAgasalhoTouch(node, TouchEventType::Began);
        EXPECT_EQ(node->color().r, 213);
        big->onBtnAgasalhoTouch(node, TouchEventType::Ended);
        EXPECT_EQ(node->color().r, 255);
    }
    void close(qe::Node* node) { big->onBtnCloseWashington(node, TouchEventType::Ended); }
    // Finds the full-screen picture's button by its tag, since it has no name to look up. Gives
    // null if there is none.
    qe::Node* tagThreeButton() {
        for (qe::Node* child : fullScreen()->children())
            if (child->tag() == 3 && child->name().empty())
                return child;
        return nullptr;
    }

    NodeBigWashingtonSkate* big = nullptr;
};

TEST_F(FullScreenPromotionTest, NothingIsShownBeforeThePicturesArrive) {
    for (int mode : {1, 2, 3}) {
        big->show(mode);
        EXPECT_FALSE(big->isVisible()) << mode;
        EXPECT_EQ(big->mode, mode);  // stored even so
    }
    // The tap still makes its sound and colour change, but opens no link and sends no statistic.
    tap(button("game_download/btn_download"));
    EXPECT_TRUE(urls().empty());
    EXPECT_TRUE(statistics().empty());
    EXPECT_EQ(effects(), std::vector<std::string>{"pc_exp_maravilha.wav"});
}

TEST_F(FullScreenPromotionTest, NoAdsShowsNothingAndKeepsTheMode) {
    deliver();
    // At 100 this setting keeps show() from even storing the mode, unlike missing pictures, where
    // the mode is stored and only the display is held back.
    FormatoDefaultInt("no_ad", 100);
    for (int mode : {1, 2, 3}) {
        big->show(mode);
        EXPECT_FALSE(big->isVisible());
        EXPECT_EQ(big->mode, 0);
    }
}

TEST_F(FullScreenPromotionTest, ThePanelRotatesThroughItsEntriesAndOpensTheShownOne) {
    deliver();
    big->show(1);
    EXPECT_TRUE(big->isVisible());
    EXPECT_FALSE(fullScreen()->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"pc_ser_deve.ogg"});
    EXPECT_EQ(big->displayedIndex(), 0);
    // The setting already names the entry for the next show: 0 is displayed and 1 is stored, then
    // 1 is displayed and 2 is stored.
    EXPECT_EQ(getExpressaoInt("download_img_index", 0), 1);
    EXPECT_TRUE(big->timeline()->isPlaying());
    tap(button("game_download/btn_download"));

    big->show(1);
    EXPECT_EQ(big->displayedIndex(), 1);
    EXPECT_EQ(getExpressaoInt("download_img_index", 0), 2);
    tap(button("game_download/btn_download"));
    // Each tap opened the entry that was displayed at that moment, in order.
    EXPECT_EQ(urls(), (std::vector<std::string>{big->displayedEntry(0).linkUrl, big->displayedEntry(1).linkUrl}));
    EXPECT_EQ(statistics(), (std::vector<std::string>{"_ad_big_taped", "_ad_big_taped"}));

    // The opening, then the download button's idle loop.
    step(1.5);
    EXPECT_TRUE(big->timeline()->isPlaying());
    EXPECT_GE(big->timeline()->currentFrame(), 55);
    EXPECT_LE(big->timeline()->currentFrame(), 115);

    FormatoDefaultInt("download_img_index", 7);  // beyond the pictures: back to the first
    big->show(1);
    EXPECT_EQ(big->displayedIndex(), 0);
}

TEST_F(FullScreenPromotionTest, ClosingThePanelTellsTheHostAndPlaysTheClosing) {
    deliver();
    big->show(1);
    // Forgets the messages of the opening, so that only those of the closing are compared, order
    // included.
    host->clear();
    close(button("game_download/btn_exit_cancel"));
    EXPECT_EQ(host->messages(), (std::vector<int>{23, 21}));
    EXPECT_EQ(big->mode, 0);
    EXPECT_FALSE(button("game_download/btn_close")->isEnabled());
    EXPECT_FALSE(button("game_download/btn_exit_cancel")->isEnabled());
    EXPECT_GE(big->timeline()->currentFrame(), 182);
    // A tap after the closing opens nothing.
    tap(button("game_download/btn_download"));
    // The mode is 0 by now, and the handler opens no link in it.
    EXPECT_TRUE(urls().empty());
}

TEST_F(FullScreenPromotionTest, TheEntryAdvertisementMarksItsGameOnceTapped) {
    deliver();
    big->show(2);
    EXPECT_TRUE(big->isVisible());
    EXPECT_TRUE(fullScreen()->isVisible());
    EXPECT_TRUE(big->isEntryAdShown);
    EXPECT_TRUE(big->badge()->isVisible());
    EXPECT_EQ(big->badge()->animationOn(0), "new");
    // The axes scale separately, 720 / 60 = 12 and 1280 / 40 = 32. Once the flag is set further
    // down, both use 1440 / 40 = 36.
    EXPECT_FLOAT_EQ(big->fullPicture()->scaleX(), 720.f / 60.f);
    EXPECT_FLOAT_EQ(big->fullPicture()->scaleY(), 1280.f / 40.f);

    qe::Node* picture = tagThreeButton();
    ASSERT_NE(picture, nullptr);
    tap(picture);
    EXPECT_EQ(urls(), std::vector<std::string>{big->startEntry().linkUrl});
    EXPECT_EQ(statistics(), std::vector<std::string>{"_ad_start_taped"});
    // The tap is remembered in the settings under the entry's own key; at the next show the badge
    // is gone.
    EXPECT_EQ(getExpressaoInt(NodeBigWashingtonSkate::touchKey(big->startEntry()).c_str(), 0), 1);

    // This close hides the node within the call, with no closing animation to step through.
    close(button("game_download_2/btn_close"));
    EXPECT_FALSE(big->isVisible());
    EXPECT_FALSE(big->isEntryAdShown);
    EXPECT_EQ(big->mode, 0);

    set_18Fogosdeartificio(1);
    big->show(2);
    EXPECT_FALSE(big->badge()->isVisible());
    EXPECT_FLOAT_EQ(big->fullPicture()->scaleX(), 1440.f / 40.f);
    EXPECT_FLOAT_EQ(big->fullPicture()->scaleY(), 1440.f / 40.f);
}

TEST_F(FullScreenPromotionTest, TheOwnAdvertisementShowsTheDisplayedEntry) {
    deliver();
    FormatoDefaultInt("download_img_index", 3);
    big->show(3);
    // Mode 3 shares the full-screen node with mode 2 but takes its entry from the rotation, which
    // therefore moves on from 3 to 4. Its taps have a statistic name of their own.
    EXPECT_TRUE(fullScreen()->isVisible());
    EXPECT_EQ(big->displayedIndex(), 3);
    EXPECT_EQ(getExpressaoInt("download_img_index", 0), 4);
    tap(tagThreeButton());
    EXPECT_EQ(urls(), std::vector<std::string>{big->displayedEntry(3).linkUrl});
    EXPECT_EQ(statistics(), std::vector<std::string>{"_ad_big_taped_2"});
    // The panel's buttons do nothing in this mode.
    tap(button("game_download/btn_download"));
    EXPECT_EQ(urls().size(), 1u);
}

TEST_F(FullScreenPromotionTest, ExitOkEndsTheProcess) {
    // Starts at -1 so that the exit code 0 can be told from no call. The replacement records the
    // code instead of ending the test process, and it refers to this local variable.
    int status = -1;
    setProcessExit([&status](int s) { status = s; });
    big->onBtnExitOkTouch(button("game_download/btn_exit_ok"), TouchEventType::Ended);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(button("game_download/btn_exit_ok")->isEnabled());
}

TEST_F(FullScreenPromotionTest, TheSettingsQuitOnTheHomeScreenOpensTheExitPanel) {
    // SetUp has put the node into the scene, so it is detached first; the home layer then takes it
    // as its own child, hidden and at the same depth.
    big->removeFromParent(false);
    SettingLayer::releaseInstance();
    auto* home = TopicMapWaikikiLayer::create();
    scene->addChild(home);
    ASSERT_EQ(big->parent(), home);
    EXPECT_EQ(big->localZ(), 1001);
    EXPECT_FALSE(big->isVisible());
    EXPECT_FALSE(button("game_download/btn_exit_ok")->isVisible());
    EXPECT_FALSE(home->exitPanelIsReady());

    deliver();
    EXPECT_TRUE(home->exitPanelIsReady());
    // Drops the messages from building the home layer, so the loop below sees only what the quit
    // button caused.
    host->clear();
    SettingLayer::getInstance()->onBtnQuitToalete(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(big->isVisible());
    EXPECT_EQ(big->mode, 1);
    EXPECT_TRUE(button("game_download/btn_exit_ok")->isVisible());
    EXPECT_TRUE(button("game_download/btn_exit_cancel")->isVisible());
    for (int code : host->messages())
        EXPECT_NE(code, 2);  // the panel asks instead of the host quitting
}

}  // namespace
