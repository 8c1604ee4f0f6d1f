// The level scene's pop-ups (no-video notice, remove-ads offer, free coins) and the back key.
#include "SceneFixture.h"

#include "core/HostNatives.h"
#include "engine/layout/Timeline.h"
#include "level/ThickEvaluationLayer.h"

namespace scene_test {
namespace {

class ScenePopups : public SceneTest {
protected:
    GameBadCheer* playing() {
        simpleLevel(3, 20, 2);
        return startFixture(12);
    }
    static void back() { input().keyReleased(qe::KeyCode::Back); }
};

TEST_F(ScenePopups, TheNoVideoNoticeOpensOnceAndClosesWithOk) {
    GameBadCheer* level = playing();
    level->showLimitAdsLayer();
    qe::Node* first = level->noVideoNotice().root;
    level->showLimitAdsLayer();
    EXPECT_EQ(level->noVideoNotice().root, first);
    EXPECT_EQ(first->localZ(), 21);
    run(1.0);
    back();
    EXPECT_FALSE(level->settingsOpen());
    tap(level->noVideoNotice().close);
    EXPECT_TRUE(level->noVideoNotice().open);
    run(0.4);
    EXPECT_FALSE(level->noVideoNotice().open);
    EXPECT_EQ(level->noVideoNotice().root, nullptr);
    back();
    EXPECT_TRUE(level->settingsOpen());
}

TEST_F(ScenePopups, TheRemoveAdsOfferShowsItsPriceAndAsksTheHost) {
    for (const auto& [versions, price] : {std::pair{6, "$ 0.99"}, std::pair{7, "$ 1.99"}}) {
        SCOPED_TRACE(versions);
        nextAttempt();
        FormatoDefaultInt("versions", versions);
        GameBadCheer* level = playing();
        level->showRapidoAds();
        const LevelNotice& offer = level->removeAdsOffer();
        EXPECT_EQ(qe::nodeAt<qe::ui::Label>(offer.buy, "tx_num")->text(), price);
        run(0.1);
        EXPECT_FALSE(offer.close->isVisible());  // the close button comes in late
        run(2.0);
        host->clear();
        tap(offer.buy);
        EXPECT_EQ(messages(), std::vector<int>{78});
        EXPECT_TRUE(sentStatistic("buy_removes_ads_taped"));
        tap(offer.close);
        run(0.4);
        EXPECT_FALSE(level->removeAdsOffer().open);
    }
}

// A watched video nobody in the panel asked for pays its coins once through the pop-up's
// collect; the collect comes back only with another watched video.
TEST_F(ScenePopups, EachWatchedVideoPaysItsFreeCoinsOnce) {
    for (const auto& [versions, coins] : {std::pair{8, 8}, std::pair{9, 6}}) {
        SCOPED_TRACE(versions);
        nextAttempt();
        FormatoDefaultInt("versions", versions);
        GameBadCheer* level = playing();
        profile().setTorontoCount(100);
        sendVideoWatched();
        run(0.1);
        const LevelFreeCoins& popup = level->freeCoinsPopup();
        ASSERT_TRUE(popup.open);
        EXPECT_EQ(popup.amount->text(), "+" + std::to_string(coins));
        EXPECT_TRUE(popup.collect->isEnabled());
        tap(popup.collect);
        EXPECT_EQ(profile().getDialogoCount(), 100 + coins);
        run(2.5);  // the coin flight
        EXPECT_TRUE(popup.close->isVisible());
        EXPECT_TRUE(popup.close->isEnabled());
        EXPECT_FALSE(popup.collect->isEnabled());
        tap(popup.collect);
        EXPECT_EQ(profile().getDialogoCount(), 100 + coins);

        sendVideoWatched();
        run(0.1);
        EXPECT_TRUE(popup.collect->isEnabled());
        tap(popup.collect);
        run(2.5);
        tap(popup.collect);
        EXPECT_EQ(profile().getDialogoCount(), 100 + 2 * coins);

        tap(popup.close);
        run(0.4);
        EXPECT_FALSE(level->freeCoinsPopup().open);
    }
}

// The coin shop's free-coins video: the first pays through the pop-up's collect, one over the
// pop-up standing open pays at once; each counts against the shop's day, and once the day's
// videos are used up the shop shows its limit instead of asking the host.
TEST_F(ScenePopups, AVideoFromTheCoinShopCountsAgainstItsDayAndPaysOnce) {
    store->setInt("maxLevelId", 10);
    store->setInt("watchShoppingVideoTime", StoreCoinsLayer::kShopVideosPerDay - 2);
    profile().reload();
    g_bVideoReady = true;
    GameBadCheer* level = playing();
    profile().setTorontoCount(100);
    level->EsquiStoreCoinsLayer();
    StoreCoinsLayer* shop = StoreCoinsLayer::getInstance();
    run(0.7);
    ASSERT_TRUE(shop->videoButton()->isVisible());
    // Called directly, also where the free-coins pop-up stands over the shop.
    auto watchFromShop = [&] {
        host->clear();
        shop->onBtnWatchVideoTouch(shop->videoButton(), qe::ui::TouchEventType::Ended);
    };

    g_bVideoReady = false;  // no video: the level's notice
    host->clear();
    tap(shop->videoButton());  // a real tap: nothing of the shop covers the button
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(shop->shopVideoPending());
    ASSERT_TRUE(level->noVideoNotice().open);
    tap(level->noVideoNotice().close);
    run(0.4);
    g_bVideoReady = true;

    watchFromShop();
    EXPECT_EQ(messages(), std::vector<int>{8});
    EXPECT_TRUE(shop->shopVideoPending());
    sendVideoWatched();
    run(0.1);
    const LevelFreeCoins& popup = level->freeCoinsPopup();
    ASSERT_TRUE(popup.open);
    const int coins = popup.coins;
    EXPECT_FALSE(shop->shopVideoPending());
    EXPECT_EQ(store->getInt("watchShoppingVideoTime", 0), StoreCoinsLayer::kShopVideosPerDay - 1);
    EXPECT_EQ(profile().getDialogoCount(), 100);  // the collect pays it
    tap(popup.collect);
    EXPECT_EQ(profile().getDialogoCount(), 100 + coins);
    run(2.5);
    ASSERT_TRUE(popup.close->isVisible());

    watchFromShop();
    sendVideoWatched();
    run(0.1);
    EXPECT_EQ(profile().getDialogoCount(), 100 + 2 * coins);  // at once, with the coin flight
    EXPECT_EQ(store->getInt("watchShoppingVideoTime", 0), StoreCoinsLayer::kShopVideosPerDay);
    run(2.5);
    tap(popup.collect);
    EXPECT_EQ(profile().getDialogoCount(), 100 + 2 * coins);

    watchFromShop();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(shop->shopVideoPending());
    ASSERT_NE(shop->videoLimitPopup(), nullptr);
    EXPECT_TRUE(qe::findNode(shop->videoLimitPopup(), "free/free_collect_limit")->isVisible());
}

// The rating dialog over a level: opened once, at drawing order 3; the back key closes it as
// its close button does, and the level scene removes it.
TEST_F(ScenePopups, TheBackKeyClosesTheRatingDialog) {
    GameBadCheer* level = playing();
    level->showEnchenteLayer();
    ThickEvaluationLayer* rate = level->rateLayer();
    ASSERT_NE(rate, nullptr);
    level->showEnchenteLayer();
    EXPECT_EQ(level->rateLayer(), rate);
    EXPECT_EQ(rate->localZ(), 3);
    run(1.0);
    back();
    EXPECT_FALSE(level->rateOpen());
    EXPECT_TRUE(sentStatistic("rate_close_taped"));
    EXPECT_FALSE(level->settingsOpen());
    run(1.0);
    EXPECT_EQ(level->rateLayer(), nullptr);
    back();
    EXPECT_TRUE(level->settingsOpen());
}

// Back does nothing until play has started (the board's intro and the ready-go announcement),
// then toggles the settings dialog.
TEST_F(ScenePopups, TheBackKeyWaitsForPlay) {
    simpleLevel(3, 20, 2);
    GameBadCheer* level = enterFixture(12);
    for (int i = 0; i < 200 && !level->boardTakesTouch(); ++i) {
        back();
        EXPECT_FALSE(level->settingsOpen());
        run(0.1);
    }
    ASSERT_TRUE(level->boardTakesTouch());
    back();
    EXPECT_TRUE(level->settingsOpen());
    run(1.0);
    back();
    EXPECT_FALSE(level->settingsOpen());
}

}  // namespace
}  // namespace scene_test
