/*
 * Checks the timed extra coins offer: its twenty-minute countdown, its popup and the codes its buy
 * buttons send. Creating the shop singleton starts the offer or resumes a stored one, so settings
 * that stand for an earlier run must be written before getInstance(). The tests move the clock by
 * hand and call updateTime() to make the shop notice, then read the popup's label and the stored
 * flags.
 */
#include <string>
#include <vector>

#include "PurchaseFixture.h"
#include "core/LocalClock.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"

namespace {

using purchases_test::PurchaseTest;
using qe::ui::TouchEventType;
using ExtraCoinsOffer = PurchaseTest;

// Gives an empty string when the label isn't found, so a missing node fails the comparison instead
// of crashing the test.
std::string timeShown(StoreCoinsLayer* shop) {
    auto* label = dynamic_cast<qe::ui::Label*>(qe::findNode(shop->extraCoinsPopup(), "action_node/tx_time"));
    return label ? label->text() : "";
}

qe::ui::Button* popupButton(StoreCoinsLayer* shop, const std::string& path) {
    return qe::nodeAt<qe::ui::Button>(shop->extraCoinsPopup(), path);
}

void tap(StoreCoinsLayer* shop, qe::ui::Button* button,
         void (StoreCoinsLayer::*handler)(qe::Object*, TouchEventType)) {
    (shop->*handler)(button, TouchEventType::Began);
    (shop->*handler)(button, TouchEventType::Ended);
}

TEST_F(ExtraCoinsOffer, CountsDownTwentyMinutesAndItsButtonsSendTheirCodes) {
    const int start = getAllNao();
    StoreCoinsLayer* shop = StoreCoinsLayer::getInstance();
    EXPECT_TRUE(shop->extraCoinsRunning());
    EXPECT_TRUE(getDefaultAtuacao("bShowExtraCoins", 0));
    // The start is stored as a time rather than as seconds left, which is what lets the countdown
    // continue after a restart.
    EXPECT_EQ(getExpressaoInt("extra_coins_old_time", 0), start);

    scene->EsquiStoreCoinsLayer();
    shop->showExtraCoinsCidade();
    ASSERT_NE(shop->extraCoinsPopup(), nullptr);
    EXPECT_EQ(shop->extraCoinsPopup()->parent(), shop);
    for (int i = 1; i <= 3; ++i) {
        auto* amount = qe::nodeAt<qe::ui::Label>(shop->extraCoinsPopup(),
                                                 "bubble_" + std::to_string(i) + "/coins_num");
        EXPECT_EQ(amount->textAsInt(), (std::vector<int>{800, 1300, 3700})[static_cast<std::size_t>(i - 1)]);
    }

    // Of 1200 seconds 65 have passed, leaving 1135, which is 18 minutes and 55 seconds.
    clock->advanceSeconds(65);
    shop->updateTime(0);
    EXPECT_EQ(timeShown(shop), "18 : 55");

    // Brings the total to exactly 1200 seconds, the first moment at which the offer counts as
    // over.
    clock->advanceSeconds(1200 - 65);
    shop->updateTime(0);
    EXPECT_EQ(timeShown(shop), "00 : 00");
    EXPECT_FALSE(shop->extraCoinsRunning());
    // The default of 1 makes this pass only if the ended offer stored its flag as off.
    EXPECT_FALSE(getDefaultAtuacao("bShowExtraCoins", 1));
    ASSERT_NE(shop->extraCoinsPopup(), nullptr);  // stays open

    // The offer has already run out here, yet the popup left open must still send its purchase
    // requests.
    struct Case { int pack; int code; const char* event; };
    for (const Case c : {Case{1, 73, "coins_store_buy_extra_coins_1"}, Case{2, 74, "coins_store_buy_extra_coins_2"},
                         Case{3, 75, "coins_store_buy_extra_coins_3"}}) {
        host->clear();
        tap(shop, popupButton(shop, "bubble_" + std::to_string(c.pack) + "/btn_buy"),
            &StoreCoinsLayer::onBtnExtraAdultoEncontradoTouch);
        EXPECT_EQ(host->messages(), std::vector<int>{c.code});
        EXPECT_EQ(host->lines().back(), std::string("statistics \"") + c.event + "\"");
    }

    // An ended offer opens no popup.
    shop->closeExtraCoinsCidade();
    shop->showExtraCoinsCidade();
    EXPECT_EQ(shop->extraCoinsPopup(), nullptr);
}

TEST_F(ExtraCoinsOffer, ARunningOfferKeepsItsStartAcrossARestart) {
    // Stands for an offer begun 600 seconds before the restart. The stored start must be kept and
    // not replaced by now, so half of the 1200 seconds is left.
    OutroDefaultBool("bShowExtraCoins", true);
    FormatoDefaultInt("extra_coins_old_time", getAllNao() - 600);
    StoreCoinsLayer* shop = StoreCoinsLayer::getInstance();
    EXPECT_EQ(getExpressaoInt("extra_coins_old_time", 0), getAllNao() - 600);
    shop->showExtraCoinsCidade();
    shop->updateTime(0);
    EXPECT_EQ(timeShown(shop), "10 : 00");
}

TEST_F(ExtraCoinsOffer, ABackwardsClockEndsTheOffer) {
    StoreCoinsLayer* shop = StoreCoinsLayer::getInstance();
    // The clock now stands 30 seconds before the offer's start. The offer ends rather than gaining
    // time.
    clock->advanceSeconds(-30);
    shop->updateTime(0);
    EXPECT_FALSE(shop->extraCoinsRunning());
}

TEST_F(ExtraCoinsOffer, CloseAnswersOnlyOnceThePopupStandsOpen) {
    scene->EsquiStoreCoinsLayer();
    StoreCoinsLayer* shop = scene->shop;
    shop->showExtraCoinsCidade();
    // The popup is still opening at this point, so the first tap on close is ignored and the popup
    // survives the next half second. The second tap comes once it stands open, and it is gone
    // after the frames that follow.
    frames(0.3);  // frame 18
    tap(shop, popupButton(shop, "action_node/btn_close"), &StoreCoinsLayer::CasteloBtnExtraMembroCloseTouch);
    frames(0.5);
    ASSERT_NE(shop->extraCoinsPopup(), nullptr);
    tap(shop, popupButton(shop, "action_node/btn_close"), &StoreCoinsLayer::CasteloBtnExtraMembroCloseTouch);
    frames(0.5);
    EXPECT_EQ(shop->extraCoinsPopup(), nullptr);
}

}  // namespace
