/*
 * Checks the farm's orders from the page's own figures up to the dialog with its three cards. The
 * tests put products into the profile, open the dialog through the order button, tap a card's send
 * button and then compare the profile, the stored order numbers and the coin flights recorded by
 * the home. The stock has to be set before the dialog opens, because the cards show it from then
 * on. Sending and closing are animated, so time must run before the next state is checked.
 */
#include "FarmFixture.h"

namespace farm_test {
namespace {

class FarmOrders : public FarmTest {
protected:
    // Has to return void, because ASSERT_NE leaves the function when it fails. The last half
    // second lets the dialog finish opening before a card is tapped.
    void openOrders() {
        openBuildPageAndSettle();
        tap(find(page->farmNode(), "btn_order"));
        ASSERT_NE(page->ordersDialog(), nullptr);
        run(0.5);
    }
    // Slots count from 0 in the code and from 1 in the node names, so slot 0 is "order_list_1".
    qe::Node* card(int slot) { return find(page->ordersDialog(), "order_list_" + std::to_string(slot + 1)); }
    qe::ui::Button* sendButton(int slot) { return dynamic_cast<qe::ui::Button*>(find(card(slot), "btn_send")); }
    std::string cowLabel(int slot) { return text(find(card(slot), "product_2/tx_count")); }
};

TEST_F(FarmOrders, AFreshProfileOffersTheFirstThreeOrders) {
    struct Need {
        int cows, coins;
    };
    const Need needs[] = {{2, 30}, {3, 12}, {5, 20}};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(page->orderIndex(slot), slot);
        EXPECT_EQ(page->LargamenteOrderListProductClaro(slot, farm::PRODUCT_COW), needs[slot].cows);
        EXPECT_EQ(page->LargamenteOrderListProductClaro(slot, farm::kOrderCoinsColumn), needs[slot].coins);
    }
    EXPECT_EQ(page->sendableOrders(), 0);
    EXPECT_EQ(text(find(page->farmNode(), "btn_order/tx_num")), "0");
}

TEST_F(FarmOrders, AnOrderShortOfStockShowsWhatIsMissingAndCannotBeSent) {
    profile().setCowFita(1);
    openOrders();
    EXPECT_EQ(cowLabel(0), "1/2");
    EXPECT_FALSE(find(card(0), "product_2/ok")->isVisible());
    EXPECT_FALSE(sendButton(0)->isEnabled());
    EXPECT_TRUE(find(sendButton(0), "tx_send_gray")->isVisible());
    EXPECT_FALSE(find(sendButton(0), "tx_send")->isVisible());
    // Only the cow icon shows, alone in the middle of the card.
    EXPECT_TRUE(find(card(0), "product_2")->isVisible());
    EXPECT_FALSE(find(card(0), "product_1")->isVisible());
    EXPECT_FLOAT_EQ(find(card(0), "product_2")->positionX(), -26.78f);
}

TEST_F(FarmOrders, SendingTakesTheProductsPaysTheCoinsAndDrawsTheNextOrderForGood) {
    // Ten cows cover the needs of 2, 3 and 5 one at a time, so the order button counts three
    // orders that can be sent.
    profile().setCowFita(10);
    profile().setFlowerCama(1);
    openOrders();
    EXPECT_EQ(text(find(page->farmNode(), "btn_order/tx_num")), "3");
    ASSERT_TRUE(sendButton(0)->isEnabled());

    tap(sendButton(0));
    EXPECT_EQ(profile().getPrimaveraCount(), 8);
    EXPECT_EQ(profile().getSoprarCount(), 1);
    ASSERT_EQ(home->flights.size(), 1u);
    EXPECT_EQ(home->flights[0].coins, 30);  // the rank figure is not paid
    EXPECT_EQ(home->flights[0].to, (qe::Vec2{460, 1226}));
    EXPECT_EQ(profile().getDialogoCount(), 30);
    EXPECT_EQ(storedInt("m_order_list_max"), 3);
    // Card 1 now holds order 3, the first one after the starting orders 0 to 2, and the highest
    // number handed out moves from 2 to 3 with it.
    EXPECT_EQ(storedInt("m_order_list_1"), 3);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(sendButton(slot)->isEnabled()) << slot;

    // The card leaves and comes back with order 3: 2 flowers and 3 cows for 20 coins.
    run(3.5);
    // The other cards stay locked until the new card is in place, which happens between 3.5 and
    // 3.7 s after the tap. Card 0 then stays off for its own reason: one flower of two.
    EXPECT_FALSE(sendButton(1)->isEnabled());
    run(0.2);
    EXPECT_TRUE(sendButton(1)->isEnabled());
    EXPECT_EQ(cowLabel(0), "8/3");
    EXPECT_EQ(text(find(card(0), "product_1/tx_count")), "1/2");
    EXPECT_EQ(text(find(card(0), "gold/tx_count")), "20");
    EXPECT_FALSE(sendButton(0)->isEnabled());
    EXPECT_FLOAT_EQ(card(0)->positionX(), 307.f);

    restart();
    EXPECT_EQ(page->orderIndex(0), 3);
    EXPECT_EQ(page->orderIndex(1), 1);
    EXPECT_EQ(page->orderIndex(2), 2);
}

TEST_F(FarmOrders, ASendButtonLeftOnAfterTheStockWentNeverTakesTheCountsBelowZero) {
    profile().setCowFita(2);
    openOrders();
    ASSERT_TRUE(sendButton(0)->isEnabled());
    // The button's state dates from the opening, so the tap has to compare the stock again: 1 cow
    // against 2 sends nothing and turns the button off.
    profile().setCowFita(1);  // spent elsewhere while the button still shows
    tap(sendButton(0));
    EXPECT_EQ(profile().getPrimaveraCount(), 1);
    EXPECT_TRUE(home->flights.empty());
    EXPECT_EQ(storedInt("m_order_list_max", 2), 2);
    EXPECT_FALSE(sendButton(0)->isEnabled());
}

TEST_F(FarmOrders, TheDialogClosesOnceAndOpensAgain) {
    openOrders();
    qe::Node* close = find(page->ordersDialog(), "btn_close");
    tap(close);
    EXPECT_TRUE(page->ordersOpen());
    run(0.4);
    EXPECT_FALSE(page->ordersOpen());
    EXPECT_EQ(page->ordersDialog(), nullptr);
    EXPECT_EQ(effectCount("pc_fru_frase.ogg"), 1);
    tap(find(page->farmNode(), "btn_order"));
    EXPECT_NE(page->ordersDialog(), nullptr);
}

}  // namespace
}  // namespace farm_test
