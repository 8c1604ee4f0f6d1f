/*
 * Covers the promotion icon of the settings panel: which game it offers, when it may show, and how
 * it gives way to the host's advertisement. deliver() stores a tap count for each entry and then
 * triggers the refresh, which selects the game with the fewest taps. A tap opens that game, raises
 * its count and hides the badge, so the stored counts link one selection to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "core/SettingsHelpers.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "shop/SkiSettingFunnyGame.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {

using qe::ui::TouchEventType;

class SettingsPromotionTest : public panels_test::PanelTest {
protected:
    // The shared icon is placed in the new scene with old requests dropped, so only this test's
    // deliveries can fill it.
    void SetUp() override {
        PanelTest::SetUp();
        icon = SkiSettingFunnyGame::getInstance();
        http().cancelAll();
        scene->addChild(icon);
        icon->intActAction();
    }
    void TearDown() override {
        http().cancelAll();
        PanelTest::TearDown();
    }

    // Entries with cached pictures; taps[i] taps already counted on entry i.
    void deliver(const std::vector<int>& taps) {
        HttpHelper::SettingMoresGamesInfo = cachedEntries(static_cast<int>(taps.size()), "set");
        // The counts go in before the refresh because the selection reads them there. The file
        // names repeat between deliveries, so each one overwrites the counts of the entries it
        // uses.
        for (std::size_t i = 0; i < taps.size(); ++i)
            FormatoDefaultInt(SkiSettingFunnyGame::touchKey(HttpHelper::SettingMoresGamesInfo[i]).c_str(), taps[i]);
        icon->NinguemGamesInfoRefresh(nullptr);
    }
    void tap() {
        icon->onBtnAgasalhoTouch(nullptr, TouchEventType::Began);
        icon->onBtnAgasalhoTouch(nullptr, TouchEventType::Ended);
    }

    SkiSettingFunnyGame* icon = nullptr;
};

TEST_F(SettingsPromotionTest, TheLeastTappedGameIsOfferedTheEarliestOnATie) {
    struct Case {
        std::vector<int> taps;
        int selected;
    };
    // In {3, 2, 1, 1} entries 2 and 3 share the lowest count and the earlier one, 2, is taken; {1,
    // 1, 1} gives entry 0 for the same reason.
    for (const Case& c : {Case{{2, 0, 0}, 1}, Case{{1, 1, 1}, 0}, Case{{3, 2, 1, 1}, 2}}) {
        deliver(c.taps);
        EXPECT_EQ(icon->selectedEntry(), HttpHelper::SettingMoresGamesInfo[static_cast<std::size_t>(c.selected)]);
        EXPECT_TRUE(icon->moresRioIsReady());
    }
    // The cached picture is 60 by 40, and each axis is scaled on its own to fill 425 by 442, so
    // the proportions are not kept.
    EXPECT_FLOAT_EQ(icon->icon()->scaleX(), 425.f / 60.f);
    EXPECT_FLOAT_EQ(icon->icon()->scaleY(), 442.f / 40.f);
}

TEST_F(SettingsPromotionTest, NotReadyOrNoAdsShowsNothing) {
    icon->show();
    EXPECT_FALSE(icon->isVisible());
    tap();
    EXPECT_TRUE(urls().empty());
    EXPECT_TRUE(statistics().empty());
    EXPECT_EQ(effects(), std::vector<std::string>{"pc_exp_maravilha.wav"});

    deliver({0, 0});
    // Set after the delivery, so a game is selected and the no-ads setting alone must keep the
    // icon hidden.
    FormatoDefaultInt("no_ad", 100);
    icon->show();
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(SettingsPromotionTest, ATapOpensTheGameAndItsBadgeStaysHidden) {
    deliver({0, 4});
    icon->show();
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(icon->timeline()->isPlaying());
    EXPECT_TRUE(icon->badge()->isVisible());
    EXPECT_EQ(icon->badge()->animationOn(0), "free");

    // A copy, so that the later checks still refer to this game if the selection changes.
    const GameInfo first = icon->selectedEntry();
    tap();
    EXPECT_EQ(urls(), std::vector<std::string>{first.linkUrl});
    EXPECT_EQ(statistics(), std::vector<std::string>{"_ad_left_taped"});
    EXPECT_EQ(SkiSettingFunnyGame::touchTimes(first), 1);
    EXPECT_FALSE(icon->badge()->isVisible());
    icon->show();
    EXPECT_FALSE(icon->badge()->isVisible());

    // Within the next minute of ticks the selection is made anew: still the first (1 < 4).
    for (int i = 0; i < 60; ++i)
        icon->updateIcon(1.0f);
    // The tap raised the first count from 0 to 1, which is still below the second entry's 4.
    EXPECT_EQ(icon->selectedEntry(), first);
    EXPECT_TRUE(icon->moresRioIsReady());
}

TEST_F(SettingsPromotionTest, TheSettingsCompanionsShowTheIconInPlaceOfTheHostAdvertisement) {
    auto* layer = qe::Layer::create();
    scene->addChild(layer);
    // This local hides the fixture's recording host of the same name, which is why the checks
    // below write this->host.
    SettingLayerHost host(layer, 3, 10);
    // Moves the icon from the test scene into the settings panel.
    host.attachSettings();
    EXPECT_EQ(icon->parent(), SettingLayer::getInstance()->panel());
    EXPECT_EQ(icon->localZ(), 20);

    // Not ready: the host's own advertisement.
    host.BtnSetting();
    host.CantoRecifeToGameTouch();
    EXPECT_EQ(this->host->messages(), (std::vector<int>{22, 23}));
    EXPECT_FALSE(icon->isVisible());

    deliver({0});
    this->host->clear();
    host.BtnSetting();
    EXPECT_TRUE(icon->isVisible());
    host.CantoRecifeToGameTouch();
    const std::vector<int> codes = this->host->messages();
    // Only codes 22 and 23 must be missing once a game is ready; other messages are allowed, so
    // the whole list is not compared.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 22) + std::count(codes.begin(), codes.end(), 23), 0);
    // The icon outlasts the closing call: still visible after 0.3 seconds, gone by 0.5.
    step(0.3);
    EXPECT_TRUE(icon->isVisible());
    step(0.2);
    EXPECT_FALSE(icon->isVisible());
}

}  // namespace
