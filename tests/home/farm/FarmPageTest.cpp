/*
 * Checks what the farm page shows and opens: animals and their animations, the top bar, the
 * warehouse, and the move to another home scene. Each test writes the profile or the stored keys
 * first and then opens the page, with a restart() in between where stored build steps or feeding
 * times must be read anew. Outcomes are read from the page's nodes and from the calls and sounds
 * recorded on the home's side.
 */
#include "FarmFixture.h"
#include "core/LocalClock.h"

namespace farm_test {
namespace {

using FarmPage = FarmTest;

TEST_F(FarmPage, OnAFreshFarmOnlyTheFirstCowWaitsToBeBuilt) {
    openBuildPage();
    EXPECT_TRUE(shown(page->animalSkeleton(0)));
    EXPECT_EQ(animation(0), "9_box_idle");
    qe::Node* floor1 = find(page->farmNode(), "floor_1");
    EXPECT_FALSE(find(floor1, "box_1")->isVisible());
    for (int k = 1; k < 4; ++k) {
        EXPECT_FALSE(shown(page->animalSkeleton(k))) << k;
        EXPECT_TRUE(find(floor1, "box_" + std::to_string(k + 1))->isVisible()) << k;
    }
    for (int slot = 0; slot < farm::kSlots; ++slot) {
        // The loop covers the whole slot range, but some numbers in it, such as 4 and 24, have no
        // slot and so no feed button to ask for.
        if (farm::slotExists(slot)) {
            EXPECT_FALSE(page->feedButton(slot)->isVisible()) << slot;
        }
    }
    EXPECT_TRUE(find(find(page->farmNode(), "floor_2"), "icon8")->isVisible());
    EXPECT_EQ(page->buildBar()->position(), farm::farmBuildPositions[0]);
    EXPECT_EQ(text(find(page->buildBar(), "percent_num")), "0%");
}

TEST_F(FarmPage, ABuiltFlowerStandsByWhileItFeedsAndIsBoredOtherwise) {
    setStep(farm::kAllBuilt);
    setInt("loadingOldTime_1_0", getAllNao());  // flower 4's slot is feeding
    restart();
    openBuildPage();
    EXPECT_EQ(animation(4), "7_standby");
    EXPECT_EQ(animation(5), "7_boring");
    // A feeding cow idles and starts eating within four seconds.
    setInt("loadingOldTime_0_1", getAllNao());
    // The feeding time was written straight to the store, so the page has to start over to pick it
    // up.
    restart();
    openBuildPage();
    EXPECT_EQ(animation(1), "3_idle");
    run(4.1);
    EXPECT_EQ(animation(1), "4_eat");
}

TEST_F(FarmPage, TheTopBarShowsTheCoinsAndOpensTheCoinShopUnlessTheHomeIsLocked) {
    profile().setTorontoCount(1234);
    openBuildPageAndSettle();
    qe::Node* addGold = find(page, "btn_add_gold");
    EXPECT_EQ(text(find(page, "gold_num")), "1234");
    home->locked = true;
    tap(addGold);
    EXPECT_TRUE(home->calls.empty());
    home->locked = false;
    tap(addGold);
    EXPECT_EQ(home->calls, (std::vector<std::string>{"coin shop"}));
    // One sound for two taps: the tap refused by the locked home is silent as well as without
    // effect.
    EXPECT_EQ(effectCount("pc_exp_maravilha.wav"), 1);
}

TEST_F(FarmPage, TheWarehouseListsTheProductsOnceAndEitherButtonClosesIt) {
    // The counts equal the item numbers, so two products listed in each other's place would show
    // as a wrong "x" figure.
    profile().setFlowerCama(1);
    profile().setCowFita(2);
    profile().setPassarCount(3);
    profile().setJanelaCount(4);
    openBuildPageAndSettle();
    qe::Node* button = find(page->farmNode(), "btn_warehouse");
    tap(button);
    // The second tap comes while the warehouse is already opening; it must not open another, which
    // the single opening sound confirms.
    tap(button);
    ASSERT_NE(page->warehouse().node(), nullptr);
    EXPECT_EQ(page->warehouse().node()->parent(), home);
    run(0.5);
    EXPECT_EQ(effectCount("pc_aov_laranja.ogg"), 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(text(find(page->warehouse().node(), "item_" + std::to_string(i) + "/tx_count")), "x" + std::to_string(i));

    for (const char* close : {"btn_ok", "btn_close"}) {
        tap(find(page->warehouse().node(), close));
        // Closing is animated: the warehouse still counts as open right after the tap, and its
        // node is gone 0.4 s later. After "btn_ok" it is opened again so that "btn_close" has
        // something to close.
        EXPECT_TRUE(page->warehouseOpen()) << close;
        run(0.4);
        EXPECT_FALSE(page->warehouseOpen()) << close;
        EXPECT_EQ(page->warehouse().node(), nullptr) << close;
        if (std::string(close) == "btn_ok") {
            tap(button);
            run(0.5);
        }
    }
}

TEST_F(FarmPage, AFreshWarehouseHoldsNothing) {
    openBuildPageAndSettle();
    tap(find(page->farmNode(), "btn_warehouse"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(text(find(page->warehouse().node(), "item_" + std::to_string(i) + "/tx_count")), "x0");
}

TEST_F(FarmPage, ANewHomeSceneTakesThePageAndDropsTheOldOnesDialogs) {
    openBuildPageAndSettle();
    tap(find(page->farmNode(), "btn_order"));
    ASSERT_NE(page->ordersDialog(), nullptr);
    auto* next = RecordingFarmHost::create();
    scene->addChild(next);
    page->setHost(next);
    EXPECT_EQ(page->ordersDialog(), nullptr);
    EXPECT_FALSE(page->ordersOpen());
    EXPECT_EQ(home->childByName("hnb_chic_decision"), nullptr);
    // Hands the page back to the fixture's own home, so that the test does not end with the page
    // tied to the extra host.
    page->setHost(home);
}

}  // namespace
}  // namespace farm_test
