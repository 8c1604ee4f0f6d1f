/*
 * Checks the booster prices and the two dialogs that sell boosters: the purchase dialog and the
 * confirmation that follows it. The price tests call the tables directly. The dialog tests attach
 * a dialog to a recording owner, show it for one booster, work its buttons and compare the owner's
 * calls, the coins, the stock and the messages, statistics and sounds sent. The owner takes the
 * payment, while the dialog chooses the price, adds some boosters to the stock and closes itself.
 * One owner stands for a level and one for the home, because the dialogs behave differently in the
 * two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "core/Grant.h"
#include "core/UserData.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Label.h"
#include "level/BoosterBarTable.h"
#include "level/BoosterPrices.h"
#include "level/BoosterPurchaseOwner.h"

namespace {

using namespace level_dialogs_test;
using qe::ui::TouchEventType;

// A scene's side of the two dialogs: it pays as the scenes do (coins compared first, the price
// taken) and records every call. A refusing owner answers false after taking the price, as a
// grant that could not be kept would.
class RecordingPurchases : public BoosterPurchaseOwner {
public:
    explicit RecordingPurchases(bool inLevel) : inLevel_(inLevel) {}
    bool purchasesInLevel() const override { return inLevel_; }
    void EsquiStoreCoinsLayer() override { calls.push_back("coin shop"); }
    // The order matters to the tests: too few coins open the shop and leave no "pay" entry, while
    // a refusal comes after the price was taken and the call recorded, so whatever undoes it must
    // return the coins too.
    bool updatePlayReunirState(ShowBuyToolType type, int price, int pack) override {
        UserData* profile = UserData::getInstance();
        if (profile->getDialogoCount() < price) {
            EsquiStoreCoinsLayer();
            return false;
        }
        profile->setTorontoCount(profile->getDialogoCount() - price);
        calls.push_back("pay " + std::to_string(type) + " " + std::to_string(price) + " " + std::to_string(pack));
        return !refuse;
    }
    void showBuyOkFesta(ShowBuyToolType type, int value) override {
        calls.push_back("bought dialog " + std::to_string(type) + " " + std::to_string(value));
    }
    void buyOkType(ShowBuyToolType type) override { calls.push_back("bought closed " + std::to_string(type)); }
    // The suffix records whether the dialog was already closing when the lantern was fired. It
    // reads the dialog pointer, which open() has to set beforehand.
    void fireBoughtLantern(ShowBuyToolType type, int pack) override {
        calls.push_back("fire " + std::to_string(type) + " " + std::to_string(pack) + (dialog->isClosing() ? " closing" : ""));
    }
    void closeBuyClubeClubePanel() override { calls.push_back("purchase closed"); }
    bool dialogUnderPurchaseShown() const override { return underneath; }

    std::vector<std::string> calls;
    BakeRedBuyLayer* dialog = nullptr;
    bool refuse = false;
    bool underneath = false;

private:
    bool inLevel_;
};

class BoosterPurchase : public LevelDialogsTest {
protected:
    // Shows the purchase dialog with the given coins. The price counts for lanterns, whose cost
    // comes from the caller; the other boosters take theirs from the table.
    BakeRedBuyLayer* open(BoosterPurchaseOwner* owner, ShowBuyToolType type, int price = 0, int coins = 2000) {
        setInt("goldCount", coins);
        dialog = attachKept<BakeRedBuyLayer>(owner, 2);
        // Both owners get the pointer, since either may be the one passed in.
        level.dialog = home.dialog = dialog;
        // Records are cleared after attaching and before show(), so that what a test reads begins
        // with the showing itself.
        host->clear();
        clearEffects();
        dialog->show(type, price);
        return dialog;
    }
    qe::Node* node(std::string_view path) { return qe::findNode(dialog->root(), path); }
    std::string text(std::string_view path) { return qe::nodeAt<qe::ui::Label>(dialog->root(), path)->text(); }
    // Goes straight to the buy handler, so whether the button is visible, enabled or within reach
    // of a tap plays no part.
    void tapButton(const char* name) { dialog->PublicoBtnBuyTouch(node(name), TouchEventType::Ended); }
    int coins() { return profile().getDialogoCount(); }

    RecordingPurchases level{true};
    RecordingPurchases home{false};
    BakeRedBuyLayer* dialog = nullptr;
};

TEST(BoosterPrices, PacksOfTenAndThreeAreDiscountedFromTheBasePrice) {
    struct Case {
        int base, ten, three;
    };
    // Ten cost 80 percent and three cost 90 percent of the single price, with the fraction
    // dropped: 39 * 10 * 0.8 = 312 and 39 * 3 * 0.9 = 105.3, so 105.
    for (const Case c : {Case{39, 312, 105}, Case{99, 792, 267}, Case{200, 1600, 540}, Case{50, 400, 135},
                         Case{30, 240, 81}, Case{60, 480, 162}}) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(booster_prices::tenPackPrice(c.base), c.ten);
        EXPECT_EQ(booster_prices::threePackPrice(c.base), c.three);
    }
}

// One price table serves the purchase dialog and the in-level bar; only the colour bubble's
// price moves, at profile version 5.
TEST(BoosterPrices, EachBoosterCostsItsPriceInTheDialogAndOnTheBar) {
    struct Case {
        ShowBuyToolType type;
        int beforeVersion5, fromVersion5;
    };
    // The last row is a type outside the table, which costs 0 in every version instead of failing.
    const Case cases[] = {
        {BUY_TOOL_COLOR_BUBBLE, 60, 90},        {BUY_TOOL_SUPER_SIGHT, 50, 50},
        {BUY_TOOL_SUPER_SWAP, 30, 30},          {BUY_TOOL_ANTI_BADBOON, 200, 200},
        {BUY_TOOL_ANTI_DEATH, 200, 200},        {BUY_TOOL_PARROT_BUBBLE, 190, 190},
        {BUY_TOOL_ADD_BUBBLES, 99, 99},         {BUY_TOOL_ANTI_DARK_POWERS, 200, 200},
        {BUY_TOOL_DELETE_FIVE_BUBBLES, 70, 70}, {BUY_TOOL_SPARKLING_BLAST, 90, 90},
        {BUY_TOOL_FIREBALL, 90, 90},            {BUY_TOOL_PLAY_ADD_BUBBLES, 50, 50},
        {BUY_TOOL_PLAY_LIGHTNING, 50, 50},      {static_cast<ShowBuyToolType>(17), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(booster_prices::basePrice(c.type, 1), c.beforeVersion5);
        EXPECT_EQ(booster_prices::basePrice(c.type, 4), c.beforeVersion5);
        EXPECT_EQ(booster_prices::basePrice(c.type, 5), c.fromVersion5);
        EXPECT_EQ(booster_prices::basePrice(c.type, 12), c.fromVersion5);
    }
    for (int b = 0; b < DivideLayerPaddle::kBoosterCount; ++b) {
        const auto booster = static_cast<DivideLayerPaddle::Booster>(b);
        SCOPED_TRACE(booster_bar::booster(booster).button);
        const Case* c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const Case& k) { return k.type == booster_bar::booster(booster).kind; });
        // An ASSERT and not an EXPECT, because the lines below read through c and a booster absent
        // from the cases would leave it at the end.
        ASSERT_NE(c, std::end(cases));
        EXPECT_EQ(booster_bar::boosterPrice(booster, 4), c->beforeVersion5);
        EXPECT_EQ(booster_bar::boosterPrice(booster, 5), c->fromVersion5);
    }
}

// A lantern costs 39 before profile version 3, 50 before 5, then 60 for the yellow one and 80
// for the others, 100 from version 11.
TEST(BoosterPrices, ALanternCostsByItsColourAndTheProfileVersion) {
    struct Case {
        int version, yellow, others;
    };
    // The versions stand on both sides of each change: 2 and 3, 4 and 5, 10 and 11. The yellow
    // lantern's price stays at 60 in the last step, where the others go from 80 to 100.
    for (const Case c : {Case{1, 39, 39}, Case{2, 39, 39}, Case{3, 50, 50}, Case{4, 50, 50}, Case{5, 60, 80},
                         Case{10, 60, 80}, Case{11, 60, 100}}) {
        SCOPED_TRACE(c.version);
        for (int colour = 0; colour < DivideLayerPaddle::kLanternCount; ++colour)
            EXPECT_EQ(booster_bar::lanternPrice(colour, c.version),
                      colour == DivideLayerPaddle::kYellowLantern ? c.yellow : c.others)
                << colour;
    }
}

TEST_F(BoosterPurchase, OpensForOneBoosterWithItsPackPrices) {
    open(&home, BUY_TOOL_SUPER_SIGHT);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messages(), std::vector<int>{20});
    EXPECT_EQ(statistics(), std::vector<std::string>{"bottom_super_sight_dialog_open"});
    EXPECT_TRUE(node("booster_super_sight")->isVisible());
    EXPECT_FALSE(node("booster_super_swap")->isVisible());
    // The first button sells ten, the second three and the third a single one, here from a base
    // price of 50: 50 * 10 * 0.8 = 400 and 50 * 3 * 0.9 = 135.
    EXPECT_EQ(text("btn_buy_1/price_num"), "400");
    EXPECT_EQ(text("btn_buy_2/price_num"), "135");
    EXPECT_EQ(text("btn_buy_3/price_num"), "50");
    EXPECT_TRUE(node("btn_buy_1")->isVisible());
    EXPECT_FALSE(node("btn_buy")->isVisible());
    EXPECT_FALSE(node("top_right_ui")->isVisible());  // the coin counter only in a level

    frames(7);
    EXPECT_EQ(effects(), std::vector<std::string>{kOpen});
    // With the 7 frames before, 47 have passed, so the opening part is over and the timeline
    // repeats frames 40 to 105.
    frames(40);
    EXPECT_TRUE(dialog->timeline()->isLooping());
    EXPECT_EQ(dialog->timeline()->rangeStart(), 40);
    EXPECT_EQ(dialog->timeline()->rangeEnd(), 105);
}

TEST_F(BoosterPurchase, AtHomeAPackTooDearOpensTheShopAndAnotherIsBought) {
    // One coin short of the pack of ten at 400, yet enough for the pack of three at 135, which
    // leaves 264.
    open(&home, BUY_TOOL_SUPER_SIGHT, 0, 399);
    host->clear();
    tapButton("btn_buy_1");
    EXPECT_EQ(home.calls, std::vector<std::string>{"coin shop"});
    EXPECT_EQ(coins(), 399);
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    // The purchase statistics follow a payment that went through; an attempt that ends in the shop
    // sends none.
    EXPECT_TRUE(statistics().empty());

    home.calls.clear();
    tapButton("btn_buy_2");
    // The payment names the button, 2, while the confirmation at home gets 3, which equals the
    // pack's size. In a level the same button hands the confirmation 2.
    EXPECT_EQ(home.calls, (std::vector<std::string>{"pay 1 135 2", "bought dialog 1 3"}));
    EXPECT_EQ(coins(), 264);
    EXPECT_EQ(statistics(), (std::vector<std::string>{"booster_target_buy", "buy_booster_1"}));
    EXPECT_TRUE(dialog->isOpen());  // it stays open under the confirmation
}

TEST_F(BoosterPurchase, InALevelTheCounterShowsAndTheStatisticsNameTheLevel) {
    // Three at a base price of 200 cost 200 * 3 * 0.9 = 540, which the 700 coins cover.
    open(&level, BUY_TOOL_ANTI_DEATH, 0, 700);
    EXPECT_TRUE(node("top_right_ui")->isVisible());
    EXPECT_EQ(text("gold_num"), "700");
    host->clear();
    tapButton("btn_buy_2");
    EXPECT_EQ(level.calls, (std::vector<std::string>{"pay 4 540 2", "bought dialog 4 2"}));
    EXPECT_EQ(statistics(), (std::vector<std::string>{"booster_death_buy", "buy_booster_8"}));
    EXPECT_TRUE(storedBool("bUseTool"));
}

TEST_F(BoosterPurchase, ColourAndParrotJoinTheStockWithTheirPaymentOrNotAtAll) {
    // Version 12 puts the colour bubble at 90, so 89 coins are one short and neither stock nor
    // coins may change.
    FormatoDefaultInt("versions", 12);
    open(&level, BUY_TOOL_COLOR_BUBBLE, 0, 89);
    EXPECT_EQ(text("btn_buy_3/price_num"), "90");
    tapButton("btn_buy_3");
    EXPECT_EQ(level.calls, std::vector<std::string>{"coin shop"});
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 0);

    // The scene could not keep its part: the stock added before it goes back too.
    level.calls.clear();
    // The refusing owner has already taken 90 of the 500 coins when it answers false. Stock 0,
    // coins 500 and an unset bUseTool show that stock, price and flag stand or fall together.
    level.refuse = true;
    setInt("goldCount", 500);
    tapButton("btn_buy_3");
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 0);
    EXPECT_EQ(coins(), 500);
    EXPECT_FALSE(storedBool("bUseTool"));

    level.refuse = false;
    level.calls.clear();
    // The same tap now succeeds from the restored state: 500 - 90 = 410 and a single bubble, so
    // nothing of the refused attempt was counted.
    tapButton("btn_buy_3");
    EXPECT_EQ(profile().SeguroColorBubbleCount(), 1);
    EXPECT_EQ(coins(), 410);
    EXPECT_EQ(level.calls, (std::vector<std::string>{"pay 0 90 3", "bought dialog 0 3"}));

    open(&level, BUY_TOOL_PARROT_BUBBLE, 0, 190);
    tapButton("btn_buy_3");
    EXPECT_EQ(profile().ColherParrotCount(), 1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(BoosterPurchase, AFreeLanternRefillClosesTheDialog) {
    open(&level, BUY_TOOL_YELLOW_LANTERN, 0, 0);
    // Lanterns are sold one at a time through "btn_buy", and the three pack buttons are hidden for
    // them. A price of 0 shows the free label in place of the number.
    EXPECT_TRUE(node("btn_buy")->isVisible());
    EXPECT_FALSE(node("btn_buy_1")->isVisible());
    EXPECT_TRUE(node("booster_yellow_lantern/price_free")->isVisible());
    EXPECT_FALSE(node("booster_yellow_lantern/price_num")->isVisible());
    EXPECT_EQ(node("action_node")->position(), (qe::Vec2{0, -70}));
    EXPECT_NE(dialog->lanternSpirit(2), nullptr);

    host->clear();
    tapButton("btn_buy");
    // The dialog starts to close before it fires the lantern, and no confirmation is asked for,
    // unlike with the packs. Pack 0 marks a purchase made without a pack button.
    EXPECT_EQ(level.calls, (std::vector<std::string>{"pay 8 0 0", "fire 8 0 closing"}));
    EXPECT_EQ(messages(), std::vector<int>{21});
    EXPECT_EQ(statistics(), (std::vector<std::string>{"booster_lantern_yellow_buy", "booster_lantern_yellow_used"}));
    EXPECT_TRUE(dialog->isClosing());
    // Closing takes a moment: the dialog turns invisible and the owner hears "purchase closed"
    // once these 0.34 s have run.
    step(0.34);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(level.calls.back(), "purchase closed");
}

TEST_F(BoosterPurchase, ALanternCostsWhatItsCallerNames) {
    // The 80 handed in is both shown and charged: 79 coins lead to the shop, and 80 pay for it
    // exactly.
    open(&level, BUY_TOOL_BLUE_LANTERN, 80, 79);
    EXPECT_EQ(text("booster_blue_lantern/price_num"), "80");
    tapButton("btn_buy");
    EXPECT_EQ(level.calls, std::vector<std::string>{"coin shop"});
    setInt("goldCount", 80);
    tapButton("btn_buy");
    EXPECT_EQ(coins(), 0);
}

TEST_F(BoosterPurchase, TheFirstRedLanternIsFreeOnTheEarlyLevelsOnly) {
    struct Case {
        int levelId;
        bool free;
    };
    // Levels 6 and 8 give the lantern free, 4 and 9 do not, so the offer has a lower bound as well
    // as an upper one.
    for (const Case c : {Case{6, true}, Case{4, false}, Case{8, true}, Case{9, false}}) {
        SCOPED_TRACE(c.levelId);
        // Set again in each round, because a free refill clears the flag and would make the
        // following cases pay.
        OutroDefaultBool("bFirstUseRed", true);
        setInt("levelId", c.levelId);
        open(&level, BUY_TOOL_RED_LANTERN, 50, 100);
        EXPECT_EQ(node("booster_red_lantern/price_free")->isVisible(), c.free);
        EXPECT_EQ(statistics().empty(), c.free);
        tapButton("btn_buy");
        step(0.34);
        EXPECT_EQ(coins(), c.free ? 100 : 50);
        // The flag is cleared by taking the free lantern and not by a paid refill, so on levels 4
        // and 9 it is still set afterwards.
        EXPECT_EQ(storedBool("bFirstUseRed"), !c.free);
        dialog->removeFromParent(false);
    }
    // Once taken, the next refill charges the caller's price.
    OutroDefaultBool("bFirstUseRed", true);
    setInt("levelId", 6);
    open(&level, BUY_TOOL_RED_LANTERN, 50, 100);
    tapButton("btn_buy");
    step(0.34);
    open(&level, BUY_TOOL_RED_LANTERN, 50, 100);
    // The level has not changed since the free refill, so the cleared flag alone brings the price
    // back.
    EXPECT_FALSE(node("booster_red_lantern/price_free")->isVisible());
    tapButton("btn_buy");
    EXPECT_EQ(coins(), 50);
}

TEST_F(BoosterPurchase, BoostersNotSoldHereBuyNothing) {
    // Both types have a price in the table, and 1000 coins would cover it, so the empty call list
    // shows that the dialog itself declines to sell them.
    for (ShowBuyToolType type : {BUY_TOOL_SPARKLING_BLAST, BUY_TOOL_FIREBALL}) {
        open(&level, type, 0, 1000);
        for (const char* name : {"btn_buy_1", "btn_buy_2", "btn_buy_3"}) tapButton(name);
        EXPECT_TRUE(level.calls.empty());
        EXPECT_EQ(coins(), 1000);
    }
}

TEST_F(BoosterPurchase, CloseButtonClosesOnceAndTellsTheOwner) {
    // Tells the dialog that another one lies beneath it.
    home.underneath = true;
    open(&home, BUY_TOOL_SUPER_SWAP);
    host->clear();
    qe::Node* close = node("btn_close");
    dialog->onBtnOffTrabalho(close, TouchEventType::Ended);
    // The second call reaches the handler although the button is already off. It still sends
    // messages, but the close runs once and the owner is told once.
    dialog->onBtnOffTrabalho(close, TouchEventType::Ended);
    EXPECT_FALSE(enabled(close));
    EXPECT_EQ(dialog->timeline()->rangeStart(), 182);
    EXPECT_EQ(messages(), (std::vector<int>{21, 20, 21, 20}));
    step(0.34);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(home.calls, std::vector<std::string>{"purchase closed"});
}

TEST_F(BoosterPurchase, AddCoinsOpensTheShop) {
    open(&level, BUY_TOOL_SUPER_SWAP);
    host->clear();
    dialog->onEstacaodeonibusAddGoldPontodeonibus(node("btn_add_gold"), TouchEventType::Ended);
    EXPECT_EQ(level.calls, std::vector<std::string>{"coin shop"});
    EXPECT_EQ(messages(), std::vector<int>{21});
}

TEST_F(BoosterPurchase, OnATallScreenTheDialogsSitHigher) {
    // Set before the dialogs are fetched, and their position is read without showing them, so the
    // shift does not depend on show().
    set_18Fogosdeartificio(1);
    EXPECT_EQ(BakeRedBuyLayer::getInstance()->position().y, 80.f);
    EXPECT_EQ(AcrossBoostersBuyOkHmn::getInstance()->position().y, 80.f);
}

class BoosterBought : public LevelDialogsTest {
protected:
    AcrossBoostersBuyOkHmn* open(BoosterPurchaseOwner* owner, ShowBuyToolType type, int value) {
        dialog = attachKept<AcrossBoostersBuyOkHmn>(owner, 2);
        // Cleared between attaching and showing, so the messages read afterwards are those of
        // show() alone.
        host->clear();
        dialog->show(type, value);
        return dialog;
    }
    qe::Node* node(std::string_view path) { return qe::findNode(dialog->root(), path); }

    RecordingPurchases level{true};
    RecordingPurchases home{false};
    AcrossBoostersBuyOkHmn* dialog = nullptr;
};

TEST_F(BoosterBought, ShowsTheBoosterBoughtAndClosesOnceOnOk) {
    open(&level, BUY_TOOL_ANTI_DARK_POWERS, 2);
    EXPECT_EQ(messages(), (std::vector<int>{21, 20}));
    EXPECT_TRUE(node("booster_anti_dark_powers")->isVisible());
    EXPECT_FALSE(node("booster_super_sight")->isVisible());
    qe::Node* ok = node("btn_ok");
    // Lets the dialog finish opening, so that the real taps below find the button in its place.
    frames(40);
    host->clear();
    tapMiddleOf(ok);
    // These taps go through the input, unlike the direct handler calls elsewhere, so the disabled
    // button swallows the second one: a single message and a single call to the owner.
    tapMiddleOf(ok);
    EXPECT_FALSE(enabled(ok));
    step(0.34);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(level.calls, std::vector<std::string>{"bought closed 11"});
    EXPECT_EQ(messages(), std::vector<int>{21});
}

TEST_F(BoosterBought, AnEmptyConfirmationStillCloses) {
    // The confirmation has no picture for this type, so the tested ones stay hidden, but OK must
    // still close it and name the type to the owner.
    open(&home, BUY_TOOL_SPARKLING_BLAST, 1);
    for (const char* booster : {"booster_super_sight", "booster_color_bubble", "booster_play_lightning"})
        EXPECT_FALSE(node(booster)->isVisible()) << booster;
    host->clear();
    dialog->onBtnOkTouch(node("btn_ok"), TouchEventType::Ended);
    step(0.34);
    EXPECT_EQ(home.calls, std::vector<std::string>{"bought closed 13"});
    EXPECT_EQ(messages(), (std::vector<int>{21, 20}));  // the pre-level dialog is open again
}

}  // namespace
